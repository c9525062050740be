//===- description/ZaMDIncludeWriter.cpp - Writing INCLUDE sections -------===//
//
//   INCLUDE {
//     FILE_NAME: <path>
//     BODY_ID_OFFSET: <offset>
//     BODY_NAME_SUFFIX: <suffix>
//   }
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDInclude.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDStoredPath.h"
#include "toolkit/streams/ZtTextOut.h"

using namespace zamd;

namespace {

// Serves both write methods, which differ only in level. The path and suffix are checked before
// ZtTextOut is given any text, so a refused value leaves no half-written INCLUDE block in the
// stream.
void writeInclude(std::ostream &out, const ZaMDInclude &include, int level) {
  // A null file name bypasses writtenPath and goes to the check as it is.
  ZtStr path = include.fileName.isNull() ? include.fileName
                                         : zamd::writtenPath(include.fileName);
  // The reader refuses either with any control character in it.
  if (!zt::checkWritableItemValue(kFileName, path, zt::ValueRule::NoControl) ||
      !zt::checkWritableItemValue(kBodyNameSuffix, include.bodyNameSuffix,
                                  zt::ValueRule::NoControl))
    return;
  ZtTextOut o(out);
  o.open(level, kInclude);
  o.key(level + 1, kFileName).text(path).endLine();
  // The offset line is written even for 0, the value the reader starts from.
  o.key(level + 1, kBodyIdOffset).number(include.bodyIdOffset).endLine();
  o.key(level + 1, kBodyNameSuffix).text(include.bodyNameSuffix).endLine();
  o.close(level);
}

} // namespace

void ZaMDInclude::write(std::ostream &out) const {
  writeInclude(out, *this, 1);
}

// At level 0 the section stands at the left margin and its keys at level 1.
void ZaMDInclude::writeTopLevel(std::ostream &out) const {
  writeInclude(out, *this, 0);
}
