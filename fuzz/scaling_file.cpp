// Feeds arbitrary bytes to the scaling file reader (ZaBodyScalingSet::read,
// INCLUDE blocks stored but not resolved, so the input never names files to
// open). Every input must end in messages, never in a crash, a hang or a
// leak. A set that reads without an error is written, the written text must
// read back without an error, and from the second write on the text must
// stay the same (the first read may still normalise rows and raise small
// factors).

#include "FuzzSupport.h"

#include "rig/scaling/ZaBodyScaling.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using lwfuzz::fail;

/// True when the list holds an error, whatever warnings came after it.
bool anyError() {
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    if (m->isError())
      return true;
  return false;
}

/// Reads text into set; true when no error was pushed.
bool readSet(ZaBodyScalingSet &set, const std::string &text) {
  ztStatus.clear();
  ZtISStream in(text.c_str());
  set.read(in, false);
  const bool clean = !anyError();
  ztStatus.clear();
  return clean;
}

/// The text the set writes; a failed write is a fault.
std::string written(const ZaBodyScalingSet &set) {
  ZtOSStream out;
  set.write(out);
  if (out.fail() || ztStatus.hasMessages())
    fail("a set that was read could not be written", out.text());
  return out.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  ZaBodyScalingSet set;
  if (!readSet(set, bytes))
    return 0;
  const std::string first = written(set);
  ZaBodyScalingSet again;
  if (!readSet(again, first))
    fail("the written set does not read back", first);
  const std::string second = written(again);
  ZaBodyScalingSet third;
  if (!readSet(third, second))
    fail("the second written set does not read back", second);
  if (written(third) != second)
    fail("the set read back writes another text", second);
  return 0;
}
