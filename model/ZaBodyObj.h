//===- model/ZaBodyObj.h - The body node ------------------------*- C++ -*-===//
//
// ZaBodyObj is the data behind the body interface: id, parent id, name,
// coordinate system relative to the parent, an extra value, and the links
// to the parent and to the children. A node owns neither its parent nor its
// children; whoever holds the nodes (the model, a ZaBodyObjList) does.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZABODYOBJ_H
#define LW_MODEL_ZABODYOBJ_H

#include "model/ZaGenericBody.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStr.h"

#include <cstdint>
#include <iosfwd>

/// A body node: id, parent id, name, local coordinate system, extra value,
/// parent link and children in link order.
class ZaBodyObj : public ZaGenericBody {
public:
  /// Id and parent id -1, a null name, the identity, extra value 1.0, no
  /// parent and no children.
  ZaBodyObj();
  /// Copies id, parent id, name (sharing the text), coordinate system and
  /// extra value; the copy has no parent and no children.
  ZaBodyObj(const ZaBodyObj &other);
  ZaBodyObj &operator=(const ZaBodyObj &) = delete;
  /// Unlinks the node; the children are not deleted.
  ~ZaBodyObj() override;

  const ZtStr &name() const override { return name_; }
  int parentId() const override { return parentId_; }
  int id() const override { return id_; }
  ZaBodyObj *parent() const override { return parent_; }
  int childCount() const override { return children_.count(); }
  ZaBodyObj *child(int index) const override;
  void getTransform(ZtCoordSystem &out) const override { out = transform_; }
  float extraValue() const override { return extraValue_; }

  /// The coordinate system relative to the parent.
  const ZtCoordSystem &transform() const { return transform_; }
  /// The children in link order (entries may be null in a damaged tree).
  const ZtDArray<ZaBodyObj *> &children() const { return children_; }

  /// Sets the id and makes it the parent id of every child (the children's
  /// own ids stay).
  void setId(int id);
  void setParentId(int parentId) { parentId_ = parentId; }
  void setName(const ZtStr &name) { name_ = name; }
  void setTransform(const ZtCoordSystem &transform) { transform_ = transform; }
  /// Links \p parent as the parent (null unlinks); the parent's children are
  /// not changed.
  void setParent(ZaBodyObj *parent) { parent_ = parent; }
  /// Appends \p child to the children.
  void addChild(ZaBodyObj *child);
  /// Takes the first occurrence of \p child out of the children, keeping the
  /// order of the others; a node that is not a child changes nothing.
  void removeChild(const ZaBodyObj *child);
  /// Forgets every child (none is deleted).
  void clearChildren() { children_.setSize(0); }

  /// Id and parent id -1, no parent, the identity and extra value 1.0; the
  /// name and the children stay.
  void reset();

  /// True when \p other lies on this node's parent chain: never for the node
  /// itself or for the root (id 0); always for a body of id 0 when this node
  /// is not the root. The walk visits each ancestor at most once.
  bool isDescendantOf(const ZaGenericBody *other) const;

  /// 0x98AB12 while the node lives; nothing tests it.
  std::uint64_t tag() const { return tag_; }

  /// Writes the node's debugging text: name, id, parent id, parent name,
  /// child count, the children's names and the coordinate system.
  void dump(std::ostream &out) const;

private:
  std::uint64_t tag_ = 0x98AB12;
  int id_ = -1;
  int parentId_ = -1;
  ZtStr name_;
  ZtCoordSystem transform_;
  float extraValue_ = 1.0f;
  ZaBodyObj *parent_ = nullptr;
  ZtDArray<ZaBodyObj *> children_;
};

#endif // LW_MODEL_ZABODYOBJ_H
