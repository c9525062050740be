// Fuzz target for the mapping reader: the input is read as a mapping file
// (header, body-map records, keyword items) with its includes unresolved,
// so it never names files to open, and its header is checked again as a C
// file. Input that reads without error is written, read back and written
// again: the two texts must be equal, or the target aborts.

#include "rig/mapping/ZaUnlockedMapping.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

/// The mapping's text, or "" when writing it failed.
std::string writtenText(const ZaUnlockedMapping &mapping) {
  ZtOSStream out;
  mapping.write(out);
  return ztStatus.hasError() ? std::string() : std::string(out.text());
}

void checkHeaderOfFile(const std::string &text) {
  if (text.empty())
    return;
  std::FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
  if (!file)
    return;
  ZaUnlockedMapping::checkHeaderOfFile(file);
  std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  checkHeaderOfFile(text);
  ztStatus.clear();
  ZtISStream in(text.c_str());
  ZaUnlockedMapping mapping;
  mapping.read(in, false);
  if (!ztStatus.hasError()) {
    ztStatus.clear();
    const std::string first = writtenText(mapping);
    if (!first.empty()) {
      ZtISStream again(first.c_str());
      ZaUnlockedMapping back;
      back.read(again, false);
      if (ztStatus.hasError() || writtenText(back) != first)
        std::abort();
    }
  }
  ztStatus.clear();
  return 0;
}
