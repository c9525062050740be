//===- description/ZaMDVertices.cpp - VERTICES records --------------------===//

#include "description/ZaMDVertices.h"

#include "toolkit/containers/ZtOwnedList.h"

// Gives each record its own effects containers: copying starts from an empty record and goes
// through assignment, which clears the target before appending copies.
ZaMDVertices::ZaMDVertices(const ZaMDVertices &other) { *this = other; }

ZaMDVertices &ZaMDVertices::operator=(const ZaMDVertices &other) {
  // Without this test, self-assignment would clear the source before copying it.
  if (this == &other)
    return *this;
  clear();
  name = other.name;
  coordinates = other.coordinates;
  zt::appendOwnedCopies(effects, other.effects);
  return *this;
}

ZaMDVertices::~ZaMDVertices() { clear(); }

void ZaMDVertices::clear() {
  name.release();
  coordinates.clear();
  zt::deleteOwned(effects);
}
