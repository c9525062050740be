//===- toolkit/system/ZtApplication.cpp - Application identity ------------===//

#include "toolkit/system/ZtApplication.h"

namespace {

// Holds one identity for the whole process in a function-local static, built on first use, so
// initializers elsewhere may call these functions. Getters return copies. setOrvaneMode() also
// replaces the name; a later setApplicationName() changes the name but leaves the mode on.
struct ApplicationIdentity {
  ZtStr name{"Undefined"};
  ZtStr auxiliaryText;
  bool orvaneMode = false;
};

ApplicationIdentity &identity() {
  static ApplicationIdentity state;
  return state;
}

} // namespace

ZtStr applicationName() { return identity().name; }
void setApplicationName(const ZtStr &name) { identity().name = name; }

bool isOrvaneMode() { return identity().orvaneMode; }
void setOrvaneMode() {
  identity().orvaneMode = true;
  identity().name = "Orvane";
}

ZtStr auxiliaryApplicationText() { return identity().auxiliaryText; }
void setAuxiliaryApplicationText(const ZtStr &text) {
  identity().auxiliaryText = text;
}
