//===- rig/transform/ZaUnlockedTransform.h - Driven transforms --*- C++ -*-===//
//
// A body moves by a short list of transforms, each a translation along or
// a rotation about one axis of the body, whose amount comes from a frame:
// straight from one system variable (a simple transform: ZaTranslation,
// ZaRotation; variable 0 leaves it unmapped) or from a combination of
// several (ZaCombTranslation, ZaCombRotation, which always apply). The
// type codes 0 to 3 name the four classes in that order; the axis is 0 X,
// 1 Y, 2 Z.
//
// Applying pre-multiplies: a coordinate system M becomes E * M, E the
// elementary rotation or translation by the transform's value (row
// vectors, p' = p * M), so a list applied in order gives E_n * ... * E_1.
//
// A simple transform whose variable lies beyond the frame reads 0 and
// writes nothing. Every operation costs constant time, or one pass over
// the terms of a combination.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_TRANSFORM_ZAUNLOCKEDTRANSFORM_H
#define LW_RIG_TRANSFORM_ZAUNLOCKEDTRANSFORM_H

#include "rig/transform/ZaSysVarComb.h"

#include <iosfwd>

class ZaFrame;
class ZtCoordSystem;

namespace zarig {
class SimpleTransform;
class CombTransform;
} // namespace zarig

class ZaUnlockedTransform {
public:
  enum Type {
    TranslationType = 0,
    CombTranslationType = 1,
    RotationType = 2,
    CombRotationType = 3,
  };

  virtual ~ZaUnlockedTransform() = default;

  /// M := E * M for the transform's value in the frame; an unmapped simple
  /// transform changes nothing.
  virtual void apply(const ZaFrame &frame, ZtCoordSystem &system) const = 0;
  virtual float value(const ZaFrame &frame) const = 0;
  virtual void setValue(ZaFrame &frame, float x) const = 0;
  /// A debugging text in the stream's number format.
  virtual void print(std::ostream &out) const = 0;
  /// The same type and axis; the classes compare their variables too.
  virtual bool equals(const ZaUnlockedTransform &other) const;

  bool isCombined() const { return type == 1 || type == 3; }
  bool isRotation() const { return type == 2 || type == 3; }

  /// The variable of a simple transform; 0 for a combined one.
  inline int simpleSysVarId() const;
  /// Sets the variable of a simple transform; no effect on combined ones.
  void setSysVarId(int id);
  /// The combination of a combined transform; null for a simple one.
  inline ZaSysVarComb *sysVarComb();
  inline const ZaSysVarComb *sysVarComb() const;

  int type;
  int axis;

protected:
  /// For further transform classes, which have neither a variable nor a
  /// combination of the four classes'.
  ZaUnlockedTransform(int type, int axis)
      : type(type), axis(axis), form_(Form::Other) {}

private:
  friend class zarig::SimpleTransform;
  friend class zarig::CombTransform;

  /// What the object is, whatever type says: the simple classes carry a
  /// variable, the combined ones a combination.
  enum class Form { Simple, Combined, Other };

  ZaUnlockedTransform(int type, int axis, Form form)
      : type(type), axis(axis), form_(form) {}

  Form form_;
};

namespace zarig {

/// What ZaTranslation and ZaRotation share: one variable, 0 for none.
class SimpleTransform : public ZaUnlockedTransform {
public:
  SimpleTransform(int type, int axis, int id)
      : ZaUnlockedTransform(type, axis, Form::Simple), sysVarId(id) {}

  void apply(const ZaFrame &frame, ZtCoordSystem &system) const override;
  float value(const ZaFrame &frame) const override;
  void setValue(ZaFrame &frame, float x) const override;
  void print(std::ostream &out) const override;
  bool equals(const ZaUnlockedTransform &other) const override;

  int sysVarId;
};

/// What ZaCombTranslation and ZaCombRotation share: the combination.
class CombTransform : public ZaUnlockedTransform, public ZaSysVarComb {
public:
  CombTransform(int type, int axis, const ZtArray<float> &coefficients,
                const ZtArray<int> &sysVarIds, float constant)
      : ZaUnlockedTransform(type, axis, Form::Combined),
        ZaSysVarComb(coefficients, sysVarIds, constant) {}

  void apply(const ZaFrame &frame, ZtCoordSystem &system) const override;
  float value(const ZaFrame &frame) const override;
  void setValue(ZaFrame &frame, float x) const override;
  void print(std::ostream &out) const override;
  bool equals(const ZaUnlockedTransform &other) const override;
};

} // namespace zarig

// Asked of every transform on every frame: kept inline.
int ZaUnlockedTransform::simpleSysVarId() const {
  return form_ == Form::Simple
             ? static_cast<const zarig::SimpleTransform *>(this)->sysVarId
             : 0;
}

ZaSysVarComb *ZaUnlockedTransform::sysVarComb() {
  return form_ == Form::Combined ? static_cast<zarig::CombTransform *>(this)
                                 : nullptr;
}

const ZaSysVarComb *ZaUnlockedTransform::sysVarComb() const {
  return form_ == Form::Combined
             ? static_cast<const zarig::CombTransform *>(this)
             : nullptr;
}

class ZaTranslation : public zarig::SimpleTransform {
public:
  explicit ZaTranslation(int axis, int sysVarId = 0)
      : SimpleTransform(TranslationType, axis, sysVarId) {}
};

class ZaRotation : public zarig::SimpleTransform {
public:
  ZaRotation(int axis, int sysVarId)
      : SimpleTransform(RotationType, axis, sysVarId) {}
};

class ZaCombTranslation : public zarig::CombTransform {
public:
  ZaCombTranslation(int axis, const ZtArray<float> &coefficients,
                    const ZtArray<int> &sysVarIds, float constant)
      : CombTransform(CombTranslationType, axis, coefficients, sysVarIds,
                      constant) {}
};

class ZaCombRotation : public zarig::CombTransform {
public:
  ZaCombRotation(int axis, const ZtArray<float> &coefficients,
                 const ZtArray<int> &sysVarIds, float constant)
      : CombTransform(CombRotationType, axis, coefficients, sysVarIds,
                      constant) {}
};

#endif // LW_RIG_TRANSFORM_ZAUNLOCKEDTRANSFORM_H
