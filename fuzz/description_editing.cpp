// Runs sequences of description editing operations on fuzzed descriptions,
// then the writer. The input's first line holds the operations, one byte
// each followed by the bytes that pick their names; the rest is read as a
// model description (INCLUDE sections stored, not resolved). The names come
// from the description itself and from a pool of odd ones: null, empty,
// shorter than the "_vertices" suffix, the suffix alone, names that end in
// it, "GLOBAL", names with blanks and a long one. Every edit must leave a
// description that writes without a crash, and a copy of it must write the
// same text.

#include "FuzzSupport.h"

#include "description/ZaMDEditing.h"
#include "description/ZaMDModel.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMaxOperations = 64;

/// The names operations pick from.
std::vector<ZtStr> namePool(const ZaMDModel &d) {
  std::vector<ZtStr> pool = {
      ZtStr(),       ZtStr(""),           ZtStr("GLOBAL"),
      ZtStr("a"),    ZtStr("abcdefgh"),   ZtStr("_vertices"),
      ZtStr("a b"),  ZtStr("x_vertices"), ZtStr(std::string(300, 'n').c_str()),
      ZtStr("%s%n"),
  };
  auto collect = [&pool](const ZtDoubleLinkedList &list, auto field) {
    for (const ZtDLListNode *n = list.head(); n && pool.size() < 64;
         n = n->next)
      if (!n->deleted)
        pool.push_back(field(n->data));
  };
  using Body = ZaMDBody *;
  collect(d.bodies, [](void *p) { return (*static_cast<Body *>(p))->name; });
  collect(d.bodies,
          [](void *p) { return (*static_cast<Body *>(p))->parentName; });
  collect(d.materials,
          [](void *p) { return (*static_cast<ZaMDMaterial **>(p))->name; });
  collect(d.vertexSets,
          [](void *p) { return (*static_cast<ZaMDVertices **>(p))->name; });
  collect(d.geometries,
          [](void *p) { return (*static_cast<ZaMDGeometry **>(p))->body; });
  return pool;
}

/// The operation bytes and the names they pick.
class Script {
public:
  Script(const std::string &ops, std::vector<ZtStr> pool)
      : ops_(ops), pool_(std::move(pool)) {}

  bool done() const { return at_ >= ops_.size(); }
  unsigned char next() {
    return done() ? 0 : static_cast<unsigned char>(ops_[at_++]);
  }
  ZtStr name() { return pool_[next() % pool_.size()]; }
  /// The name as a C string, null for the null name.
  const char *cName(ZtStr &keep) {
    keep = name();
    return keep.isNull() ? nullptr : keep.cStr();
  }

private:
  std::string ops_;
  std::size_t at_ = 0;
  std::vector<ZtStr> pool_;
};

/// The record at position i of the list (modulo its count), or null.
template <typename T> T *pick(const ZtList<T *> &list, unsigned char i) {
  if (list.count() == 0)
    return nullptr;
  return *static_cast<T **>(list.nodeAt(i % list.count())->data);
}

void forEachGeometry(ZaMDModel &d, void (*fn)(ZaMDGeometry &)) {
  for (ZtListIter<ZaMDGeometry *> it(d.geometries); !it.atEnd(); it.next())
    if (*it.data())
      fn(**it.data());
}

void run(ZaMDModel &d, Script &s) {
  ZtStr keepA, keepB;
  switch (s.next() % 16) {
  case 0: {
    zamd::NameMap map;
    map[s.name()] = s.name();
    map[s.name()] = s.name();
    d.renameBodies(map);
    break;
  }
  case 1: {
    const char *from = s.cName(keepA);
    d.renameMaterial(from, s.cName(keepB));
    break;
  }
  case 2:
    forEachGeometry(d, [](ZaMDGeometry &g) { g.dropTextures(); });
    break;
  case 3:
    d.removeUnusedMaterials();
    break;
  case 4:
    d.removeVertices(s.name());
    break;
  case 5:
    d.removeGeometry(s.name());
    break;
  case 6:
    d.clearGeometry();
    break;
  case 7:
    d.clearIncludes();
    break;
  case 8:
    if (ZaMDVertices *v = pick(d.vertexSets, s.next()))
      v->clearEffects();
    break;
  case 9: {
    ZtArray<ZaSliderGroup> groups;
    for (ZtListIter<ZaSliderGroup *> it(d.sliderGroups); !it.atEnd(); it.next())
      if (*it.data() && s.next() % 2) {
        groups.resize(groups.count() + 1);
        groups[groups.count() - 1] = **it.data();
      }
    d.setSliderGroups(groups);
    break;
  }
  case 10: {
    ZaMDBody body;
    if (ZaMDBody *b = pick(d.bodies, s.next()))
      body = *b;
    body.name = s.name();
    body.parentName = s.name();
    d.addBodyCopy(body);
    break;
  }
  case 11: {
    ZaMDVertices set;
    if (ZaMDVertices *v = pick(d.vertexSets, s.next()))
      set = *v;
    set.name = s.name();
    if (ZaMDVEffects *e = pick(set.effects, s.next()))
      set.addEffectsCopy(ZaMDVEffects(*e));
    d.addVerticesCopy(set);
    break;
  }
  case 12: {
    ZaMDGeometry geometry;
    if (ZaMDGeometry *g = pick(d.geometries, s.next()))
      geometry = *g;
    geometry.body = s.name();
    geometry.verticesName = s.name();
    if (ZaMDMaterialGroup *group = pick(geometry.materialGroups, s.next()))
      geometry.addMaterialGroupCopy(ZaMDMaterialGroup(*group));
    d.addGeometryCopy(geometry);
    break;
  }
  case 13: {
    ZaMDMaterial material;
    material.name = s.name();
    d.addMaterialCopy(material);
    ZaSliderGroup group;
    group.name = s.name();
    d.addSliderGroupCopy(group);
    ZaMDInclude include;
    include.fileName = s.name();
    d.addIncludeCopy(include);
    break;
  }
  case 14:
    if (ZaMDVertices *v = pick(d.vertexSets, s.next()))
      if (ZaMDVEffects *e = pick(v->effects, s.next())) {
        ZaMDFlexVEffects flex;
        if (ZaMDFlexVEffects *f = pick(e->flex, s.next()))
          flex = *f;
        flex.body = s.name();
        e->addFlexCopy(flex);
        if (ZaMDBlendVEffects *b = pick(e->blend, s.next()))
          e->addBlendCopy(ZaMDBlendVEffects(*b));
      }
    break;
  case 15:
    if (ZaMDVertices *v = pick(d.vertexSets, s.next())) {
      zamd::NameMap map;
      map[s.name()] = s.name();
      v->renameBodies(map);
    }
    if (ZaMDGeometry *g = pick(d.geometries, s.next())) {
      const char *from = s.cName(keepA);
      g->renameMaterial(from, s.cName(keepB));
    }
    break;
  }
}

std::string written(const ZaMDModel &d) {
  ZtOSStream out;
  d.write(out);
  return out.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  const std::size_t lineEnd = bytes.find('\n');
  if (lineEnd == std::string::npos)
    return 0;
  const std::string ops = bytes.substr(0, std::min(lineEnd, kMaxOperations));
  const std::string text = bytes.substr(lineEnd + 1);
  ztStatus.clear();
  ZtISStream in(text.c_str());
  ZaMDModel d;
  d.readStream(in, ZtStr("/base"), false);
  if (ztStatus.hasError()) {
    ztStatus.clear();
    return 0;
  }
  Script script(ops, namePool(d));
  while (!script.done())
    run(d, script);
  const std::string first = written(d);
  const ZaMDModel copy(d);
  if (written(copy) != first)
    lwfuzz::fail("a copy writes another text", first);
  ztStatus.clear();
  return 0;
}
