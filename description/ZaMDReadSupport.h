//===- description/ZaMDReadSupport.h - Reader support -----------*- C++ -*-===//
//
// What the section readers of a model description share beside the
// toolkit's item loop and finite number readers: the tests of name values
// and the message for an unrecognized key.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDREADSUPPORT_H
#define LW_DESCRIPTION_ZAMDREADSUPPORT_H

#include "toolkit/streams/ZtItemLoop.h"
#include "toolkit/text/ZtFiniteReaders.h"
#include "toolkit/text/ZtStr.h"

namespace zamd {

/// True when the text holds a blank or a control character (a tab, a line
/// end or any other); such characters never stand in a name.
bool holdsBlankOrControl(const ZtStr &text);

/// A name value of one word: the item must be simple (else invalid is
/// pushed) and hold no blank or control character (else spaces, then
/// invalid). Stores the value in out on success.
bool readName(const ZtTaggedItem &item, const char *invalid, const char *spaces,
              ZtStr &out);

/// Pushes "Unrecognized key word \"", the key as written and tail as one
/// plain text.
void pushUnrecognizedKey(const ZtStr &key, const char *tail = "\".");

} // namespace zamd

#endif // LW_DESCRIPTION_ZAMDREADSUPPORT_H
