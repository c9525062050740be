//===- rig/pose/ZaBodyMapWrapper.h - Body maps and their locks --*- C++ -*-===//
//
// A wrapper is how the pose operations hold one body map: read-only, where
// values are only read, or writable together with the lock set of the
// mapping the body map belongs to, so that values written back into a frame
// leave the locked variables as they are. A null lock set locks nothing.
//
// Wrapper arrays hold one ZtWrapperPtr per body id; an empty entry (null
// body map) stands for a body without body map, which does not move. The
// arrays own neither the body maps nor the lock set, which must outlive
// them. Every operation taking an array checks the body id against it, so
// an id outside the array reads as an empty entry.
//
// Writing a frame through a wrapper (setRotationAngles, setTranslation)
// walks the body map's transforms once: a simple transform takes its value
// unless its variable is locked, a combination spreads the change over its
// free variables after its locked terms are folded into its constant.
//
// Each operation costs one pass over the body map's transforms (and their
// terms); filling an array costs one pass over the mapping's body maps.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_POSE_ZABODYMAPWRAPPER_H
#define LW_RIG_POSE_ZABODYMAPWRAPPER_H

#include "rig/transform/ZaLockSet.h"
#include "toolkit/containers/ZtArray.h"

class ZaCombRotation;
class ZaCombTranslation;
class ZaFrame;
class ZaGenericBody;
class ZaLockedMapping;
class ZaUnlockedBodyMap;
class ZaUnlockedMapping;
class ZtCoordSystem;
struct ZaLockedTransform;

/// A body map seen read-only.
struct ZaReadOnlyBodyMapWrapper {
  const ZaUnlockedBodyMap *bodyMap = nullptr;
};

/// A body map seen with the lock set of its mapping; passed by value.
struct ZaWritableBodyMapWrapper {
  ZaUnlockedBodyMap *bodyMap = nullptr;
  const ZaLockSet *locks = nullptr;

  /// The ids of the body map's sysVarIds that are not locked, order and
  /// repeats kept; empty without a body map.
  void unlockedSysVarIds(ZtArray<int> &out) const;
  /// For each rotation (translation) of the body map, in list order, that
  /// has a free variable: its first free variable.
  void freeRotationSysVars(ZtArray<int> &out) const;
  void freeTranslationSysVars(ZtArray<int> &out) const;
};

/// One wrapper stored as an array element; empty when its body map is null.
template <typename T> class ZtWrapperPtr {
public:
  ZtWrapperPtr() = default;
  ZtWrapperPtr(const T &wrapper) : wrapper_(wrapper) {}

  bool isEmpty() const { return wrapper_.bodyMap == nullptr; }
  const T &operator*() const { return wrapper_; }
  const T *operator->() const { return &wrapper_; }

private:
  T wrapper_;
};

namespace zarig {

using ReadOnlyWrappers = ZtDArray<ZtWrapperPtr<ZaReadOnlyBodyMapWrapper>>;
using WritableWrappers = ZtDArray<ZtWrapperPtr<ZaWritableBodyMapWrapper>>;

/// The wrapper of the body id, or null when the id lies outside the array
/// or its entry is empty.
template <typename T>
const T *wrapperOf(const ZtArray<ZtWrapperPtr<T>> &wrappers, int bodyId) {
  if (bodyId < 0 || bodyId >= wrappers.count() || wrappers[bodyId].isEmpty())
    return nullptr;
  return &*wrappers[bodyId];
}

} // namespace zarig

/// Whether the two wrappers' lock sets agree. A lock set counts as empty
/// when it is null or holds no ids: two empty ones agree whatever their
/// active flags, an empty one never agrees with another; otherwise they
/// agree when they hold the same ids and have the same active flag.
bool sameLockSets(const ZaWritableBodyMapWrapper &a,
                  const ZaWritableBodyMapWrapper &b);

/// entry[body id] = {body map, the mapping's locks} for every body map of
/// the mapping, in list order (a later body map of the same id wins). The
/// array is expected to start with empty entries, sized to the model's
/// body count; body maps whose id lies outside it are left out.
void fillBodyMapWrappers(zarig::WritableWrappers &wrappers,
                         const ZaLockedMapping &mapping);
/// The same with read-only wrappers, for posedWorldCoordSystems.
void fillBodyMapWrappers(zarig::ReadOnlyWrappers &wrappers,
                         const ZaUnlockedMapping &mapping);

/// Applies every transform of the wrapper's body map, in list order, to
/// \p system (nothing without a body map); locks play no part.
void applyWrappedTransforms(ZtCoordSystem &system, const ZaFrame &frame,
                            ZaWritableBodyMapWrapper wrapper);
/// The identity, then applyWrappedTransforms: the body's motion system.
void bodyCoordSystemFromWrapper(ZtCoordSystem &out, const ZaFrame &frame,
                                ZaWritableBodyMapWrapper wrapper);
/// bodyCoordSystemFromWrapper of {the mapping's body map of the body, the
/// mapping's locks}; the identity when the mapping has none for it.
void bodyCoordSystemFromMapping(ZtCoordSystem &out, const ZaFrame &frame,
                                const ZaLockedMapping &mapping,
                                const ZaGenericBody &body);

/// Every rotation of the body map takes the angle of its axis (angles by
/// axis: X, Y, Z): an unmapped one is skipped, a simple one whose variable
/// is locked stays, any other simple one stores the angle in its variable,
/// and a combination spreads the change over its free variables (none
/// left: nothing changes). Translations are skipped.
void setRotationAngles(ZaFrame &frame, ZaWritableBodyMapWrapper wrapper,
                       const float angles[3]);
/// The same with the first three elements of \p angles; an array of fewer
/// than three changes nothing.
void setRotationAngles(ZaFrame &frame, ZaWritableBodyMapWrapper wrapper,
                       const ZtArray<float> &angles);
/// The same walk for the translations, values by axis.
void setTranslation(ZaFrame &frame, ZaWritableBodyMapWrapper wrapper,
                    const float values[3]);

/// \p out becomes a combined transform on the same axis that equals the
/// given one in this frame with its locked variables fixed: for a simple
/// transform no terms and the frame's value of its variable as constant,
/// for a combined one its combination with the locked terms folded into
/// the constant. Setting its value changes only free variables.
void lockedCombTranslation(ZaCombTranslation &out,
                           const ZaLockedTransform &locked,
                           const ZaFrame &frame);
void lockedCombRotation(ZaCombRotation &out, const ZaLockedTransform &locked,
                        const ZaFrame &frame);

#endif // LW_RIG_POSE_ZABODYMAPWRAPPER_H
