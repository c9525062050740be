//===- rig/ZaCombinedFile.h - Model, mapping, motion, scaling ---*- C++ -*-===//
//
// The combined file holds a model description, a mapping, a motion and,
// when there is one, a body scaling in one file: the four files of their own
// formats written one after another, each separator "END:\n" following the
// last character of the section before it:
//
//   the model description ("v2.00", with its title line)
//   END:
//   the mapping (title and version line, no END item of its own)
//   END:
//   the motion (header and body in its own file kind, text or binary)
//   END:                                   only with a scaling
//   the scaling file                       only with a scaling
//
// A scaling is present when the set has a slot or an INCLUDE entry. The
// file is always written plain, whatever the name's ending. The library
// has no reader for it.
//
// Writing costs what the four writers cost, plus one flush per section.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_ZACOMBINEDFILE_H
#define LW_RIG_ZACOMBINEDFILE_H

#include <iosfwd>

class ZaBodyScalingSet;
class ZaMDModel;
class ZaMotion;
class ZaUnlockedMapping;
class ZtStr;

/// Writes the combined file at path. Failures are pending errors: the
/// path check's messages, "Unable to create \"<path>\"." when the file
/// cannot be made, or the failing section's "Unable to write model.",
/// "... mapping.", "... motion." or "... scaling." above the section
/// writer's own messages (a failure when the file is closed counts for the
/// last section). The text goes to a new file beside the target that
/// replaces it only when everything was written and closed, so a failure
/// leaves an existing file untouched and no partial file.
void writeModelBundle(const ZtStr &path, const ZaMDModel &description,
                      const ZaUnlockedMapping &mapping, const ZaMotion &motion,
                      const ZaBodyScalingSet &scalings);

namespace zarig {

/// Writes the sections of the combined file to out, flushing and testing
/// the stream after each; false after pushing the failing section's
/// message above the cause, the sections after it not written.
bool writeBundleSections(std::ostream &out, const ZaMDModel &description,
                         const ZaUnlockedMapping &mapping,
                         const ZaMotion &motion,
                         const ZaBodyScalingSet &scalings);

} // namespace zarig

#endif // LW_RIG_ZACOMBINEDFILE_H
