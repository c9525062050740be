//===- tool/vertices/ZaFlexCells.h - Grid cells of flexing ------*- C++ -*-===//
//
// What the two flexing operations share: the checked cell of a point, their
// refusal messages, and the local cell map of one body, which files a
// body's polygon and triangle corners by cell and records which cells meet
// along an edge.
//
// The local cell map keeps its groups flat: a hash table finds a corner's
// group as it is filed, and finishing the map sorts the groups by cell and
// each group's few neighbours, so a body of n corners in g cells costs
// O(n + g log g) time and a few words per corner.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_VERTICES_ZAFLEXCELLS_H
#define LW_TOOL_VERTICES_ZAFLEXCELLS_H

#include "tool/vertices/ZaFlexVertices.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

#include <utility>
#include <vector>

class ZaVertex;

namespace zatool {

/// The largest cell coordinate either way: neighbour cells one above stay
/// within an int.
constexpr double maxCellCoordinate = 2147483646.0;

/// The cell of \p p on the grid of \p tolerance, as gridCell computes it;
/// false when a coordinate's value is not finite or lies beyond
/// maxCellCoordinate.
bool checkedCell(const ZtPoint &p, float tolerance, GridCell &out);

/// True when \p tolerance is a finite number above 0; otherwise pushes the
/// refusal and returns false.
bool checkFlexTolerance(float tolerance);

/// Pushes the refusal of a vertex of body \p bodyId whose cell is refused.
void refuseVertexCell(int bodyId);

/// The body ids a flexing operation was given: none selects every body.
class BodyIdSet {
public:
  explicit BodyIdSet(const ZtList<int> &ids);
  bool empty() const { return ids_.empty(); }
  bool holds(int id) const;
  /// True when the set is empty or holds \p id.
  bool selects(int id) const { return empty() || holds(id); }

private:
  std::vector<int> ids_; // ascending, each once
};

inline bool sameCell(const GridCell &a, const GridCell &b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

/// The groups of one body's corners by cell, each group with its corners
/// in the order they were filed (a vertex may stand in it more than once)
/// and the set of groups it meets along an edge (itself too, when an edge
/// lies inside its cell).
class LocalCellMap {
public:
  /// An empty map on the grid of \p tolerance.
  explicit LocalCellMap(float tolerance) : tolerance_(tolerance) {}

  /// Files \p vertex under its cell, creating the group when missing;
  /// returns the corner's number (0, 1, ... in filing order).
  int add(ZaVertex *vertex);
  /// The groups of corners \p a and \p b each take the other as neighbour.
  void link(int a, int b);
  /// The number of corners filed so far.
  int corners() const { return int(cornerGroups_.size()); }
  /// False when a corner's cell was refused.
  bool valid() const { return valid_; }

  /// Sorts the groups into cell order and the neighbours into sets; no
  /// corner can be added afterwards.
  void finish();

  /// After finish: the groups in cell order.
  int groupCount() const { return int(groupStart_.size()) - 1; }
  const GridCell &cell(int group) const;
  /// The corners of a group, in filing order.
  std::pair<ZaVertex *const *, ZaVertex *const *> vertices(int group) const;
  /// The neighbours of a group, in cell order.
  std::pair<const int *, const int *> neighbours(int group) const;

private:
  /// The group of \p cell, created when missing.
  int groupOf(const GridCell &cell);

  float tolerance_;
  bool valid_ = true;
  // While filing: the groups in the order they were created, a hash table
  // from cell to group, and per corner its group and vertex.
  std::vector<GridCell> groupCells_;
  std::vector<int> table_;
  std::vector<int> cornerGroups_;
  std::vector<ZaVertex *> cornerVertices_;
  std::vector<std::pair<int, int>> links_; // pairs of corners
  // After finish, the groups numbered in cell order.
  std::vector<GridCell> cells_;
  std::vector<int> groupStart_;
  std::vector<ZaVertex *> vertices_;
  std::vector<int> neighbourStart_;
  std::vector<int> neighbours_;
};

} // namespace zatool

/// Files each vertex of a polygon's loop in index order; the group of each
/// vertex and that of the vertex before it (for vertex 0 the last vertex)
/// take each other as neighbours.
void groupVerticesByCell(zatool::LocalCellMap &map,
                         ZtArray<ZaVertex> &vertices);

/// Files the triangles of a strip: (0, 1, 2), then each new vertex i with
/// the window of two before it, a set strip flag of i keeping the other
/// window vertex. The three corners of each triangle are filed in order and
/// their groups become pairwise neighbours. Fewer than 3 vertices file
/// nothing; a missing flag counts as 0.
void groupMeshVerticesByCell(zatool::LocalCellMap &map,
                             ZtArray<ZaVertex> &vertices,
                             const ZtArray<int> &stripFlags);

#endif // LW_TOOL_VERTICES_ZAFLEXCELLS_H
