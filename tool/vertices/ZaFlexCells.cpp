//===- tool/vertices/ZaFlexCells.cpp - Grid cells of flexing --------------===//

#include "tool/vertices/ZaFlexCells.h"

#include "model/ZaVertex.h"
#include "toolkit/text/ZtStatus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

bool gridCellLess(const GridCell &a, const GridCell &b) {
  if (a.x != b.x)
    return a.x < b.x;
  if (a.y != b.y)
    return a.y < b.y;
  return a.z < b.z;
}

bool zatool::checkedCell(const ZtPoint &p, float tolerance, GridCell &out) {
  float x = cellValue(p.x, tolerance), y = cellValue(p.y, tolerance),
        z = cellValue(p.z, tolerance);
  if (!inGrid(x) || !inGrid(y) || !inGrid(z))
    return false;
  out = GridCell{int(x), int(y), int(z)};
  return true;
}

bool zatool::checkFlexTolerance(float tolerance) {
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
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool zatool::BodyIdSet::holds(int id) const {
  return std::binary_search(ids_.begin(), ids_.end(), id);
}

//===--- The local cell map -----------------------------------------------===//

int zatool::LocalCellMap::add(ZaVertex *vertex) {
  GridCell cell{0, 0, 0};
  if (!checkedCell(*vertex, tolerance_, cell))
    valid_ = false;
  int number = int(corners_.size());
  corners_.push_back(Corner{cell, number, vertex});
  return number;
}

void zatool::LocalCellMap::link(int a, int b) { links_.emplace_back(a, b); }

void zatool::LocalCellMap::finish() {
  std::sort(corners_.begin(), corners_.end(),
            [](const Corner &a, const Corner &b) {
              if (!sameCell(a.cell, b.cell))
                return gridCellLess(a.cell, b.cell);
              return a.number < b.number;
            });
  std::vector<int> groupOf(corners_.size());
  vertices_.resize(corners_.size());
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    if (i == 0 || !sameCell(corners_[i].cell, corners_[i - 1].cell)) {
      cells_.push_back(corners_[i].cell);
      groupStart_.push_back(int(i));
    }
    groupOf[std::size_t(corners_[i].number)] = int(cells_.size()) - 1;
    vertices_[i] = corners_[i].vertex;
  }
  groupStart_.push_back(int(corners_.size()));
  corners_ = std::vector<Corner>();

  // Both directions of each edge, as pairs of groups; sorted and made
  // unique, they give each group's neighbours in cell order.
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(links_.size() * 2);
  for (const auto &l : links_) {
    int a = groupOf[std::size_t(l.first)], b = groupOf[std::size_t(l.second)];
    pairs.emplace_back(a, b);
    pairs.emplace_back(b, a);
  }
  links_ = std::vector<std::pair<int, int>>();
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  neighbourStart_.assign(cells_.size() + 1, 0);
  neighbours_.resize(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    ++neighbourStart_[std::size_t(pairs[i].first) + 1];
    neighbours_[i] = pairs[i].second;
  }
  for (std::size_t g = 0; g < cells_.size(); ++g)
    neighbourStart_[g + 1] += neighbourStart_[g];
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
    map.link(i == 0 ? first + n - 1 : corner - 1, corner);
  }
}

void groupMeshVerticesByCell(zatool::LocalCellMap &map,
                             ZtArray<ZaVertex> &vertices,
                             const ZtArray<int> &stripFlags) {
  const int n = vertices.count();
  if (n < 3)
    return;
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
    int t = flag == 0 ? s : 1 - s;
    if (i + 1 >= n)
      return;
    window[t] = i;
    s = 1 - t;
  }
}
