//===- model/ZaGenericBody.h - The body interface ---------------*- C++ -*-===//
//
// ZaGenericBody is the abstract body through which the rest of the system
// reads a body of a model's tree: its name, its ids, its parent and children
// and its coordinate system relative to the parent.
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZAGENERICBODY_H
#define LW_MODEL_ZAGENERICBODY_H

class ZtStr;
class ZtCoordSystem;

/// The body interface: name, parent id, id, parent, children and local
/// coordinate system.
class ZaGenericBody {
public:
  virtual ~ZaGenericBody() {}

  /// The body's name (a null string when it has none).
  virtual const ZtStr &name() const = 0;
  /// -1 for the root, 0 for a top-level body.
  virtual int parentId() const = 0;
  /// The body's id: its slot in the model's body array, 0 for the root.
  virtual int id() const = 0;
  /// The parent body, null while none is linked.
  virtual ZaGenericBody *parent() const = 0;
  virtual int childCount() const = 0;
  /// The child at \p index, in link order; null for an index outside
  /// 0 .. childCount() - 1.
  virtual ZaGenericBody *child(int index) const = 0;
  /// Writes the body's coordinate system relative to its parent into \p out.
  virtual void getTransform(ZtCoordSystem &out) const = 0;
  /// The body's extra value (1.0 unless a caller stored another).
  virtual float extraValue() const = 0;
};

#endif // LW_MODEL_ZAGENERICBODY_H
