// Helpers of the model tests for looking at the process-wide message list.

#ifndef LW_TESTS_MODEL_STATUSTESTSUPPORT_H
#define LW_TESTS_MODEL_STATUSTESTSUPPORT_H

#include "toolkit/text/ZtStatus.h"

#include <string>

/// The text of the newest message, or "" when the list is empty.
inline std::string newestMessage() {
  ZtStatusMessage *m = ztStatus.head();
  return m ? std::string(m->text().cStr()) : std::string();
}

/// The number of messages in the list.
inline int messageCount() {
  int n = 0;
  for (ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    ++n;
  return n;
}

#endif // LW_TESTS_MODEL_STATUSTESTSUPPORT_H
