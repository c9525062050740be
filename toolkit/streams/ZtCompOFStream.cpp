//===- toolkit/streams/ZtCompOFStream.cpp - Compressing output ------------===//

#include "toolkit/streams/ZtCompOFStream.h"

#include "toolkit/streams/ZtCompressionNames.h"
#include "toolkit/system/ZtFileChecks.h"

namespace {
// Output streams count separately from input streams, starting at 0.
int instanceCounter = 0;
} // namespace

ZtCompOFStream::ZtCompOFStream()
    : ZtCompFileStream(instanceCounter++, std::ios_base::out,
                       checkWritableFile) {}

ZtCompOFStream::~ZtCompOFStream() = default;

void ZtCompOFStream::open(const ZtStr &path, std::ios_base::openmode mode,
                          const ZtStr &shownName) {
  // Must come first, so that the earlier compressor is finished before its pipe and file buffer
  // are used again.
  closeRunningProgram();
  ZtStr kind;
  // The suffix alone decides; the file need not exist yet.
  if (compressionKind(path, &kind))
    openCompressed(path, kind, mode, shownName);
  else
    openPlain(path, mode);
}
