//===- description/ZaMDParse.cpp - The top level of a description ---------===//
//
//   description := header item* ( END ... )?
//   item        := COMMENT ... | BODIES: EXTERNAL | MATERIALS: EXTERNAL
//                | COMBINE_VERTEX_NORMALS: boolean | UNITS { ... }
//                | BODY { ... } | SLIDER_GROUP { ... } | MATERIAL { ... }
//                | VERTICES { ... } | GEOMETRY { ... } | INCLUDE { ... }
//
// Each section becomes one record, tested as it is stored; after the last
// item the checks run and, when asked, the INCLUDE sections are resolved.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDModel.h"

#include "description/ZaMDBodyIds.h"
#include "description/ZaMDChecks.h"
#include "description/ZaMDImport.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "description/ZaMDSliderGroup.h"
#include "description/ZaMDVertexSetIndex.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStrHash.h"

#include <optional>
#include <set>

using namespace zamd;

namespace {

/// How many top-level items pass between two polls of the cancel hook.
constexpr int kCancelPollInterval = 40;

class ZaMDParser {
public:
  ZaMDParser(ZaMDModel &description, const ZtStr &baseDirectory)
      : md(description), base(baseDirectory),
        fresh(description.bodies.count() == 0) {}

  /// Reads the items, runs the checks and, when asked, resolves the INCLUDE
  /// sections; true when the checks ran and passed.
  bool parse(std::istream &in, bool resolve);

  /// The index of the description's vertex sets that the checks used. Null
  /// before the checks and when resolving INCLUDE sections made the
  /// description anew.
  const ZaMDVertexSetIndex *vertexSets() const {
    return vertexSets_ && !resolved ? &*vertexSets_ : nullptr;
  }

private:
  enum class Step { Next, End, Fail };

  /// Reads the items; true when the input or an END item ended them, false
  /// when an item failed (its messages stand).
  bool readItems(std::istream &in);

  Step handle(const ZtTaggedItem &item);
  bool readFlag(const ZtTaggedItem &item, bool &flag, const char *failure);
  bool storeBody(const ZtTaggedItem &item);
  bool storeSliderGroup(const ZtTaggedItem &item);
  bool storeMaterial(const ZtTaggedItem &item);
  bool storeVertices(const ZtTaggedItem &item);
  bool storeGeometry(const ZtTaggedItem &item);
  bool storeInclude(const ZtTaggedItem &item);

  ZaMDModel &md;
  const ZtStr &base;
  /// The description held no BODY record before.
  bool fresh;
  bool resolved = false;
  int itemCount = 0;
  bool afterInclude = false;
  /// The names of the BODY records, which the checks use again.
  zt::StrTextSet bodyNames;
  std::set<ZtStr> materialNames;
  ZaMDBodyIds bodyIds;
  std::optional<ZaMDVertexSetIndex> vertexSets_;
};

bool ZaMDParser::parse(std::istream &in, bool resolve) {
  if (!readItems(in))
    return false;
  // Made in one go, the index's entries lie together in memory.
  vertexSets_.emplace(md.vertexSets);
  const bool geometriesOk =
      fresh ? zamd::checkGeometries(md, bodyNames, *vertexSets_)
            : checkGeometries(md);
  if (!geometriesOk || !zamd::checkAllEffectIndices(md) ||
      !checkBlendSliders(md))
    return false;
  if (resolve && md.includes.count() != 0) {
    resolved = true;
    md.resolveIncludes();
  }
  return true;
}

bool ZaMDParser::readItems(std::istream &in) {
  bool ended = false;
  const bool read = zt::forEachItem(in, [&](const ZtTaggedItem &item) {
    const bool includeBefore = afterInclude;
    const Step step = handle(item);
    if (step != Step::Next) {
      ended = step == Step::End;
      return false;
    }
    if (++itemCount % kCancelPollInterval == 0 && ztCheckCancel())
      return false;
    if (includeBefore && !item.is(kComment) && !item.is(kInclude)) {
      ztError(item.key + " cannot occur after an INCLUDE section.");
      return false;
    }
    return true;
  });
  return read || ended;
}

ZaMDParser::Step ZaMDParser::handle(const ZtTaggedItem &item) {
  bool ok = true;
  if (item.is(kComment))
    ok = true;
  else if (item.is(kBodies))
    ok = readFlag(item, md.bodiesExternal, "Invalid value for BODIES section.");
  else if (item.is(kMaterials))
    ok = readFlag(item, md.materialsExternal,
                  "Invalid value for MATERIALS section.");
  else if (item.is(kCombineVertexNormals)) {
    ZtStr text = item.value;
    int value = 0;
    ok = text.readBool(&value);
    if (ok)
      md.combineVertexNormals = value != 0;
    else
      ztError("Invalid value for COMBINE_VERTEX_NORMALS.");
  } else if (item.is(kUnits)) {
    md.readUnits(item.value);
    ok = !ztStatus.hasError();
    if (!ok)
      ztError("Unable to read UNITS section.");
  } else if (item.is(kBody))
    ok = storeBody(item);
  else if (item.is(kSliderGroup))
    ok = storeSliderGroup(item);
  else if (item.is(kMaterial))
    ok = storeMaterial(item);
  else if (item.is(kVertices))
    ok = storeVertices(item);
  else if (item.is(kGeometry))
    ok = storeGeometry(item);
  else if (item.is(kInclude))
    ok = storeInclude(item);
  else if (item.is(kEnd))
    return Step::End;
  else {
    zamd::pushUnrecognizedKey(item.key);
    ok = false;
  }
  return ok ? Step::Next : Step::Fail;
}

/// BODIES and MATERIALS: a simple item whose value is exactly "EXTERNAL".
bool ZaMDParser::readFlag(const ZtTaggedItem &item, bool &flag,
                          const char *failure) {
  if (!item.simple || item.value != kExternal) {
    ztError("%s", failure);
    return false;
  }
  flag = true;
  return true;
}

/// Reads a new record of type T from the item's block with read; a record
/// that leaves an error is deleted after failure(record) pushed its message.
template <typename T, typename Read, typename Failure>
T *readRecord(const ZtTaggedItem &item, Read read, Failure failure) {
  T *record = new T;
  read(*record, item.value);
  if (ztStatus.hasError()) {
    failure(*record);
    delete record;
    return nullptr;
  }
  return record;
}

bool ZaMDParser::storeBody(const ZtTaggedItem &item) {
  ZaMDBody *body = readRecord<ZaMDBody>(
      item, [](ZaMDBody &b, const ZtStr &block) { b.read(block); },
      [](const ZaMDBody &) { ztError("Unable to read BODY section."); });
  if (!body)
    return false;
  int id = 0;
  bool ok = false;
  if (body->parentName.isNull())
    ztError(ZtStr("No parent specified for body ") + body->name + ".");
  else if (body->parentName.compareNoCase(kGlobal) != 0 &&
           bodyNames.count(body->parentName) == 0)
    ztError("Body \"%s\" specifies an undefined parent body \"%s\".",
            body->name.cStr(), body->parentName.cStr());
  else if (bodyNames.count(body->name) != 0)
    ztError("Multiple bodies have name \"%s\".", body->name.cStr());
  else
    ok = bodyIds.assign(*body, id);
  if (!ok) {
    delete body;
    return false;
  }
  bodyNames.insert(body->name);
  md.bodies.append(body);
  return true;
}

bool ZaMDParser::storeSliderGroup(const ZtTaggedItem &item) {
  ZaSliderGroup *group = readRecord<ZaSliderGroup>(
      item, [](ZaSliderGroup &g, const ZtStr &block) { read(g, block); },
      [](const ZaSliderGroup &) {
        ztError("Unable to read SLIDER_GROUP section.");
      });
  if (!group)
    return false;
  md.sliderGroups.append(group);
  return true;
}

bool ZaMDParser::storeMaterial(const ZtTaggedItem &item) {
  ZaMDMaterial *material = readRecord<ZaMDMaterial>(
      item,
      [this](ZaMDMaterial &m, const ZtStr &block) { m.read(block, base); },
      [](const ZaMDMaterial &) {
        ztError("Unable to read MATERIAL section.");
      });
  if (!material)
    return false;
  if (!materialNames.insert(material->name).second) {
    ztError("Multiple materials have name \"%s\".", material->name.cStr());
    delete material;
    return false;
  }
  md.materials.append(material);
  return true;
}

bool ZaMDParser::storeVertices(const ZtTaggedItem &item) {
  ZaMDVertices *set = readRecord<ZaMDVertices>(
      item, [](ZaMDVertices &v, const ZtStr &block) { v.read(block); },
      [](const ZaMDVertices &v) {
        if (v.name.isNull())
          ztError("Unable to read VERTICES section.");
        else
          ztError("Unable to read \"%s\" VERTICES section.", v.name.cStr());
      });
  if (!set)
    return false;
  md.vertexSets.append(set);
  return true;
}

bool ZaMDParser::storeGeometry(const ZtTaggedItem &item) {
  // MATERIALS: EXTERNAL exempts only the GEOMETRY sections read after it.
  const std::set<ZtStr> *names =
      md.materialsExternal ? nullptr : &materialNames;
  ZaMDGeometry *geometry = readRecord<ZaMDGeometry>(
      item,
      [names](ZaMDGeometry &g, const ZtStr &block) { g.read(block, names); },
      [](const ZaMDGeometry &g) {
        if (g.body.isNull())
          ztError("Unable to read GEOMETRY section.");
        else
          ztError("Unable to read GEOMETRY section \"%s\".", g.body.cStr());
      });
  if (!geometry)
    return false;
  md.geometries.append(geometry);
  return true;
}

bool ZaMDParser::storeInclude(const ZtTaggedItem &item) {
  ZaMDInclude *include = readRecord<ZaMDInclude>(
      item, [](ZaMDInclude &i, const ZtStr &block) { i.read(block); },
      [&item](const ZaMDInclude &) {
        ztError(ZtStr("Unable to read ") + item.key + " section.");
      });
  if (!include)
    return false;
  md.includes.append(include);
  afterInclude = true;
  return true;
}

} // namespace

void ZaMDModel::parse(std::istream &in, const ZtStr &baseDirectory,
                      bool resolve) {
  ZaMDParser parser(*this, baseDirectory);
  parser.parse(in, resolve);
}

bool zamd::readIntoModel(std::istream &in, const ZtStr &baseDirectory,
                         ZaModel &model) {
  ZaMDModel description;
  ZaMDParser parser(description, baseDirectory);
  const bool checked = parser.parse(in, true);
  if (ztStatus.hasError())
    return false;
  const ZaMDVertexSetIndex *sets = parser.vertexSets();
  if (checked && sets)
    zamd::buildCheckedModel(description, model, *sets);
  else
    description.toModel(model);
  return true;
}
