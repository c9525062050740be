//===- description/ZaMDExportBodies.cpp - BODY and MATERIAL records -------===//
//
// The export of the body tree and the materials of a graphic model. Body
// names are written with every blank turned into "_"; the rotation of each
// body is taken apart into Euler angles in the order Z, Y, X.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDExportNames.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaGenericBody.h"
#include "model/ZaMatAttr.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "toolkit/math/ZtEuler.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace zamd {

// A null name or one without a blank comes back unchanged; "left arm" becomes "left_arm". Names
// and parent names must both pass through here, or a child would no longer name its parent's
// record.
ZtStr exportedBodyName(const ZtStr &name) {
  if (name.isNull() || !name.find(" "))
    return name;
  ZtStr written = name;
  written.replaceAll(" ", "_");
  return written;
}

} // namespace zamd

void ZaMDModel::addBodies(const ZaModel &model) {
  for (int i = 0; i < model.bodies.count(); ++i) {
    const ZaBody *body = model.bodies[i];
    // The body with id 0 is the root and gets no record. Only its direct children start a tree
    // here; deeper bodies are reached through their parents, so taking them here as well would
    // write them twice.
    if (body && body->id() != 0 && body->parentId() == 0)
      addBodyTree(*body);
  }
}

void ZaMDModel::addBodyTree(const ZaGenericBody &top) {
  // Depth first in child order, with an explicit stack: a chain of bodies
  // may be as deep as the model is large.
  std::vector<std::pair<const ZaGenericBody *, int>> stack;
  // Guards against a body that is met again, through a second parent or a cycle. Without it such a
  // body would get several records, or the loop would never end.
  std::unordered_set<const ZaGenericBody *> seen;
  addBody(top);
  seen.insert(&top);
  stack.emplace_back(&top, 0);
  // Each stack entry is a body and the number of its next child. If A has the children B and C,
  // and B has the child D, the records come out as A, B, D, C, so a parent always precedes its
  // children.
  while (!stack.empty()) {
    // These are references into the stack's top entry, so next++ below is remembered for the next
    // round. Both emplace_back and pop_back invalidate them, which is why neither is used after
    // those calls.
    auto &[body, next] = stack.back();
    if (next >= body->childCount()) {
      stack.pop_back();
      continue;
    }
    const ZaGenericBody *child = body->child(next++);
    // The child number has already moved on, so skipping a null or known child cannot stall the
    // loop.
    if (!child || !seen.insert(child).second)
      continue;
    addBody(*child);
    stack.emplace_back(child, 0);
  }
}

void ZaMDModel::addBody(const ZaGenericBody &body) {
  ZaMDBody *record = new ZaMDBody;
  record->name = zamd::exportedBodyName(body.name());
  record->id = body.id();
  ZtCoordSystem transform;
  body.getTransform(transform);
  transform.getTranslation(record->coordSystem.translation);
  ZtMatrix3 rotation;
  transform.getRotation(rotation);
  // The angles describe the rotation only together with this order, so the same zyx is passed to
  // matrixToEuler and stored in the record, from where the writer takes its axis letters.
  const ZtRotationOrder zyx = {3, 2, 1};
  float angles[3] = {0.0f, 0.0f, 0.0f};
  matrixToEuler(angles, zyx, rotation);
  record->coordSystem.rotation = ZtPoint(angles[0], angles[1], angles[2]);
  for (int k = 0; k < 3; ++k)
    record->coordSystem.rotationOrder[k] = zyx[k];
  // A parent id of 0 is decided by the id alone, without asking for the parent body. If the id is
  // not 0 but there is no parent object, parentName stays as the new record had it.
  if (body.parentId() == 0)
    record->parentName = zamd::kGlobal;
  else if (body.parent())
    record->parentName = zamd::exportedBodyName(body.parent()->name());
  bodies.append(record);
}

void ZaMDModel::addMaterials(const ZaModel &model) {
  zamd::forEachMaterial(model, [this](const ZaMaterial &m) { addMaterial(m); });
}

// Does not look for an existing record of the same name; addBodyFromModel asks findMaterial before
// it calls this.
void ZaMDModel::addMaterial(const ZaMaterial &material) {
  ZaMDMaterial *record = new ZaMDMaterial;
  record->assign(material);
  materials.append(record);
}

void ZaMDMaterial::assign(const ZaMaterial &material) {
  name = material.name;
  zt::forEachIn(material.attributes, [this](const Za_MatAttr *attribute) {
    if (!attribute)
      return;
    int kind = attribute->kind();
    // The kind doubles as the index into colours, so the four colour kinds must stay numbered 0 to
    // 3 in the order of that array. The range test also makes sure that the cast to a colour
    // attribute is made for these kinds only.
    if (kind >= Za_MatAttr::Emission && kind <= Za_MatAttr::Specular) {
      const ZtFColor &c = static_cast<const Za_MatRGBAttr &>(*attribute);
      ZtOptional<ZtFColor> *colours[4] = {&emission, &ambient, &diffuse,
                                          &specular};
      colours[kind]->set(ZtFColor(c.red, c.green, c.blue));
    } else if (kind == Za_MatAttr::Shininess || kind == Za_MatAttr::Alpha) {
      float value = static_cast<const Za_MatFAttr &>(*attribute).value;
      (kind == Za_MatAttr::Shininess ? shininess : alpha).set(value);
    }
  });
  textures.setSize(0);
  textures.resize(material.textures.count());
  for (int i = 0; i < material.textures.count(); ++i) {
    textures[i].name = material.textures[i].fileName;
    textures[i].type = material.textures[i].type;
    textures[i].unit = -1;
  }
}
