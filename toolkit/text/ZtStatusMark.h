//===- toolkit/text/ZtStatusMark.h - Errors since a point -------*- C++ -*-===//
//
// ZtStatusMark remembers the newest message of the process-wide list when it
// is made, so that a reader can ask whether a step pushed an error of its
// own, whatever warnings followed it and whatever stood on the list before.
// The mark stays valid while nothing clears or replaces the list.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTATUSMARK_H
#define LW_TOOLKIT_TEXT_ZTSTATUSMARK_H

#include "toolkit/text/ZtStatus.h"

class ZtStatusMark {
public:
  /// Marks the newest message of the list now.
  ZtStatusMark() : mark_(ztStatus.head()) {}

  /// True when an error was pushed after the mark was made.
  bool errorSince() const {
    for (const ZtStatusMessage *m = ztStatus.head(); m && m != mark_;
         m = m->next())
      if (m->isError())
        return true;
    return false;
  }

private:
  const ZtStatusMessage *mark_;
};

#endif // LW_TOOLKIT_TEXT_ZTSTATUSMARK_H
