//===- rig/ZaCombinedFile.cpp - Model, mapping, motion, scaling -----------===//

#include "rig/ZaCombinedFile.h"

#include "description/ZaMDModel.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/scaling/ZaBodyScaling.h"
#include "toolkit/streams/ZtOFStream.h"
#include "toolkit/streams/ZtTargetFile.h"
#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <ostream>

namespace {

constexpr const char kSeparator[] = "END:\n";

/// Runs one section's writer (after the separator, when given), then
/// flushes; false after pushing failure when an error is pending or was
/// pushed by the writer, or the stream failed. (The description writer
/// stops at an error pending from before, so such an error fails its
/// section.)
template <typename Write>
bool section(std::ostream &out, bool separated, const char *failure,
             Write write) {
  const ZtStatusMark mark;
  if (separated)
    out << kSeparator;
  write();
  out.flush();
  if (!ztStatus.hasError() && !mark.errorSince() && out)
    return true;
  ztError("%s", failure);
  return false;
}

bool hasScaling(const ZaBodyScalingSet &scalings) {
  return scalings.scalings.count() != 0 || scalings.includes.count() != 0;
}

} // namespace

bool zarig::writeBundleSections(std::ostream &out, const ZaMDModel &description,
                                const ZaUnlockedMapping &mapping,
                                const ZaMotion &motion,
                                const ZaBodyScalingSet &scalings) {
  return section(out, false, "Unable to write model.",
                 [&] { description.write(out); }) &&
         section(out, true, "Unable to write mapping.",
                 [&] { mapping.write(out); }) &&
         section(out, true, "Unable to write motion.",
                 [&] { motion.write(out); }) &&
         (!hasScaling(scalings) ||
          section(out, true, "Unable to write scaling.",
                  [&] { scalings.write(out); }));
}

void writeModelBundle(const ZtStr &path, const ZaMDModel &description,
                      const ZaUnlockedMapping &mapping, const ZaMotion &motion,
                      const ZaBodyScalingSet &scalings) {
  const char *name = path.isNull() ? "" : path.cStr();
  if (!checkWritableFile(name))
    return;
  ZtTargetFile target(name);
  if (!target.prepare()) {
    ztError("Unable to create \"%s\".", name);
    return;
  }
  ZtOFStream out(target.writePath());
  if (!out) {
    ztError("Unable to create \"%s\".", name);
    return;
  }
  if (!zarig::writeBundleSections(out, description, mapping, motion, scalings))
    return;
  out.close();
  if (!out) {
    ztError("%s", hasScaling(scalings) ? "Unable to write scaling."
                                       : "Unable to write motion.");
    return;
  }
  if (!target.commit())
    ztError("Unable to create \"%s\".", name);
}
