//===- description/ZaMDIncludeReader.cpp - INCLUDE ------------------------===//
//
//   INCLUDE := { FILE_NAME: path | BODY_ID_OFFSET: integer
//              | BODY_NAME_SUFFIX: text }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDInclude.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtPathVariables.h"
#include "toolkit/text/ZtStatus.h"

namespace {

/// A text value that must not hold a control character: a line end in a
/// file name or suffix would reach the names and paths the tool writes.
bool readPlainText(const ZtTaggedItem &item, const char *what, ZtStr &out) {
  if (zt::holdsControl(item.value)) {
    ztError("%s cannot contain control characters.", what);
    ztError(ZtStr("Invalid value for ") + item.key + ".");
    return false;
  }
  out = item.value;
  return true;
}

} // namespace

void ZaMDInclude::read(const ZtStr &block) {
  using namespace zamd;
  fileName.release();
  bodyIdOffset = 0;
  bodyNameSuffix = "";
  const bool ended = zt::forEachItem(block, [this](const ZtTaggedItem &item) {
    if (item.is(kFileName)) {
      if (!readPlainText(item, "File names", fileName))
        return false;
      fileName = expandVariables(fileName);
      return true;
    }
    if (item.is(kBodyIdOffset)) {
      ZtStr text = item.value;
      int offset = 0;
      if (!text.readInt(&offset)) {
        ztError(ZtStr("Invalid value for ") + item.key + ".");
        return false;
      }
      bodyIdOffset = offset;
      return true;
    }
    if (item.is(kBodyNameSuffix))
      return readPlainText(item, "Body name suffixes", bodyNameSuffix);
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
  if (ended && fileName.isNull())
    ztError("No FILE_NAME specified.");
}
