//===- toolkit/text/ZtBlockBody.h - Body of a block item --------*- C++ -*-===//
//
// Reads the body of a keyword block item, after its "{" line, up to the
// matching "}" line. Used by readTaggedItem.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTBLOCKBODY_H
#define LW_TOOLKIT_TEXT_ZTBLOCKBODY_H

#include <istream>

class ZtChunkBuffer;
class ZtStr;

namespace zt {

/// Collects the body lines of the block tagged \p tag into \p out: leading
/// blanks and tabs dropped, comment lines made empty, nested blocks kept,
/// the closing line left out. False after pushing an error.
bool readBlockBody(std::istream &in, const ZtStr &tag, ZtChunkBuffer &out);

} // namespace zt

#endif // LW_TOOLKIT_TEXT_ZTBLOCKBODY_H
