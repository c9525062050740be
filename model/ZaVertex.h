//===- model/ZaVertex.h - Vertices with effects -----------------*- C++ -*-===//
//
// ZaVertex is the corner of a polygon or triangle mesh: a point in the
// coordinates of the element's body plus the vertex effects that tie it to
// other bodies or sliders. The vertex owns its effects; copies hold clones.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAVERTEX_H
#define LW_MODEL_ZAVERTEX_H

#include "model/ZaVertexEffects.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtPoint.h"

#include <iosfwd>

class ZtCoordSystem;

class ZaVertex : public ZtPoint {
public:
  /// Owned: every effect in it is deleted by the vertex.
  ZaVertexEffects effects;

  /// (0, 0, 0) with no effects.
  ZaVertex() = default;
  /// The position \p p with no effects.
  explicit ZaVertex(const ZtPoint &p) : ZtPoint(p) {}
  /// The position and clones of the effects.
  ZaVertex(const ZaVertex &other) = default;
  /// The position and the effects of \p other, which keeps none.
  ZaVertex(ZaVertex &&other) noexcept = default;
  /// The position, then the effects as ZaVertexEffects assignment.
  ZaVertex &operator=(const ZaVertex &other);
  /// Deletes the own effects, then takes over those of \p other.
  ZaVertex &operator=(ZaVertex &&other) noexcept;
  virtual ~ZaVertex();

  /// Position (0, 0, 0) and every effect deleted.
  void clear();
  /// The position becomes \p p; the effects stay.
  void setPosition(const ZtPoint &p);
  /// The position becomes (x, y, z, 1) * M without division by w.
  void transform(const ZtCoordSystem &m);

  /// Appends \p effect, which the vertex owns from then on.
  void addEffect(Za_VertexEffect *effect);
  /// Takes \p effect out, the last effect moving into its place; the caller
  /// owns it again. A pointer the vertex does not hold changes nothing.
  void removeEffect(Za_VertexEffect *effect);
  /// Adds the weight of \p effect to the first flex effect and returns
  /// false (the caller still owns and deletes \p effect); without a flex
  /// effect appends \p effect and returns true.
  bool mergeFlexEffect(ZaVertexFlexEffect *effect);
  /// As mergeFlexEffect, with the first flex2 effect of the same body id.
  bool mergeFlex2Effect(ZaVertexFlex2Effect *effect);
  /// Takes every flex2 effect naming body \p bodyId out, one after the
  /// other as removeEffect does (the last effect moving into each freed
  /// place), and deletes it.
  void removeFlex2EffectsFor(int bodyId);
  /// Every flex2 effect naming body \p from names \p to instead.
  void replaceFlex2BodyId(int from, int to);
  /// Scales the flex2 weights to sum 1 when their sum exceeds 1.
  void normalizeFlex2Weights();
  /// False when two flex2 effects name the same body.
  bool hasDistinctFlex2Bodies() const;
  /// Appends to \p ids every flex2 body id not yet in it, in effect order.
  void collectFlex2BodyIds(ZtList<int> &ids) const;

  /// The vertex record of the version-1 model file: x, y, z, then the
  /// effects by file id up to -1. Flex and flex2 effects are merged into
  /// those already read; \p merged, when given, counts the merges.
  void read(std::istream &is, int *merged = nullptr);
  void write(std::ostream &os) const;
};

namespace za {

/// ZaVertex::replaceFlex2BodyId(\p from, \p to) on every vertex.
void replaceFlex2BodyIds(ZtArray<ZaVertex> &vertices, int from, int to);

} // namespace za

/// The unit normal of the loop of \p vertices by Newell's method; (0, 0, 0)
/// for an empty or degenerate loop.
ZtPoint polygonNormal(const ZtArray<ZaVertex> &vertices);

#endif // LW_MODEL_ZAVERTEX_H
