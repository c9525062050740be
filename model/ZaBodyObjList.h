//===- model/ZaBodyObjList.h - An owning array of body nodes ----*- C++ -*-===//
//
// ZaBodyObjList holds bare body nodes indexed by id and linked by their
// parent ids: the form in which a model's body tree is handed to code that
// needs no elements. The list owns its nodes.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZABODYOBJLIST_H
#define LW_MODEL_ZABODYOBJLIST_H

#include "model/ZaBodyObj.h"
#include "toolkit/containers/ZtArray.h"

#include <iosfwd>

/// Body nodes indexed by id (null where no body has that id), linked by
/// parent ids.
class ZaBodyObjList {
public:
  ZaBodyObjList() = default;
  /// An empty list, then assign(\p nodes).
  explicit ZaBodyObjList(const ZtArray<ZaBodyObj *> &nodes);
  ZaBodyObjList(const ZaBodyObjList &) = delete;
  ZaBodyObjList &operator=(const ZaBodyObjList &) = delete;
  ~ZaBodyObjList();

  /// Deletes the old nodes, then holds an unlinked copy of every node of
  /// \p nodes at the same index, counts them and links them by parent id.
  /// A failed link leaves the list empty with an error pending.
  void assign(const ZtArray<ZaBodyObj *> &nodes);
  /// Links every node from index 1 up to the node its parent id names. A
  /// negative parent id, a parent id naming no node, or a parent chain that
  /// comes back to a node pushes an error, empties the list and stops.
  void linkParents();
  /// Deletes every node and empties the array (the count becomes 0).
  void deleteAll();
  /// Writes ZaBodyObj::dump of every node in index order.
  void dump(std::ostream &out) const;

  ZtDArray<ZaBodyObj *> nodes;
  /// The number of nodes as counted by assign(); 0 once emptied.
  int nodeCount = 0;
};

#endif // LW_MODEL_ZABODYOBJLIST_H
