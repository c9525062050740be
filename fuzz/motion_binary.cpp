// Feeds arbitrary bytes to the binary motion reader as the body after a
// binary header: the counts and layout records and the frame records. No
// input may crash, hang, leak or allocate beyond its size (lengths and
// counts from the records size nothing); a failed read leaves the motion
// empty with an error, and a motion that reads must write as binary and
// read back equal, also written as text when the text format holds it.

#include "MotionRoundTrip.h"

#include "rig/motion/ZaSysVarFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string text =
      "Kel System Variable File Binary\nv1.00\n" +
      std::string(reinterpret_cast<const char *>(data), size);
  ZaMotion motion;
  if (motionfuzz::readMotion(motion, text)) {
    motionfuzz::checkRoundTrip(motion, 2, text);
    ztStatus.clear();
    if (zarig::checkWritableMotion(motion, 1))
      motionfuzz::checkRoundTrip(motion, 1, text);
  }
  ztStatus.clear();
  return 0;
}
