//===- model/ZaErrorMark.h - Errors pushed since a point --------*- C++ -*-===//
//
// An operation made of steps that may push errors stops when one of its own
// steps failed, not because an older error was already pending when it
// began. ZaErrorMark remembers the newest message of the process-wide list
// when it is made and tells whether an error has been pushed since.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAERRORMARK_H
#define LW_MODEL_ZAERRORMARK_H

#include "toolkit/text/ZtStatus.h"

/// The newest message of the process-wide list at construction.
class ZaErrorMark {
public:
  ZaErrorMark() : newest_(ztStatus.head()) {}

  /// True when a message was pushed since and the newest one is an error.
  bool errorSince() const {
    return ztStatus.head() != newest_ && ztStatus.hasError();
  }

private:
  const ZtStatusMessage *newest_;
};

#endif // LW_MODEL_ZAERRORMARK_H
