//===- model/ZaVertexEffects.cpp - A vertex's array of effects ------------===//

#include "model/ZaVertexEffects.h"

#include <utility>

// Keeps a vertex's effect pointers through copying, moving, adding and removing. Copies clone the
// effects, while moves pass on the pointers, by way of takeOver, which needs an empty array. Only
// deleteAll and the assignments that call it delete effects.
ZaVertexEffects::ZaVertexEffects(const ZaVertexEffects &other)
    : ZtDArray<Za_VertexEffect *>() {
  *this = other;
}

ZaVertexEffects::ZaVertexEffects(ZaVertexEffects &&other) noexcept
    : ZtDArray<Za_VertexEffect *>() {
  takeOver(other);
}

ZaVertexEffects &ZaVertexEffects::operator=(const ZaVertexEffects &other) {
  // Without this test deleteAll would destroy the very effects about to be cloned.
  if (this == &other)
    return *this;
  deleteAll();
  setCount(other.count());
  for (int i = 0; i < count(); ++i)
    (*this)[i] = other[i] ? other[i]->clone() : nullptr;
  return *this;
}

ZaVertexEffects &ZaVertexEffects::operator=(ZaVertexEffects &&other) noexcept {
  if (this == &other)
    return *this;
  deleteAll();
  takeOver(other);
  return *this;
}

ZaVertexEffects::~ZaVertexEffects() { clear(); }

void ZaVertexEffects::setCount(int n) {
  setSizeInBuffer(n, inline_, kInlineEffects);
}

void ZaVertexEffects::takeOver(ZaVertexEffects &other) {
  // A heap block can change hands whole, but inline room is part of other itself, so its pointers
  // are copied one by one.
  if (!other.inBuffer()) {
    ZtArray<Za_VertexEffect *>::operator=(std::move(other));
    return;
  }
  setCount(other.count());
  for (int i = 0; i < count(); ++i)
    (*this)[i] = other[i];
  other.clear();
}

void ZaVertexEffects::deleteAll() {
  for (int i = 0; i < count(); ++i)
    delete (*this)[i];
  clear();
}

void ZaVertexEffects::add(Za_VertexEffect *effect) {
  int n = count();
  setCount(n + 1);
  (*this)[n] = effect;
}

bool ZaVertexEffects::remove(Za_VertexEffect *effect) {
  int n = count();
  for (int i = 0; i < n; ++i) {
    if ((*this)[i] != effect)
      continue;
    (*this)[i] = (*this)[n - 1];
    // Removing A from {A, B, C} leaves {C, B}, so order is not kept.
    setSize(n - 1);
    return true;
  }
  return false;
}
