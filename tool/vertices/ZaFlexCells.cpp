//===- tool/vertices/ZaFlexCells.cpp - Grid cells of flexing --------------===//

#include "tool/vertices/ZaFlexCells.h"

#include "model/ZaVertex.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Sorts the corners of a body's polygons and meshes into grid cells, so that corners in the same
// cell form one group, and works out which groups share an edge. The two filing functions at the
// end add corners and link them by corner index; groupOf finds or creates each corner's group
// through a hash table. finish then renumbers the groups in cell order and packs corners and
// neighbours into flat arrays, which vertices and neighbours read. Filing comes first, then one
// finish, then the queries.
float flexTolerance = 0.001f;

namespace {

/// The value of coordinate \p v on the grid of \p tolerance, before
/// truncation.
float cellValue(float v, float tolerance) { return v / tolerance + 0.5f; }

bool inGrid(float value) {
  return std::isfinite(value) &&
         std::fabs(double(value)) <= zatool::maxCellCoordinate;
}

/// The value truncated toward zero, clamped to the grid (NaN to 0).
int clampedCell(float value) {
  // Only NaN differs from itself; it would pass both limit comparisons below and reach the
  // conversion to int, which is undefined for it.
  if (value != value)
    return 0;
  double limit = zatool::maxCellCoordinate;
  double d = double(value);
  return int(d > limit ? limit : d < -limit ? -limit : d);
}

} // namespace

GridCell gridCell(const ZtPoint &p) {
  return GridCell{clampedCell(cellValue(p.x, flexTolerance)),
                  clampedCell(cellValue(p.y, flexTolerance)),
                  clampedCell(cellValue(p.z, flexTolerance))};
}

// Unlike gridCell, refuses a point off the grid instead of clamping it, and then leaves out
// untouched. With tolerance 0.001, a coordinate of 0.0016 gives 1.6 + 0.5 = 2.1 and so cell 2.
bool zatool::checkedCell(const ZtPoint &p, float tolerance, GridCell &out) {
  float x = cellValue(p.x, tolerance), y = cellValue(p.y, tolerance),
        z = cellValue(p.z, tolerance);
  if (!inGrid(x) || !inGrid(y) || !inGrid(z))
    return false;
  out = GridCell{int(x), int(y), int(z)};
  return true;
}

bool zatool::checkFlexTolerance(float tolerance) {
  // NaN already fails the first comparison, so isfinite is there for infinity.
  if (tolerance > 0.0f && std::isfinite(tolerance))
    return true;
  ztError("Unable to flex vertices, the tolerance must be a finite number "
          "above 0.");
  return false;
}

void zatool::refuseVertexCell(int bodyId) {
  ztError("Unable to flex vertices, a vertex of body %d is not finite or "
          "lies too far out for the tolerance.",
          bodyId);
}

zatool::BodyIdSet::BodyIdSet(const ZtList<int> &ids) {
  for (ZtListIter<int> it(ids); !it.atEnd(); it.next())
    ids_.push_back(*it.data());
  // holds does a binary search, so the ids must stay sorted.
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool zatool::BodyIdSet::holds(int id) const {
  return std::binary_search(ids_.begin(), ids_.end(), id);
}

//===--- The local cell map -----------------------------------------------===//

namespace {

// Works in unsigned arithmetic, where negative coordinates and overflow wrap in a defined way. The
// hash only picks a table slot; final group numbers come from the sort in finish.
std::uint32_t hashCell(const GridCell &c) {
  std::uint32_t h = std::uint32_t(c.x) * 0x9E3779B1u;
  h = (h ^ (h >> 15)) + std::uint32_t(c.y) * 0x85EBCA77u;
  h = (h ^ (h >> 13)) + std::uint32_t(c.z) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 15);
}

/// Places group \p g of cell \p cell in the first free slot of its chain.
void place(std::vector<int> &table, const GridCell &cell, int g) {
  // The mask replaces a modulo and needs a power-of-two table size, which groupOf keeps by
  // starting at 64 and doubling.
  const std::uint32_t mask = std::uint32_t(table.size() - 1);
  std::uint32_t h = hashCell(cell) & mask;
  while (table[h] >= 0)
    h = (h + 1) & mask;
  table[h] = g;
}

} // namespace

int zatool::LocalCellMap::groupOf(const GridCell &cell) {
  // Keeps the table at most half full, so every probe ends at a free slot (-1). With 64 slots, the
  // call made when 32 groups exist grows it to 128 and places all groups again, because the mask
  // has changed.
  if (2 * (groupCells_.size() + 1) > table_.size()) {
    table_.assign(std::max<std::size_t>(64, 2 * table_.size()), -1);
    for (std::size_t g = 0; g < groupCells_.size(); ++g)
      place(table_, groupCells_[g], int(g));
  }
  const std::uint32_t mask = std::uint32_t(table_.size() - 1);
  for (std::uint32_t h = hashCell(cell) & mask;; h = (h + 1) & mask) {
    int g = table_[h];
    if (g < 0) {
      table_[h] = int(groupCells_.size());
      groupCells_.push_back(cell);
      return table_[h];
    }
    if (sameCell(groupCells_[std::size_t(g)], cell))
      return g;
  }
}

int zatool::LocalCellMap::add(ZaVertex *vertex) {
  GridCell cell{0, 0, 0};
  // A refused vertex is still filed, under cell 0,0,0, so corner indices stay consecutive for
  // link; flexBodyVertices checks valid() before it uses the groups.
  if (!checkedCell(*vertex, tolerance_, cell))
    valid_ = false;
  cornerGroups_.push_back(groupOf(cell));
  cornerVertices_.push_back(vertex);
  return int(cornerGroups_.size()) - 1;
}

void zatool::LocalCellMap::link(int a, int b) { links_.emplace_back(a, b); }

void zatool::LocalCellMap::finish() {
  // Number the groups in cell order.
  const std::size_t groups = groupCells_.size();
  std::vector<int> order(groups);
  for (std::size_t g = 0; g < groups; ++g)
    order[g] = int(g);
  std::sort(order.begin(), order.end(), [this](int a, int b) {
    return gridCellLess(groupCells_[std::size_t(a)],
                        groupCells_[std::size_t(b)]);
  });
  // rank is the inverse of order and maps a provisional group number to its final one: order {2,
  // 0, 1} gives rank {1, 2, 0}.
  std::vector<int> rank(groups);
  cells_.resize(groups);
  for (std::size_t r = 0; r < groups; ++r) {
    rank[std::size_t(order[r])] = int(r);
    cells_[r] = groupCells_[std::size_t(order[r])];
  }

  // The corners of each group, in filing order.
  groupStart_.assign(groups + 1, 0);
  // Counts go one place up so that the running sum yields start offsets: group sizes 2, 1, 3
  // become 0, 2, 3, 6.
  for (int g : cornerGroups_)
    ++groupStart_[std::size_t(rank[std::size_t(g)]) + 1];
  for (std::size_t r = 0; r < groups; ++r)
    groupStart_[r + 1] += groupStart_[r];
  // A copy of the starts serves as write cursors, leaving groupStart_ intact. Filing order
  // survives within a group, and flexBodyVertices relies on a group's first corner to stand for
  // it.
  std::vector<int> fill(groupStart_.begin(), groupStart_.end() - 1);
  vertices_.resize(cornerVertices_.size());
  for (std::size_t c = 0; c < cornerVertices_.size(); ++c)
    vertices_[std::size_t(
        fill[std::size_t(rank[std::size_t(cornerGroups_[c])])]++)] =
        cornerVertices_[c];

  // Both directions of each edge, listed per group, then each group's list
  // sorted and made unique.
  auto groupOfCorner = [&](int corner) {
    return rank[std::size_t(cornerGroups_[std::size_t(corner)])];
  };
  std::vector<int> start(groups + 1, 0);
  // Each link counts once at either end. A link between two corners of one group makes that group
  // its own neighbour.
  for (const auto &l : links_) {
    ++start[std::size_t(groupOfCorner(l.first)) + 1];
    ++start[std::size_t(groupOfCorner(l.second)) + 1];
  }
  for (std::size_t r = 0; r < groups; ++r)
    start[r + 1] += start[r];
  std::vector<int> raw(static_cast<std::size_t>(start[groups]));
  fill.assign(start.begin(), start.end() - 1);
  for (const auto &l : links_) {
    int a = groupOfCorner(l.first), b = groupOfCorner(l.second);
    raw[std::size_t(fill[std::size_t(a)]++)] = b;
    raw[std::size_t(fill[std::size_t(b)]++)] = a;
  }
  neighbourStart_.assign(groups + 1, 0);
  neighbours_.clear();
  for (std::size_t r = 0; r < groups; ++r) {
    auto first = raw.begin() + start[r], last = raw.begin() + start[r + 1];
    std::sort(first, last);
    // An edge shared by several elements is listed once, so {3, 1, 3} becomes {1, 3};
    // flexBodyVertices divides by this number of distinct neighbours.
    neighbours_.insert(neighbours_.end(), first, std::unique(first, last));
    neighbourStart_[r + 1] = int(neighbours_.size());
  }

  // Assigning empty vectors gives up the filing storage, which clear() would keep as capacity.
  // Corner indices mean nothing from here on, so add and link must not follow.
  groupCells_ = std::vector<GridCell>();
  table_ = std::vector<int>();
  cornerGroups_ = std::vector<int>();
  cornerVertices_ = std::vector<ZaVertex *>();
  links_ = std::vector<std::pair<int, int>>();
}

const GridCell &zatool::LocalCellMap::cell(int group) const {
  return cells_[std::size_t(group)];
}

std::pair<ZaVertex *const *, ZaVertex *const *>
zatool::LocalCellMap::vertices(int group) const {
  ZaVertex *const *base = vertices_.data();
  return {base + groupStart_[std::size_t(group)],
          base + groupStart_[std::size_t(group) + 1]};
}

std::pair<const int *, const int *>
zatool::LocalCellMap::neighbours(int group) const {
  const int *base = neighbours_.data();
  return {base + neighbourStart_[std::size_t(group)],
          base + neighbourStart_[std::size_t(group) + 1]};
}

//===--- Filing a body's elements -----------------------------------------===//

void groupVerticesByCell(zatool::LocalCellMap &map,
                         ZtArray<ZaVertex> &vertices) {
  const int n = vertices.count();
  const int first = map.corners();
  for (int i = 0; i < n; ++i) {
    int corner = map.add(&vertices[i]);
    // The first corner links to the last one before that is added, which works because links are
    // resolved only in finish. With first = 10 and n = 4 the links are 13-10, 10-11, 11-12 and
    // 12-13.
    map.link(i == 0 ? first + n - 1 : corner - 1, corner);
  }
}

void groupMeshVerticesByCell(zatool::LocalCellMap &map,
                             ZtArray<ZaVertex> &vertices,
                             const ZtArray<int> &stripFlags) {
  const int n = vertices.count();
  if (n < 3)
    return;
  // Holds the two vertices the next triangle shares with the strip, while s names the entry to
  // replace. Each triangle files its three corners anew, so one vertex can appear several times in
  // its group.
  int window[2] = {0, 1};
  int s = 0;
  for (int i = 2;; ++i) {
    int a = map.add(&vertices[window[0]]);
    int b = map.add(&vertices[window[1]]);
    int c = map.add(&vertices[i]);
    map.link(a, b);
    map.link(a, c);
    map.link(b, c);
    int flag = i < stripFlags.count() ? stripFlags[i] : 0;
    // Without flags the entries alternate, giving triangles 0 1 2, 2 1 3, 2 3 4. A nonzero flag at
    // vertex 3 replaces the other entry, so the third triangle becomes 3 1 4. Vertices beyond the
    // flag array count as unflagged.
    int t = flag == 0 ? s : 1 - s;
    if (i + 1 >= n)
      return;
    window[t] = i;
    s = 1 - t;
  }
}
