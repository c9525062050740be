// Feeds arbitrary bytes to the prediction reader. No input may crash,
// hang, leak or allocate beyond its size; a failed read leaves the motion
// empty with an error, and the one frame of a prediction that reads must
// write as a text motion and read back equal.

#include "MotionRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  ztStatus.clear();
  ZaMotion motion;
  std::istringstream in(text);
  motion.readPrediction(in);
  if (ztStatus.hasError()) {
    if (!motion.isEmpty())
      motionfuzz::fail("a failed prediction read left frames", text);
  } else {
    if (motion.frameCount() != 1 ||
        motion.numSysVars != motion.frames[0]->count())
      motionfuzz::fail("a prediction read gives one frame", text);
    motionfuzz::checkRoundTrip(motion, 1, text);
  }
  ztStatus.clear();
  return 0;
}
