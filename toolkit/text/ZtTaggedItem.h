//===- toolkit/text/ZtTaggedItem.h - Keyword tokenizer ----------*- C++ -*-===//
//
// The first layer of every keyword-tagged text format: cuts a stream into
// tagged items, either a simple item ("TAG: value" on one line, continued by
// a backslash at the line's end) or a block item ("TAG {", body lines, "}").
// A block's value is parsed again the same way through a ZtISStream.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTTAGGEDITEM_H
#define LW_TOOLKIT_TEXT_ZTTAGGEDITEM_H

#include <istream>

class ZtStr;

/// Reads the next item of \p in, skipping empty lines and lines that begin
/// with "#".
/// - true with a new tag and value: an item was read; *simple (when given)
///   tells a simple item from a block item.
/// - true with tag and value untouched: the input ended before an item
///   began; the stream is then at its end. Callers test the stream's
///   end-of-file state after every true result.
/// - false: an error was pushed on the message list; tag may have been set.
bool readTaggedItem(std::istream &in, ZtStr &tag, ZtStr &value,
                    bool *simple = nullptr);

#endif // LW_TOOLKIT_TEXT_ZTTAGGEDITEM_H
