//===- model/ZaVertexEffect.h - Vertex effects ------------------*- C++ -*-===//
//
// A vertex effect ties a vertex to another body or to a slider: flex pulls
// the vertex toward the parent of its body, flex2 toward a named body, blend
// moves it along a vector as a slider is driven; bulge and morph carry
// parameter sets that are read, written and copied but not interpreted.
// Every effect is owned by exactly one vertex, and its kind never changes.
//
// In a version-1 model file an effect is its file id followed by its values;
// the classes here read and write only the values, the vertex record handles
// the file ids and the end mark.
//
// A model holds millions of effects: they are allocated with new and deleted
// with delete as any object, but their storage comes from the toolkit's small
// block pools instead of one heap block each (toolkit/containers/
// ZtSmallBlockPool.h). Builds under AddressSanitizer use the heap, so that
// the checker sees every effect.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAVERTEXEFFECT_H
#define LW_MODEL_ZAVERTEXEFFECT_H

#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

/// The abstract base of all vertex effects.
class Za_VertexEffect {
public:
  /// The kinds of the concrete effects.
  enum Kind { Morph = 0, Bulge = 1, Flex = 2, Flex2 = 3, Blend = 4 };

  /// The file ids of the version-1 model file (bulge and morph are the
  /// reverse of their kinds); a blend effect has none.
  enum FileId {
    BulgeFileId = 0,
    MorphFileId = 1,
    FlexFileId = 2,
    Flex2FileId = 3,
    EndFileId = -1
  };

  static constexpr std::uint64_t kTag = 0x821714;

  virtual ~Za_VertexEffect();

  /// Storage for an effect of \p bytes bytes from the small block pools.
  static void *operator new(std::size_t bytes);
  /// Gives back the storage of an effect of \p bytes bytes (its class's
  /// size: the destructor is virtual).
  static void operator delete(void *storage, std::size_t bytes) noexcept;

  /// Reads the effect's values (the file id has been consumed). A failure
  /// pushes the failing group's error and leaves the stream failed.
  virtual void read(std::istream &is) = 0;
  /// Writes the effect's values in the stream's current float format.
  virtual void write(std::ostream &os) const = 0;
  /// A new heap copy of the same concrete class, owned by the caller.
  virtual Za_VertexEffect *clone() const = 0;

  int kind() const { return kind_; }
  std::uint64_t tag() const { return tag_; }

protected:
  explicit Za_VertexEffect(int kind) : tag_(kTag), kind_(kind) {}
  Za_VertexEffect(const Za_VertexEffect &other)
      : tag_(kTag), kind_(other.kind_) {}
  Za_VertexEffect &operator=(const Za_VertexEffect &) { return *this; }

private:
  std::uint64_t tag_;
  int kind_;
};

/// A morph parameter set (kind 0, file id 1).
class ZaVertexMorphL1V2Effect : public Za_VertexEffect {
public:
  ZtPoint op;
  int vn = 0;
  float lv = 0.0f;
  float uv = 0.0f;

  ZaVertexMorphL1V2Effect() : Za_VertexEffect(Morph) {}
  ZaVertexMorphL1V2Effect(const ZaVertexMorphL1V2Effect &) = default;

  void read(std::istream &is) override;
  void write(std::ostream &os) const override;
  Za_VertexEffect *clone() const override;
};

/// A bulge parameter set (kind 1, file id 0).
class ZaVertexBulgeEffect : public Za_VertexEffect {
public:
  ZtPoint bo;
  ZtPoint bc;
  float br = 0.0f;
  int vn = 0;
  float fv = 0.0f;

  ZaVertexBulgeEffect() : Za_VertexEffect(Bulge) {}
  ZaVertexBulgeEffect(const ZaVertexBulgeEffect &) = default;

  void read(std::istream &is) override;
  void write(std::ostream &os) const override;
  Za_VertexEffect *clone() const override;
};

/// Flexes the vertex toward the parent of its body by a weight (kind 2).
class ZaVertexFlexEffect : public Za_VertexEffect {
public:
  float weight = 0.0f;

  ZaVertexFlexEffect() : Za_VertexEffect(Flex) {}
  explicit ZaVertexFlexEffect(float w) : Za_VertexEffect(Flex), weight(w) {}
  ZaVertexFlexEffect(const ZaVertexFlexEffect &) = default;

  void read(std::istream &is) override;
  void write(std::ostream &os) const override;
  Za_VertexEffect *clone() const override;
};

/// Flexes the vertex toward the body with id bodyId by a weight (kind 3).
class ZaVertexFlex2Effect : public Za_VertexEffect {
public:
  float weight = 0.0f;
  int bodyId = 0;

  ZaVertexFlex2Effect() : Za_VertexEffect(Flex2) {}
  ZaVertexFlex2Effect(float w, int body)
      : Za_VertexEffect(Flex2), weight(w), bodyId(body) {}
  ZaVertexFlex2Effect(const ZaVertexFlex2Effect &) = default;

  void read(std::istream &is) override;
  void write(std::ostream &os) const override;
  Za_VertexEffect *clone() const override;
};

/// Moves the vertex along vector as the slider sliderName of the slider
/// group sliderGroupName is driven (kind 4). It has no form in a version-1
/// file: read and write consume and produce nothing.
class ZaVertexBlendEffect : public Za_VertexEffect {
public:
  ZtPoint vector;
  ZtStr sliderGroupName;
  ZtStr sliderName;

  ZaVertexBlendEffect() : Za_VertexEffect(Blend) {}
  ZaVertexBlendEffect(const ZtPoint &v, const ZtStr &group, const ZtStr &slider)
      : Za_VertexEffect(Blend), vector(v), sliderGroupName(group),
        sliderName(slider) {}
  ZaVertexBlendEffect(const ZaVertexBlendEffect &) = default;

  void read(std::istream &is) override;
  void write(std::ostream &os) const override;
  Za_VertexEffect *clone() const override;
};

#endif // LW_MODEL_ZAVERTEXEFFECT_H
