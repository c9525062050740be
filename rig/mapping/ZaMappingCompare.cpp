//===- rig/mapping/ZaMappingCompare.cpp - Comparing mappings --------------===//
//
// Both comparisons match the body maps of one mapping with those of the
// other by body id, whatever their order. The other mapping's body maps
// are grouped by body id once (an id table of chains in list order),
// so that the comparison costs time linear in the body maps.
//
//===----------------------------------------------------------------------===//

#include "rig/mapping/ZaUnlockedMapping.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/text/ZtStatus.h"

#include <string>
#include <vector>

namespace {

/// The body maps of a mapping grouped by body id, each with a mark.
class BodyMapGroups {
public:
  explicit BodyMapGroups(const ZaBodyMapList &bodyMaps) {
    zt::forEachIn(bodyMaps, [&](const ZaUnlockedBodyMap *m) {
      const int i = int(maps_.size());
      maps_.push_back(m);
      next_.push_back(-1);
      marked_.push_back(false);
      const int known = groupOf_.find(m->bodyId);
      if (known == 0) {
        groups_.push_back(Group{i, i, false});
        groupOf_.set(m->bodyId, int(groups_.size()));
      } else {
        Group &group = groups_[size_t(known - 1)];
        next_[size_t(group.last)] = i;
        group.last = i;
      }
    });
  }

  /// Compares x with every body map of its body id, in list order, and
  /// marks them when all are equal; false at the first that differs, or
  /// when the id has none (then *missing is set).
  bool matchAll(const ZaUnlockedBodyMap &x, bool *missing) {
    *missing = false;
    const int known = groupOf_.find(x.bodyId);
    if (known == 0) {
      *missing = true;
      return false;
    }
    Group &group = groups_[size_t(known - 1)];
    // Once a group matched one body map, another equals them all exactly
    // when it equals the first (body maps with a NaN never match).
    if (group.matched)
      return x == *maps_[size_t(group.first)];
    for (int i = group.first; i >= 0; i = next_[size_t(i)])
      if (!(x == *maps_[size_t(i)]))
        return false;
    for (int i = group.first; i >= 0; i = next_[size_t(i)])
      marked_[size_t(i)] = true;
    group.matched = true;
    return true;
  }

  /// The first body map never marked, in list order, or null.
  const ZaUnlockedBodyMap *firstUnmarked() const {
    for (size_t i = 0; i < maps_.size(); ++i)
      if (!marked_[i])
        return maps_[i];
    return nullptr;
  }

private:
  struct Group {
    int first;
    int last;
    bool matched;
  };

  std::vector<const ZaUnlockedBodyMap *> maps_;
  std::vector<int> next_;
  std::vector<bool> marked_;
  std::vector<Group> groups_;
  /// The group of each body id, counted from 1.
  zarig::IdTable<int> groupOf_;
};

template <typename T, typename Same>
bool sameLists(const ZtList<T> &a, const ZtList<T> &b, Same same) {
  if (a.count() != b.count())
    return false;
  const ZtDLListNode *node = b.firstNode();
  return zt::forEachWhile(a, [&](const T &x) {
    while (node->deleted)
      node = node->next;
    const T &y = *static_cast<const T *>(node->data);
    node = node->next;
    return same(x, y);
  });
}

using Mapping = ZaUnlockedMapping;

bool sameGroup(const Mapping::SliderGroup &x, const Mapping::SliderGroup &y) {
  if (x.name != y.name || x.sliders.count() != y.sliders.count())
    return false;
  for (int i = 0; i < x.sliders.count(); ++i)
    if (x.sliders[i].name != y.sliders[i].name ||
        x.sliders[i].sysVarId != y.sliders[i].sysVarId)
      return false;
  return true;
}

/// Pushes the text followed by the body's name in quotes, or, without a
/// model body of that id, by "with id of" and the id.
void pushBodyError(const ZaModel *model, int bodyId, const char *text) {
  const ZaBody *body = nullptr;
  if (model && bodyId >= 0 && bodyId < model->bodies.count())
    body = model->bodies[bodyId];
  if (body)
    ztError(ZtStr(text) + "\"" + body->name() + "\".");
  else
    ztError(ZtStr(text) + "with id of " + std::to_string(bodyId).c_str() + ".");
}

} // namespace

bool ZaUnlockedMapping::operator==(const ZaUnlockedMapping &other) const {
  if (bodyMaps.count() != other.bodyMaps.count())
    return false;
  BodyMapGroups groups(other.bodyMaps);
  bool missing = false;
  const bool matched =
      zt::forEachWhile(bodyMaps, [&](const ZaUnlockedBodyMap *x) {
        return groups.matchAll(*x, &missing);
      });
  if (!matched || groups.firstUnmarked())
    return false;
  return sameLists(sliderGroups, other.sliderGroups, sameGroup) &&
         sameLists(textureIndexMaps, other.textureIndexMaps,
                   [](const TextureIndexMap &x, const TextureIndexMap &y) {
                     return x.materialId == y.materialId &&
                            x.sysVarId == y.sysVarId;
                   }) &&
         sameLists(includes, other.includes,
                   [](const Include *x, const Include *y) {
                     if (!x || !y)
                       return x == y;
                     return x->fileName == y->fileName &&
                            x->bodyIdOffset == y->bodyIdOffset &&
                            x->sysVarIdOffset == y->sysVarIdOffset;
                   });
}

bool ZaUnlockedMapping::transformsMatch(const ZaUnlockedMapping &source,
                                        const ZaModel *model) const {
  BodyMapGroups groups(source.bodyMaps);
  const bool matched =
      zt::forEachWhile(bodyMaps, [&](const ZaUnlockedBodyMap *x) {
        bool missing = false;
        if (groups.matchAll(*x, &missing) || missing)
          return true;
        pushBodyError(model, x->bodyId,
                      "The transformations do not match for body ");
        return false;
      });
  if (!matched)
    return false;
  if (const ZaUnlockedBodyMap *extra = groups.firstUnmarked()) {
    pushBodyError(model, extra->bodyId,
                  "The source model has extra transformations for body ");
    return false;
  }
  return true;
}
