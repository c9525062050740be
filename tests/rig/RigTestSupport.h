// Helpers of the rig tests: frames of given values, arrays from lists and
// the message list as texts.

#ifndef LW_TESTS_RIG_RIGTESTSUPPORT_H
#define LW_TESTS_RIG_RIGTESTSUPPORT_H

#include "rig/motion/ZaFrame.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/text/ZtStatus.h"

#include <string>
#include <vector>

/// A frame of id with the values given.
inline ZaFrame frameOf(std::vector<float> values, int id = 1) {
  ZaFrame f(id, int(values.size()));
  for (int i = 0; i < int(values.size()); ++i)
    f[i] = values[i];
  return f;
}

template <typename T> ZtArray<T> arrayOf(std::vector<T> values) {
  ZtArray<T> a;
  a.setSize(int(values.size()));
  for (int i = 0; i < int(values.size()); ++i)
    a[i] = values[i];
  return a;
}

inline std::vector<int> intsOf(const ZtArray<int> &a) {
  return std::vector<int>(a.begin(), a.end());
}

/// The messages of the list, newest first.
inline std::vector<std::string> messages() {
  std::vector<std::string> texts;
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    texts.push_back(m->text().cStr());
  return texts;
}

#endif // LW_TESTS_RIG_RIGTESTSUPPORT_H
