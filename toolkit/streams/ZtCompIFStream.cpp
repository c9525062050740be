//===- toolkit/streams/ZtCompIFStream.cpp - Decompressing input -----------===//

#include "toolkit/streams/ZtCompIFStream.h"

#include "toolkit/streams/ZtCompressionNames.h"
#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/system/ZtFileServices.h"

namespace {
// Input streams number themselves from 0, apart from the output streams.
int instanceCounter = 0;
} // namespace

ZtCompIFStream::ZtCompIFStream()
    : ZtCompFileStream(instanceCounter++, std::ios_base::in,
                       checkReadableFile) {}

ZtCompIFStream::~ZtCompIFStream() = default;

void ZtCompIFStream::open(const ZtStr &path, std::ios_base::openmode mode) {
  closeRunningProgram();
  ZtStr name = path;
  if (!compressionKind(name))
    name = resolveCompressedName(name);
  ZtStr kind;
  // Looked up again because resolving may have added a suffix.
  compressed_ = compressionKind(name, &kind);
  // A missing compressed file takes the plain path, so no pipe or decompressor is set up for it.
  if (compressed_ && fileExists(name.cStr()))
    openCompressed(name, kind, mode);
  else
    openPlain(name, mode);
}
