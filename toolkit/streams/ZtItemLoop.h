//===- toolkit/streams/ZtItemLoop.h - Keyword item loop ---------*- C++ -*-===//
//
// Every keyword format reads a stream, or the text of a block, item by item
// with readTaggedItem and dispatches on each item's key. forEachItem is that
// loop: it hands every item to the caller's handler until the input ends,
// the tokenizer fails or the handler stops it. A block is read in place
// through a ZtISStream over its text, without copying it; the streams are
// kept per thread and reused block after block (a block read inside
// another takes a stream of its own), as a model has millions of blocks.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTITEMLOOP_H
#define LW_TOOLKIT_STREAMS_ZTITEMLOOP_H

#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtTaggedItem.h"

/// One item of a keyword format, as the tokenizer returned it.
struct ZtTaggedItem {
  ZtStr key;
  ZtStr value;
  /// A "KEY: value" item; false for a "KEY {" block.
  bool simple = false;

  /// The key, compared without regard to case.
  bool is(const char *keyword) const { return key.compareNoCase(keyword) == 0; }
};

namespace zt {

/// A stream over the text of a block, lent from the current thread's
/// stock of block streams for as long as the object lives.
class BlockInput {
public:
  explicit BlockInput(const char *text);
  ~BlockInput();
  BlockInput(const BlockInput &) = delete;
  BlockInput &operator=(const BlockInput &) = delete;

  std::istream &stream() { return *stream_; }

private:
  ZtISStream *stream_;
};

/// Reads the items of the stream one after the other and hands each to
/// handle, which answers false to stop. True when the input ended (the
/// caller then runs its end tests); false when the tokenizer failed (its
/// error stands) or handle stopped.
template <typename Handle> bool forEachItem(std::istream &in, Handle handle) {
  for (;;) {
    ZtTaggedItem item;
    if (!readTaggedItem(in, item.key, item.value, &item.simple))
      return false;
    if (item.key.isNull())
      return true;
    if (!handle(item))
      return false;
  }
}

/// forEachItem over the text of a block.
template <typename Handle> bool forEachItem(const ZtStr &block, Handle handle) {
  BlockInput in(block.isNull() ? "" : block.cStr());
  return forEachItem(in.stream(), handle);
}

} // namespace zt

#endif // LW_TOOLKIT_STREAMS_ZTITEMLOOP_H
