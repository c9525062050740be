//===- rig/retarget/ZaMotionConversion.h - Between mappings -----*- C++ -*-===//
//
// Two ways to make a new motion from an existing one.
//
// convertMotionByMapping rewrites a motion recorded for one mapping of a
// model so that it drives another mapping of the same bodies. Body maps
// are matched by body id and their transform lists walked in step: every
// simple, unlocked destination transform takes its value from the source
// transform at the same place (the mean when several feed one variable).
// Only kinds are compared, never axes: the two lists must name the DOFs in
// the same order, as body maps read from mapping files do.
//
// resampleMotion picks the frames of a motion at another frame spacing and
// numbers them from 1.
//
// Both insert copies into the destination motion, whose frames stay; both
// refuse, with an error and nothing changed, what would leave it with
// frames of different widths or ids beyond 10,000,000. Conversion costs
// one pass over the body maps and then time linear in frames times
// variables; resampling one pass over the frames chosen.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZAMOTIONCONVERSION_H
#define LW_RIG_RETARGET_ZAMOTIONCONVERSION_H

class ZaLockedMapping;
class ZaMotion;

/// Inserts into destination every frame of source converted from the
/// source mapping to the destination mapping: id, master timecode,
/// fraction and tags copied, the destination mapping's number of values.
/// Destination variables without a source stay 0. A body map of the
/// destination without one in the source, or transforms that do not pair
/// up, push their error, "Body mappings are incompatible." and "Unable to
/// convert motion.", and nothing is inserted.
void convertMotionByMapping(ZaMotion &destination, const ZaMotion &source,
                            const ZaLockedMapping &sourceMapping,
                            const ZaLockedMapping &destinationMapping);

/// Inserts into destination, for d = 1, 2, ..., a copy of the source frame
/// with id trunc(d * b / a + 0.5) (when there is one) with the id d, until
/// that id passes the source's last. a and b must be positive and finite.
void resampleMotion(ZaMotion &destination, const ZaMotion &source, float a,
                    float b);

#endif // LW_RIG_RETARGET_ZAMOTIONCONVERSION_H
