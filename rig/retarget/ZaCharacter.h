//===- rig/retarget/ZaCharacter.h - Characters and transitions --*- C++ -*-===//
//
// A character is a model with its mapping and its motion. ZaCharacter
// holds the three by pointer and owns none of them; any may be null. It
// answers questions about the motion (first, last and next frame id, the
// world system of a body at a frame) and builds transitions: a new motion
// in which the frames between two ids a and b are replaced by a chosen
// number of in-between frames whose source position eases from a to b
// with given start and end speeds, the later frames following with their
// ids shifted.
//
// The easing is a curve of 100 float samples (ZtInterpFloatArrayCurve, a
// ZtInterpCurve). A transition costs a copy of every frame kept plus one
// interpolated frame (interpolateFrames) per in-between frame.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZACHARACTER_H
#define LW_RIG_RETARGET_ZACHARACTER_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtPoint.h"

class ZaFrame;
class ZaModel;
class ZaMotion;
class ZaUnlockedMapping;
class ZtCoordSystem;

/// A curve y(x), for x in [0, 1].
class ZtInterpCurve {
public:
  virtual ~ZtInterpCurve() = default;
  /// Whether the curve has nothing to evaluate.
  virtual bool isEmpty() const = 0;
  /// result := y(x).
  virtual void value(float x, float &result) const = 0;
  /// A new copy, owned by the caller.
  virtual ZtInterpCurve *clone() const = 0;
};

/// A curve sampled at n evenly spaced points of [0, 1]: y(x) is 1 minus the
/// samples read linearly at x * (n - 1), the last sample held at the end.
class ZtInterpFloatArrayCurve : public ZtInterpCurve {
public:
  ZtInterpFloatArrayCurve() = default;
  explicit ZtInterpFloatArrayCurve(const ZtArray<float> &samples);

  bool isEmpty() const override { return samples.count() == 0; }
  void value(float x, float &result) const override;
  ZtInterpCurve *clone() const override;

  ZtDArray<float> samples;
};

class ZaCharacter;

/// Asked before each in-between frame is inserted, with the character, the
/// result so far, the caller's argument and the frame's id; false stops the
/// transition.
using ZaTransitionCallback = bool (*)(ZaCharacter &character, ZaMotion &result,
                                      void *argument, int frameId);

class ZaCharacter {
public:
  /// The ids of the motion's first and last frame; -1 without motion or
  /// frames.
  int firstFrameId() const;
  int lastFrameId() const;
  /// The id of the frame after id; -1 when there is none or no motion.
  int nextFrameId(int id) const;
  /// The world system of the model's body at the index for the frame id:
  /// posed by the frame when model, mapping and motion are given (the
  /// identity when the motion has no such frame), otherwise its rest world
  /// system. The identity for an index outside the body array or an empty
  /// slot.
  void worldCoordSystemAt(ZtCoordSystem &out, int index, int frameId) const;

  /// makeTransitionFrames with the frame count transitionFrameCount(a, b,
  /// vs, ve); vs + ve must be positive and finite.
  bool makeTransition(int a, int b, ZaMotion &result,
                      ZaTransitionCallback callback, void *argument, float vs,
                      float ve);
  /// buildTransition with the easing curve of start speed vs and end speed
  /// ve over c frames (no curve for c < 2).
  bool makeTransitionFrames(int a, int b, int c, ZaMotion &result,
                            ZaTransitionCallback callback, float vs, float ve,
                            void *argument);
  /// Appends to result the frames up to a, c - 2 in-between frames (a + 1
  /// on, sampled along the curve, or evenly without one) and frame b with
  /// the later frames, b taking the id a + c - 1. c < 2 collapses a to b
  /// into c frames (c = 1: one halfway frame of id a). Refused (false, an
  /// error, result untouched) unless a < b, result is empty, every id from
  /// a to b has a frame, 0 <= c <= 10,000,000 and the curve takes every
  /// in-between frame to a position with a frame; false without an error
  /// when the callback stops, result keeping what was appended.
  bool buildTransition(int a, int b, int c, ZaMotion &result,
                       const ZtInterpCurve *curve,
                       ZaTransitionCallback callback, void *argument);

  ZaModel *model = nullptr;
  ZaUnlockedMapping *mapping = nullptr;
  ZaMotion *motion = nullptr;
};

/// The number of frames from a to b, both included, at the mean of the
/// start and end speeds (source frames per output frame):
/// trunc(float(b - a) / ((vs + ve) * 0.5) + 1.5). Beyond the int range it
/// is clamped to it; NaN gives -1.
int transitionFrameCount(int a, int b, float vs, float ve);

/// out := the motion's frame at the position a + (b - a) * curve(x) (x
/// without a curve): a copy of the frame at its whole part, interpolated
/// towards the next frame by the fraction. Nothing changes when the frame
/// is missing (buildTransition refuses a curve that leads there).
void transitionFrame(ZaFrame &out, const ZaMotion &motion,
                     const ZaUnlockedMapping &mapping, int a, int b,
                     const ZtInterpCurve *curve, float x);

/// Appends to destination copies of the source's frames from the id a up
/// to the id b (the first of equal ids); the id at which copying stopped:
/// the first id beyond b, or -1 when the frames ran out.
int copyFramesUpTo(ZaMotion &destination, const ZaMotion &source, int a, int b);

namespace zarig {

/// A body placement: translation, rotation angles about X, Y and Z
/// (radians) and scale factors.
struct Placement {
  ZtPoint translation;
  float angles[3] = {0.0f, 0.0f, 0.0f};
  float scale[3] = {1.0f, 1.0f, 1.0f};
};

} // namespace zarig

/// The system that scales a point, turns it about X, then Y, then Z, and
/// translates it.
void coordSystemFromParts(const zarig::Placement &placement,
                          ZtCoordSystem &out);

#endif // LW_RIG_RETARGET_ZACHARACTER_H
