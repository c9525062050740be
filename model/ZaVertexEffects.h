//===- model/ZaVertexEffects.h - A vertex's array of effects ----*- C++ -*-===//
//
// ZaVertexEffects holds a vertex's effects in the order they were added.
// Copying the array clones every effect; destroying it deletes none: the
// vertex that owns the effects deletes them (deleteAll).
//
// Cost: most vertices carry one or two effects, so the array keeps room for
// two pointers inside itself and takes a heap block only beyond them. It
// moves by copying those pointers, never the effects themselves.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAVERTEXEFFECTS_H
#define LW_MODEL_ZAVERTEXEFFECTS_H

#include "model/ZaVertexEffect.h"
#include "toolkit/containers/ZtArray.h"

class ZaVertex;

class ZaVertexEffects : public ZtDArray<Za_VertexEffect *> {
public:
  ZaVertexEffects() = default;
  /// Holds a clone of every effect of \p other, in order.
  ZaVertexEffects(const ZaVertexEffects &other);
  /// Takes over the effects of \p other, which is left empty.
  ZaVertexEffects(ZaVertexEffects &&other) noexcept;
  /// Deletes every effect held, then holds a clone of every effect of
  /// \p other, in order; assigning the array to itself changes nothing.
  ZaVertexEffects &operator=(const ZaVertexEffects &other);
  /// Deletes every effect held, then takes over those of \p other.
  ZaVertexEffects &operator=(ZaVertexEffects &&other) noexcept;
  /// Deletes nothing: the owner has called deleteAll.
  ~ZaVertexEffects() override;

  /// Deletes every effect (null entries skipped) and empties the array.
  void deleteAll();
  /// Appends \p effect; the array's owner owns it from then on.
  void add(Za_VertexEffect *effect);
  /// Takes \p effect out, the last entry moving into its place; returns
  /// false when it is not held. The effect is not deleted.
  bool remove(Za_VertexEffect *effect);

  /// Appends to \p vertex's effects a new flex effect of \p weight when
  /// \p targetBodyId is \p parentId (the id of the parent of the vertex's
  /// body), else a new flex2 effect of \p weight toward \p targetBodyId.
  static void addFlex(ZaVertex &vertex, int targetBodyId, int parentId,
                      float weight);

private:
  static constexpr int kInlineEffects = 2;

  /// The count becomes \p n, in the inline room when the array is empty
  /// and \p n fits it.
  void setCount(int n);
  /// For an empty array: the effects of \p other, which is left empty.
  void takeOver(ZaVertexEffects &other);

  Za_VertexEffect *inline_[kInlineEffects];
};

#endif // LW_MODEL_ZAVERTEXEFFECTS_H
