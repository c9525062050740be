//===- description/ZaMDVEffects.cpp - EFFECTS records ---------------------===//

#include "description/ZaMDVEffects.h"

#include "toolkit/containers/ZtOwnedList.h"

#include <algorithm>
#include <vector>

// Sorts a copy of the vertex numbers to bring equal ones together: 4, 2, 4 becomes 2, 4, 4 and
// answers false. The weights keep their order.
bool ZaMDFlexVEffects::hasDistinctVertices() const {
  std::vector<int> vertices;
  vertices.reserve(std::size_t(weights.count()));
  for (const Weight &w : weights)
    vertices.push_back(w.vertex);
  std::sort(vertices.begin(), vertices.end());
  return std::adjacent_find(vertices.begin(), vertices.end()) == vertices.end();
}

// Both lists start out empty, so the clear inside the assignment finds nothing to delete.
ZaMDVEffects::ZaMDVEffects(const ZaMDVEffects &other) { *this = other; }

ZaMDVEffects &ZaMDVEffects::operator=(const ZaMDVEffects &other) {
  // Without this test, self-assignment would delete the records it is about to copy.
  if (this == &other)
    return *this;
  clear();
  zt::appendOwnedCopies(flex, other.flex);
  zt::appendOwnedCopies(blend, other.blend);
  return *this;
}

ZaMDVEffects::~ZaMDVEffects() { clear(); }

void ZaMDVEffects::clear() {
  zt::deleteOwned(flex);
  zt::deleteOwned(blend);
}
