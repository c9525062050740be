// Helpers of the rig tests: frames of given values and arrays from lists.

#ifndef LW_TESTS_RIG_RIGTESTSUPPORT_H
#define LW_TESTS_RIG_RIGTESTSUPPORT_H

#include "rig/motion/ZaFrame.h"
#include "toolkit/containers/ZtArray.h"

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

#endif // LW_TESTS_RIG_RIGTESTSUPPORT_H
