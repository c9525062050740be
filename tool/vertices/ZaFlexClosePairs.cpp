//===- tool/vertices/ZaFlexClosePairs.cpp - Flexing where bodies meet -----===//
//
// The world cell map files every vertex of the subtree, with its body id and
// world position, under the cell of that position. It is one array of
// records sorted by cell, then body id, then filing order: a cell's records
// form one run, split into one list per body, and a list of the cells in
// order gives the runs.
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

inline bool recordLess(const CellVertex &a, const CellVertex &b) {
  if (!sameCell(a.cell, b.cell))
    return gridCellLess(a.cell, b.cell);
  if (a.bodyId != b.bodyId)
    return a.bodyId < b.bodyId;
  return a.order < b.order;
}

class WorldCellMap {
public:
  std::vector<CellVertex> records;

  /// Sorts the records and lists their cells.
  void index() {
    std::sort(records.begin(), records.end(),
              [](const CellVertex &a, const CellVertex &b) {
                return recordLess(a, b);
              });
    listCells();
  }

  /// Lists the cells of records that are sorted.
  void listCells() {
    cells_.clear();
    starts_.clear();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (i == 0 || !sameCell(records[i].cell, records[i - 1].cell)) {
        cells_.push_back(records[i].cell);
        starts_.push_back(int(i));
      }
    starts_.push_back(int(records.size()));
  }

  int cellCount() const { return int(cells_.size()); }
  /// The cells in ascending order.
  const GridCell &cell(int c) const { return cells_[std::size_t(c)]; }
  CellVertex *begin(int c) { return records.data() + starts_[std::size_t(c)]; }
  CellVertex *end(int c) {
    return records.data() + starts_[std::size_t(c) + 1];
  }

private:
  std::vector<GridCell> cells_;
  std::vector<int> starts_;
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
  for (int steps = za::bodyChainLength(node); steps > 0; --steps) {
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

/// One snapping pass: the number of close pairs found. A cell plus an
/// offset grows with the cell, so each offset's neighbour is found by a
/// cursor that only moves forward through the sorted cells.
long long snap(WorldCellMap &map) {
  static const int offsets[7][3] = {{0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
                                    {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
  const int cells = map.cellCount();
  int cursor[7] = {0, 0, 0, 0, 0, 0, 0};
  long long count = 0;
  for (int c = 0; c < cells; ++c) {
    const GridCell here = map.cell(c);
    for (int k = 0; k < 7; ++k) {
      const int *o = offsets[k];
      const GridCell want{here.x + o[0], here.y + o[1], here.z + o[2]};
      int &n = cursor[k];
      while (n < cells && gridCellLess(map.cell(n), want))
        ++n;
      if (n == cells || !sameCell(map.cell(n), want))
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
/// (snapped) world position. The records that keep their cells stay in
/// order; the few that change cells are sorted apart and merged in.
void refile(WorldCellMap &map, float tolerance) {
  std::vector<CellVertex> &records = map.records;
  std::vector<CellVertex> moved;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    CellVertex r = records[i];
    r.order = int(i);
    // A snapped position is that of another record, whose cell passed.
    GridCell cell = r.cell;
    zatool::checkedCell(r.world, tolerance, cell);
    if (sameCell(cell, r.cell)) {
      records[kept++] = r;
    } else {
      r.cell = cell;
      moved.push_back(r);
    }
  }
  std::sort(moved.begin(), moved.end(), recordLess);
  // Merge from the back, where the kept records leave room for the moved.
  std::size_t to = records.size(), from = kept, next = moved.size();
  while (next > 0) {
    if (from > 0 && recordLess(moved[next - 1], records[from - 1]))
      records[--to] = records[--from];
    else
      records[--to] = moved[--next];
  }
  map.listCells();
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
