//===- rig/retarget/ZaBodyDofs.h - Body maps laid out -----------*- C++ -*-===//
//
// zarig::BodyDofs holds one writable wrapper's body map laid out for work
// on many frames: its rotation order, the axes it has a mapped rotation
// about, and its transforms in list order, each with what reading and
// writing a frame ask of it (kind, axis, variable or combination, whether
// its variable is locked). Reading and writing through it give exactly
// what rotationAngles, translationFromDofs, setRotationAngles and
// setTranslation give on the wrapper, without walking the body map's list
// and asking each transform again.
//
// A simple transform's value is read and written straight at its index
// in the frame (what the transform's own value and setValue do); other
// transforms are asked through their class. Making one costs one pass over
// the transforms and no allocation for up to eight of them; each read or
// write then costs one pass over the laid out entries. The body map and
// the lock set must not change while it is used; frame values may.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZABODYDOFS_H
#define LW_RIG_RETARGET_ZABODYDOFS_H

#include "rig/motion/ZaFrame.h"
#include "rig/pose/ZaBodyMapWrapper.h"
#include "rig/transform/ZaUnlockedTransform.h"

#include <vector>

namespace zarig {

class BodyDofs {
public:
  /// One transform of the body map as the frame operations see it.
  struct Dof {
    const ZaUnlockedTransform *transform;
    /// Its combination; null for a simple transform.
    const ZaSysVarComb *combination;
    /// Its variable when simple; 0 otherwise.
    int simpleSysVarId;
    int type;
    int axis;
    /// By the transform's type.
    bool rotation;
    bool combined;
    /// The simple variable lies in the active lock set.
    bool locked;
    /// Index of the simple variable in a frame's values; -1 for a transform
    /// without a variable (or with one below 1, which reads 0).
    int slot;
    /// A simple transform whose writes reach the frame: free, variable 1 or
    /// more.
    bool writable;

    /// Combined, or simple with a variable other than 0.
    bool isMapped() const { return combination || simpleSysVarId != 0; }
    bool hasValidAxis() const { return axis >= 0 && axis <= 2; }
    /// The transform's value and setValue in the frame.
    inline float value(const ZaFrame &frame) const;
    inline void setValue(ZaFrame &frame, float x) const;
  };

  /// Nothing to lay out without a body map.
  explicit BodyDofs(ZaWritableBodyMapWrapper wrapper);
  BodyDofs(const BodyDofs &) = delete;
  BodyDofs &operator=(const BodyDofs &) = delete;

  ZaWritableBodyMapWrapper wrapper() const { return wrapper_; }
  const Dof *begin() const { return spilled_.empty() ? inline_ : &spilled_[0]; }
  const Dof *end() const { return begin() + count_; }

  /// The rotation order: the axis codes of the first three rotations in
  /// list order, mapped or not; with fewer, the missing axes follow in axis
  /// order.
  const int *rotationOrder() const { return order_; }
  /// Whether it has a mapped rotation about the axis (0 X, 1 Y, 2 Z).
  bool hasRotation(int axis) const { return has_[axis]; }
  /// rotationAngles and translationFromDofs of the frame.
  void rotationAngles(float out[3], const ZaFrame &frame) const;
  void translationValues(float out[3], const ZaFrame &frame) const;
  /// setRotationAngles and setTranslation on the frame.
  void setRotationAngles(ZaFrame &frame, const float angles[3]) const;
  void setTranslation(ZaFrame &frame, const float values[3]) const;

private:
  static constexpr int kInline = 8;

  Dof &added();
  Dof &spilled();
  void valuesByAxis(float out[3], const ZaFrame &frame, bool rotations) const;
  void setValuesByAxis(ZaFrame &frame, const float values[3],
                       bool rotations) const;

  ZaWritableBodyMapWrapper wrapper_;
  // Filled up to count_; the rest is never read.
  Dof inline_[kInline];
  std::vector<Dof> spilled_;
  int count_ = 0;
  int order_[3] = {1, 2, 3};
  bool has_[3] = {false, false, false};
};

float BodyDofs::Dof::value(const ZaFrame &frame) const {
  if (slot < 0)
    return transform->value(frame);
  return slot < frame.count() ? float(frame.data()[slot]) : 0.0f;
}

void BodyDofs::Dof::setValue(ZaFrame &frame, float x) const {
  if (slot < 0)
    transform->setValue(frame, x);
  else if (slot < frame.count())
    frame.data()[slot] = x;
}

} // namespace zarig

#endif // LW_RIG_RETARGET_ZABODYDOFS_H
