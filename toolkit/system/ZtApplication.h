//===- toolkit/system/ZtApplication.h - Application identity ----*- C++ -*-===//
//
// The process-wide application identity: its name, the earlier-product mode
// ("Orvane") that changes some variable names (the tool never switches it
// on), and a free auxiliary text.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTAPPLICATION_H
#define LW_TOOLKIT_SYSTEM_ZTAPPLICATION_H

#include "toolkit/text/ZtStr.h"

/// The application name, initially "Undefined".
ZtStr applicationName();
void setApplicationName(const ZtStr &name);

/// The earlier-product mode flag, false at start.
bool isOrvaneMode();
/// Switches the earlier-product mode on and names the application "Orvane".
void setOrvaneMode();

/// A copy of the auxiliary application text, initially null.
ZtStr auxiliaryApplicationText();
void setAuxiliaryApplicationText(const ZtStr &text);

#endif // LW_TOOLKIT_SYSTEM_ZTAPPLICATION_H
