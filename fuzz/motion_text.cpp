// Feeds arbitrary bytes to the motion reader as a whole file (the header
// decides the kind; the seeds are text files). No input may crash, hang,
// leak or allocate beyond its size; a failed read leaves the motion empty
// with an error, and a motion that reads must write in its kind and read
// back equal (MotionRoundTrip.h).

#include "MotionRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  ZaMotion motion;
  if (motionfuzz::readMotion(motion, text))
    motionfuzz::checkRoundTrip(motion, motion.fileKind, text);
  ztStatus.clear();
  return 0;
}
