//===- toolkit/streams/ZtItemLoop.cpp - Keyword item loop -----------------===//

#include "toolkit/streams/ZtItemLoop.h"

#include <memory>
#include <vector>

namespace {

/// The block streams of one thread; those below inUse are lent out, to
/// blocks read one inside the other.
struct BlockStreams {
  std::vector<std::unique_ptr<ZtISStream>> streams;
  std::size_t inUse = 0;
};

thread_local BlockStreams blockStreams;

} // namespace

namespace zt {

BlockInput::BlockInput(const char *text) {
  BlockStreams &stock = blockStreams;
  if (stock.inUse == stock.streams.size())
    stock.streams.push_back(std::make_unique<ZtISStream>(text));
  else
    stock.streams[stock.inUse]->restart(text);
  stream_ = stock.streams[stock.inUse++].get();
}

BlockInput::~BlockInput() { --blockStreams.inUse; }

} // namespace zt
