//===- model/ZaBodyObj.cpp - The body node --------------------------------===//

#include "model/ZaBodyObj.h"

#include "model/ZaBodyTree.h"

#include <ostream>

// Holds one node of a body tree whose links are plain pointers kept on both sides: setParent
// stores the upward one and addChild the downward one, and joining two nodes takes both calls.
// Parent ids are kept apart from these pointers, and setId passes a new id on to the children. The
// upward walk in isDescendantOf gets its step count from za::bodyChainLength, so looping parent
// links cannot trap it.
ZaBodyObj::ZaBodyObj() { transform_.setScalar(1.0f); }

ZaBodyObj::ZaBodyObj(const ZaBodyObj &other)
    : ZaGenericBody(), id_(other.id_), parentId_(other.parentId_),
      name_(other.name_), transform_(other.transform_),
      extraValue_(other.extraValue_) {}

ZaBodyObj::~ZaBodyObj() {
  reset();
  children_.clear();
  name_.release();
  tag_ = 0;
}

ZaBodyObj *ZaBodyObj::child(int index) const {
  if (index < 0 || index >= children_.count())
    return nullptr;
  return children_[index];
}

void ZaBodyObj::setId(int id) {
  id_ = id;
  for (ZaBodyObj *c : children_)
    if (c)
      c->parentId_ = id;
}

void ZaBodyObj::addChild(ZaBodyObj *child) {
  int n = children_.count();
  children_.setSize(n + 1);
  children_[n] = child;
}

void ZaBodyObj::removeChild(const ZaBodyObj *child) {
  int n = children_.count();
  for (int i = 0; i < n; ++i) {
    if (children_[i] != child)
      continue;
    for (int j = i + 1; j < n; ++j)
      children_[j - 1] = children_[j];
    children_.setSize(n - 1);
    return;
  }
}

void ZaBodyObj::reset() {
  id_ = -1;
  parentId_ = -1;
  parent_ = nullptr;
  transform_.setScalar(1.0f);
  extraValue_ = 1.0f;
}

bool ZaBodyObj::isDescendantOf(const ZaGenericBody *other) const {
  if (!other || other == this || id_ == 0)
    return false;
  // The root is answered here because the chain length counts no body of id 0, so the walk below
  // would end before reaching it.
  if (other->id() == 0)
    return true;
  const ZaGenericBody *node = this;
  // For ids 5, 3, 1, 0 going up, the length is 3 and the walk compares 5, 3 and 1; the count also
  // keeps it from following a null parent.
  for (int steps = za::bodyChainLength(this); steps > 0; --steps) {
    if (node == other)
      return true;
    node = node->parent();
  }
  return false;
}

namespace {
/// A name as the debugging text shows it; a null name is the empty text.
const char *shownName(const ZaGenericBody *body) {
  return body ? body->name().cStr() : "";
}
} // namespace

void ZaBodyObj::dump(std::ostream &out) const {
  out << "---\nName:\t" << name_.cStr() << "\n";
  out << "Id:\t" << id_ << "\n";
  out << "Parent Id:\t" << parentId_ << "\n";
  out << "Parent Name:\t";
  if (parent_)
    out << shownName(parent_) << "\n";
  else
    out << "[parent unassigned]\n";
  out << "Num Children:\t" << children_.count() << "\n";
  // A null child still takes its place, so A, null, B prints as "A,,B".
  for (int i = 0; i < children_.count(); ++i)
    out << (i ? "," : "") << shownName(children_[i]);
  out << "\n";
  writeCoordSystem(transform_, out);
  out << "\n";
}
