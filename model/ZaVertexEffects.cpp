//===- model/ZaVertexEffects.cpp - A vertex's array of effects ------------===//

#include "model/ZaVertexEffects.h"

ZaVertexEffects::ZaVertexEffects(const ZaVertexEffects &other)
    : ZtDArray<Za_VertexEffect *>() {
  *this = other;
}

ZaVertexEffects &ZaVertexEffects::operator=(const ZaVertexEffects &other) {
  if (this == &other)
    return *this;
  deleteAll();
  setSize(other.count());
  for (int i = 0; i < count(); ++i)
    (*this)[i] = other[i] ? other[i]->clone() : nullptr;
  return *this;
}

ZaVertexEffects &ZaVertexEffects::operator=(ZaVertexEffects &&other) noexcept {
  if (this == &other)
    return *this;
  deleteAll();
  setSize(other.count());
  for (int i = 0; i < count(); ++i)
    (*this)[i] = other[i];
  other.clear();
  return *this;
}

ZaVertexEffects::~ZaVertexEffects() {}

void ZaVertexEffects::deleteAll() {
  for (int i = 0; i < count(); ++i)
    delete (*this)[i];
  clear();
}

void ZaVertexEffects::add(Za_VertexEffect *effect) {
  int n = count();
  setSize(n + 1);
  (*this)[n] = effect;
}

bool ZaVertexEffects::remove(Za_VertexEffect *effect) {
  int n = count();
  for (int i = 0; i < n; ++i) {
    if ((*this)[i] != effect)
      continue;
    (*this)[i] = (*this)[n - 1];
    setSize(n - 1);
    return true;
  }
  return false;
}
