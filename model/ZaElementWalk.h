//===- model/ZaElementWalk.h - The walk over elements -----------*- C++ -*-===//
//
// The one walk over the elements that hang on a body, or on the whole
// model. It visits the kinds in one fixed order: bones, polygons, textured
// polygons, flexible polygons, triangle meshes, textured triangle meshes;
// each kind in array order, skipping null entries. A body's arrays are read
// up to their used counts, the model's arrays whole. The caller selects the
// kinds (za::Bones | za::Polygons ..., or za::VertexElements) and passes a
// visitor that takes each selected kind by reference: a generic lambda, a
// za::Overloaded set of lambdas, or an overloaded function object. An
// element is handed over as its own kind, so a visitor that takes a
// ZaPolygon & also takes a textured polygon, unless it has an overload of
// its own for it (a generic lambda in an Overloaded set is one: it takes
// every kind without an exact overload, textured kinds included).
//
// Every order that a file or a vertex set keeps (the corners of a body's
// vertex set, the material groups of an export) comes from this walk.
//
// Cost: one pass over the selected arrays, nothing allocated.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAELEMENTWALK_H
#define LW_MODEL_ZAELEMENTWALK_H

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "toolkit/containers/ZtArray.h"

namespace za {

/// The kinds of element a walk visits, or-ed together.
enum ElementKinds : unsigned {
  Bones = 1u << 0,
  Polygons = 1u << 1,
  TexturedPolygons = 1u << 2,
  FlexiblePolygons = 1u << 3,
  TMeshes = 1u << 4,
  TexturedTMeshes = 1u << 5,
  /// The kinds whose vertices make a body's geometry and its vertex set.
  VertexElements = Polygons | TexturedPolygons | TMeshes | TexturedTMeshes,
  AllElements = Bones | VertexElements | FlexiblePolygons,
};

/// A visitor made of lambdas, one per kind it takes:
///   za::Overloaded{[](ZaBone &b) {...}, [](ZaPolygon &p) {...}}
template <typename... Fs> struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <typename... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

/// Calls \p visit on every non-null element of the first \p used entries of
/// \p elements (no more than it holds).
template <typename T, typename Visit>
void forEachElement(const ZtArray<T *> &elements, int used, Visit &&visit) {
  for (int i = 0; i < used && i < elements.count(); ++i)
    if (T *element = elements[i])
      visit(*element);
}

/// The walk over the elements of \p body of the kinds \p Kinds.
template <unsigned Kinds = AllElements, typename Visit>
void forEachElement(const ZaBody &body, Visit &&visit) {
  if constexpr ((Kinds & Bones) != 0)
    forEachElement(body.bones, body.bonesUsed, visit);
  if constexpr ((Kinds & Polygons) != 0)
    forEachElement(body.polygons, body.polygonsUsed, visit);
  if constexpr ((Kinds & TexturedPolygons) != 0)
    forEachElement(body.texturedPolygons, body.texturedPolygonsUsed, visit);
  if constexpr ((Kinds & FlexiblePolygons) != 0)
    forEachElement(body.flexiblePolygons, body.flexiblePolygonsUsed, visit);
  if constexpr ((Kinds & TMeshes) != 0)
    forEachElement(body.tMeshes, body.tMeshesUsed, visit);
  if constexpr ((Kinds & TexturedTMeshes) != 0)
    forEachElement(body.texturedTMeshes, body.texturedTMeshesUsed, visit);
}

/// The walk over the model's element arrays of the kinds \p Kinds.
template <unsigned Kinds = AllElements, typename Visit>
void forEachElement(const ZaModel &model, Visit &&visit) {
  auto all = [&visit](const auto &elements) {
    forEachElement(elements, elements.count(), visit);
  };
  if constexpr ((Kinds & Bones) != 0)
    all(model.bones);
  if constexpr ((Kinds & Polygons) != 0)
    all(model.polygons);
  if constexpr ((Kinds & TexturedPolygons) != 0)
    all(model.texturedPolygons);
  if constexpr ((Kinds & FlexiblePolygons) != 0)
    all(model.flexiblePolygons);
  if constexpr ((Kinds & TMeshes) != 0)
    all(model.tMeshes);
  if constexpr ((Kinds & TexturedTMeshes) != 0)
    all(model.texturedTMeshes);
}

} // namespace za

#endif // LW_MODEL_ZAELEMENTWALK_H
