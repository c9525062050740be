//===- toolkit/text/ZtStatusMark.h - Errors since a point -------*- C++ -*-===//
//
// ZtStatusMark remembers the newest message of the process-wide list when it
// is made, so that an operation made of steps can ask whether its own steps
// failed, whatever stood on the list before. Two questions, which differ
// only after an error that a warning followed:
//
// - errorSince: was any error pushed since the mark? A reader that must
//   stop at a failing record asks this, so that a warning pushed after the
//   record's error does not hide the failure.
// - pendingErrorSince: was a message pushed since the mark, and is the
//   newest an error? This is ZtStatus::hasError limited to the messages
//   pushed since the mark (a newer warning hides an older error), for an
//   operation that stops "when an error is pending" after its steps.
//
// The mark stays valid while nothing clears or replaces the list. Each
// question walks at most the messages pushed since the mark.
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

  /// True when a message was pushed after the mark was made and the newest
  /// message is an error.
  bool pendingErrorSince() const {
    return ztStatus.head() != mark_ && ztStatus.hasError();
  }

private:
  const ZtStatusMessage *mark_;
};

#endif // LW_TOOLKIT_TEXT_ZTSTATUSMARK_H
