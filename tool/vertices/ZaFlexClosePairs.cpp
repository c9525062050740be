//===- tool/vertices/ZaFlexClosePairs.cpp - Flexing where bodies meet -----===//
//
// The world cell map files every vertex of the subtree, with its body id and
// world position, under the cell of that position. It is one array of
// records sorted by cell, then body id, then filing order: a cell's records
// form one run, split into one list per body. A hash from cell to run finds
// the neighbours of a cell.
//
//===----------------------------------------------------------------------===//

#include "tool/vertices/ZaFlexCells.h"
#include "tool/vertices/ZaFlexVertices.h"

#include "model/ZaBody.h"
#include "model/ZaBodyTree.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "tool/vertices/ZaVertexVisitors.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace {

using zatool::sameCell;

struct CellVertex {
  ZaVertex *vertex;
  int bodyId;
  /// The place in filing order: the order of the body lists' records.
  int order;
  ZtPoint world;
  GridCell cell;
};

bool recordLess(const CellVertex &a, const CellVertex &b) {
  if (!sameCell(a.cell, b.cell))
    return gridCellLess(a.cell, b.cell);
  if (a.bodyId != b.bodyId)
    return a.bodyId < b.bodyId;
  return a.order < b.order;
}

std::uint32_t hashCell(const GridCell &c) {
  std::uint32_t h = std::uint32_t(c.x) * 0x9E3779B1u;
  h = (h ^ (h >> 15)) + std::uint32_t(c.y) * 0x85EBCA77u;
  h = (h ^ (h >> 13)) + std::uint32_t(c.z) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 15);
}

class WorldCellMap {
public:
  std::vector<CellVertex> records;

  /// Sorts the records and indexes their cells.
  void index() {
    std::sort(records.begin(), records.end(), recordLess);
    starts_.clear();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (i == 0 || !sameCell(records[i].cell, records[i - 1].cell))
        starts_.push_back(int(i));
    const std::size_t cells = starts_.size();
    starts_.push_back(int(records.size()));
    std::size_t size = 16;
    while (size < 2 * cells)
      size *= 2;
    table_.assign(size, -1);
    mask_ = std::uint32_t(size - 1);
    for (std::size_t c = 0; c < cells; ++c) {
      std::uint32_t h = hashCell(cell(int(c))) & mask_;
      while (table_[h] >= 0)
        h = (h + 1) & mask_;
      table_[h] = int(c);
    }
  }

  int cellCount() const { return int(starts_.size()) - 1; }
  const GridCell &cell(int c) const {
    return records[std::size_t(starts_[std::size_t(c)])].cell;
  }
  CellVertex *begin(int c) { return records.data() + starts_[std::size_t(c)]; }
  CellVertex *end(int c) {
    return records.data() + starts_[std::size_t(c) + 1];
  }

  /// The run of \p key, or -1 when no record lies in it.
  int find(const GridCell &key) const {
    for (std::uint32_t h = hashCell(key) & mask_;; h = (h + 1) & mask_) {
      int c = table_[h];
      if (c < 0 || sameCell(cell(c), key))
        return c;
    }
  }

private:
  std::vector<int> starts_;
  std::vector<int> table_;
  std::uint32_t mask_ = 0;
};

/// \p root and the bodies below it, depth-first in child order, each once.
std::vector<const ZaGenericBody *> subtree(const ZaGenericBody &root) {
  std::vector<const ZaGenericBody *> order, stack(1, &root);
  std::unordered_set<const ZaGenericBody *> seen;
  while (!stack.empty()) {
    const ZaGenericBody *body = stack.back();
    stack.pop_back();
    if (!seen.insert(body).second)
      continue;
    order.push_back(body);
    for (int i = body->childCount() - 1; i >= 0; --i)
      if (const ZaGenericBody *child = body->child(i))
        stack.push_back(child);
  }
  return order;
}

/// The body's system times each ancestor's, up to and including the body
/// without parent, multiplied from the left one by one.
ZtCoordSystem worldOf(const ZaGenericBody &body) {
  ZtCoordSystem world = coordSystemIdentity, local;
  const ZaGenericBody *node = &body;
  for (int steps = bodyChainLength(node); steps > 0; --steps) {
    node->getTransform(local);
    mulCoordSystem(world, world, local);
    node = node->parent();
  }
  if (node && node->id() == 0) { // the root, which the chain stops before
    node->getTransform(local);
    mulCoordSystem(world, world, local);
  }
  return world;
}

/// Calls \p visit on the vertex arrays of the elements of body \p bodyId,
/// polygons, textured polygons, then both mesh kinds, in array order.
template <typename Visit>
void forEachVertexArray(ZaModel &model, const zatool::BodyElements &elements,
                        int bodyId, Visit visit) {
  auto walk = [&](auto &array, zatool::IdBuckets::Range positions) {
    for (const int *p = positions.first; p != positions.second; ++p)
      visit(array[*p]->vertices);
  };
  walk(model.polygons, elements.polygons.of(bodyId));
  walk(model.texturedPolygons, elements.texturedPolygons.of(bodyId));
  walk(model.tMeshes, elements.tMeshes.of(bodyId));
  walk(model.texturedTMeshes, elements.texturedTMeshes.of(bodyId));
}

/// Files the vertices of the subtree of \p root; false after refusing a
/// vertex whose cell is refused.
bool buildCellMap(WorldCellMap &map, ZaModel &model, const ZaGenericBody &root,
                  float tolerance) {
  const zatool::BodyElements elements(model);
  const std::vector<const ZaGenericBody *> bodies = subtree(root);
  std::size_t count = 0;
  for (const ZaGenericBody *body : bodies)
    forEachVertexArray(model, elements, body->id(),
                       [&](ZtArray<ZaVertex> &v) { count += v.count(); });
  map.records.reserve(count);
  for (const ZaGenericBody *body : bodies) {
    const ZtCoordSystem world = worldOf(*body);
    const int id = body->id();
    bool refused = false;
    forEachVertexArray(model, elements, id, [&](ZtArray<ZaVertex> &vertices) {
      for (ZaVertex &v : vertices) {
        CellVertex r{&v, id, int(map.records.size()), ZtPoint(), GridCell()};
        mulPointCoordSystem(r.world, v, world);
        if (!zatool::checkedCell(r.world, tolerance, r.cell))
          refused = true;
        map.records.push_back(r);
      }
    });
    if (refused) {
      zatool::refuseVertexCell(id);
      return false;
    }
  }
  return true;
}

/// One snapping pass: the number of close pairs found.
long long snap(WorldCellMap &map) {
  static const int offsets[7][3] = {{0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
                                    {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
  long long count = 0;
  for (int c = 0; c < map.cellCount(); ++c) {
    const GridCell here = map.cell(c);
    for (const int *o : offsets) {
      int n = map.find(GridCell{here.x + o[0], here.y + o[1], here.z + o[2]});
      if (n < 0)
        continue;
      for (CellVertex *a = map.begin(c); a != map.end(c); ++a)
        for (CellVertex *b = map.begin(n); b != map.end(n); ++b) {
          float dx = a->world.x - b->world.x, dy = a->world.y - b->world.y,
                dz = a->world.z - b->world.z;
          if (std::sqrt(dx * dx + dy * dy + dz * dz) <= flexTolerance) {
            b->world = a->world;
            ++count;
          }
        }
    }
  }
  return count;
}

/// Files every record again, in the map's order, under the cell of its
/// (snapped) world position.
void refile(WorldCellMap &map, float tolerance) {
  for (std::size_t i = 0; i < map.records.size(); ++i) {
    CellVertex &r = map.records[i];
    r.order = int(i);
    // A snapped position is that of another record, whose cell passed.
    zatool::checkedCell(r.world, tolerance, r.cell);
  }
  map.index();
}

int parentIdOf(const ZaModel &model, int bodyId) {
  const ZaBody *body = model.bodyById(bodyId);
  return body && body->parent() ? body->parent()->id() : -1;
}

/// One body list of a cell.
struct BodyList {
  CellVertex *begin;
  CellVertex *end;
  int bodyId;
};

/// Gives the vertices of each cell where k > 1 bodies meet their shares.
void flexCells(ZaModel &model, WorldCellMap &map,
               const zatool::BodyIdSet &selected) {
  std::vector<BodyList> lists;
  for (int c = 0; c < map.cellCount(); ++c) {
    lists.clear();
    for (CellVertex *r = map.begin(c); r != map.end(c); ++r)
      if (lists.empty() || lists.back().bodyId != r->bodyId)
        lists.push_back(BodyList{r, r + 1, r->bodyId});
      else
        lists.back().end = r + 1;
    if (lists.size() < 2)
      continue;
    const float weight = 1.0f / float(lists.size());
    for (const BodyList &own : lists) {
      const int parentId = parentIdOf(model, own.bodyId);
      const bool ownSelected = selected.selects(own.bodyId);
      for (CellVertex *r = own.begin; r != own.end; ++r) {
        bool cleared = false;
        for (const BodyList &other : lists) {
          if (&other == &own || !(ownSelected || selected.holds(other.bodyId)))
            continue;
          if (!cleared) {
            r->vertex->effects.deleteAll();
            cleared = true;
          }
          ZaVertexEffects::addFlex(*r->vertex, other.bodyId, parentId, weight);
        }
      }
    }
  }
}

} // namespace

bool flexClosePairs(ZaModel &model, const ZaGenericBody &subtreeRoot,
                    const ZtList<int> &bodyIds, float tolerance) {
  if (!zatool::checkFlexTolerance(tolerance))
    return false;
  const zatool::BodyIdSet selected(bodyIds);
  WorldCellMap map;
  if (!buildCellMap(map, model, subtreeRoot, tolerance))
    return false;
  flexTolerance = tolerance;
  map.index();
  for (long long previous = -1;;) {
    long long count = snap(map);
    if (count == 0)
      break;
    if (count == previous) {
      ztError("Unable to flex vertices, tolerance is too high.");
      return false;
    }
    ztWarning("%lld close pairs unflexed, the tolerance is too high.", count);
    refile(map, tolerance);
    previous = count;
  }
  flexCells(model, map, selected);
  return true;
}
