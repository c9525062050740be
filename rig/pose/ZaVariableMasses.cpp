//===- rig/pose/ZaVariableMasses.cpp - Per-variable masses ----------------===//

#include "rig/pose/ZaPoseVertices.h"

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaModel.h"
#include "rig/mapping/ZaIdTable.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/transform/ZaArrayAppend.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace {

/// A box that takes in points or other boxes; empty until it has.
struct Box {
  float minX = FLT_MAX, maxX = -FLT_MAX;
  float minY = FLT_MAX, maxY = -FLT_MAX;
  float minZ = FLT_MAX, maxZ = -FLT_MAX;

  void take(const Box &other) {
    minX = other.minX < minX ? other.minX : minX;
    maxX = other.maxX > maxX ? other.maxX : maxX;
    minY = other.minY < minY ? other.minY : minY;
    maxY = other.maxY > maxY ? other.maxY : maxY;
    minZ = other.minZ < minZ ? other.minZ : minZ;
    maxZ = other.maxZ > maxZ ? other.maxZ : maxZ;
  }
  float volume() const {
    return (maxZ - minZ) * ((maxY - minY) * (maxX - minX));
  }
};

/// Hands each vertex on to a read-only visitor and counts them.
class CountingVisitor : public ZaVertexVisitor {
public:
  explicit CountingVisitor(ZaConstVertexVisitor &wrapped)
      : wrapped_(&wrapped) {}
  void visit(ZaVertex &vertex) override {
    ++visited;
    wrapped_->visit(vertex);
  }

  long long visited = 0;

private:
  ZaConstVertexVisitor *wrapped_;
};

/// The box of the body's vertices, in body coordinates; false when the walk
/// visits none.
bool vertexBox(Box &box, ZaModel &model, const zatool::BodyElements &elements,
               const ZaBody &body) {
  BoundingBoxVisitor grow(box.minX, box.maxX, box.minY, box.maxY, box.minZ,
                          box.maxZ);
  CountingVisitor counting(grow);
  visitBodyVertices(model, elements, body, counting);
  return counting.visited > 0;
}

/// The union of the boxes around the body's bone tubes; false without a
/// bone.
bool boneBox(Box &box, const ZaBody &body) {
  bool any = false;
  for (int b = 0; b < body.bonesUsed && b < body.bones.count(); ++b) {
    const ZaBone *bone = body.bones[b];
    Box tube;
    if (bone &&
        ZaBone::tubeBounds(*bone, &tube.minX, &tube.maxX, &tube.minY,
                           &tube.maxY, &tube.minZ, &tube.maxZ, 0.15f, 4)) {
      box.take(tube);
      any = true;
    }
  }
  return any;
}

/// The body's own mass: the volume of its vertices' box, else of its bone
/// tubes' box, else 1.
float bodyMass(ZaModel &model, const zatool::BodyElements &elements,
               const ZaBody &body) {
  Box box;
  if (body.hasGeometry() && vertexBox(box, model, elements, body))
    return box.volume();
  if (boneBox(box, body))
    return box.volume();
  return 1.0f;
}

/// The position + 1 of the first entry of each body id (0: none).
zarig::IdTable<int> firstEntries(const ZtArray<ZaBodyMass> &masses) {
  zarig::IdTable<int> first;
  for (int e = masses.count() - 1; e >= 0; --e)
    first.set(masses[e].bodyId, e + 1);
  return first;
}

} // namespace

bool variableMasses(const ZaModel &model, ZtArray<float> &out,
                    const ZaUnlockedMapping &mapping) {
  if (model.bodies.count() == 0 || !model.bodies[0]) {
    ztError("Unable to compute the variable masses, the model has no root "
            "body.");
    return false;
  }
  // The walk over the vertices only reads them; it takes the model as
  // changeable because other visitors change them.
  ZaModel &walked = const_cast<ZaModel &>(model);
  const zatool::BodyElements elements(model);
  ZtDArray<ZaBodyMass> masses;
  for (int slot = 1; slot < model.bodies.count(); ++slot)
    if (const ZaBody *body = model.bodies[slot])
      zarig::append(masses,
                    ZaBodyMass{body->id(), bodyMass(walked, elements, *body)});
  accumulateSubtreeMasses(masses, *model.bodies[0]);
  spreadMassesOverVariables(out, masses, mapping);
  return true;
}

float accumulateSubtreeMasses(ZtArray<ZaBodyMass> &masses,
                              const ZaGenericBody &body) {
  const zarig::IdTable<int> first = firstEntries(masses);
  // Post-order with an explicit stack: a body's total is the sum of its
  // children's results in child order, then its own entry grows by it.
  struct Step {
    const ZaGenericBody *body;
    int nextChild;
    float total;
  };
  std::unordered_set<const ZaGenericBody *> seen{&body};
  std::vector<Step> stack(1, Step{&body, 0, 0.0f});
  float result = 0.0f;
  while (!stack.empty()) {
    Step &top = stack.back();
    if (top.nextChild < top.body->childCount()) {
      const ZaGenericBody *child = top.body->child(top.nextChild++);
      if (child && seen.insert(child).second)
        stack.push_back(Step{child, 0, 0.0f});
      continue;
    }
    float total = top.total;
    const int id = top.body->id();
    if (id != 0)
      if (const int entry = first.find(id)) {
        ZaBodyMass &m = masses[entry - 1];
        m.mass = total + m.mass;
        total = m.mass;
      }
    stack.pop_back();
    if (stack.empty())
      result = total;
    else
      stack.back().total = total + stack.back().total;
  }
  return result;
}

void spreadMassesOverVariables(ZtArray<float> &out,
                               const ZtArray<ZaBodyMass> &masses,
                               const ZaUnlockedMapping &mapping) {
  const int kept = out.count();
  out.resize(mapping.numSysVars > 0 ? mapping.numSysVars : 0);
  for (int k = kept; k < out.count(); ++k)
    out[k] = 0.0f;
  const zarig::IdTable<int> first = firstEntries(masses);
  auto within = [&out](int v) { return v >= 1 && v <= out.count(); };
  zt::forEachIn(mapping.bodyMaps, [&](const ZaUnlockedBodyMap *bodyMap) {
    if (!bodyMap)
      return;
    const int entry = first.find(bodyMap->bodyId);
    const float m = entry ? masses[entry - 1].mass : 0.0f;
    zt::forEachIn(bodyMap->transforms, [&](const ZaUnlockedTransform *t) {
      if (const ZaSysVarComb *comb = t->sysVarComb()) {
        for (int i = 0; i < comb->termCount(); ++i) {
          const int v = comb->sysVarIds[i];
          if (within(v))
            out[v - 1] =
                float(double(out[v - 1]) +
                      std::fabs(double(comb->coefficients[i])) * double(m));
        }
        return;
      }
      const int v = t->simpleSysVarId();
      if (within(v))
        out[v - 1] = out[v - 1] + m;
    });
  });
}
