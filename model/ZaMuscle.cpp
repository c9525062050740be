//===- model/ZaMuscle.cpp - Muscles ---------------------------------------===//

#include "model/ZaMuscle.h"

// Copies, compares and renames the body ids of a muscle; both copies fill the id list through
// appendAll.
ZaMuscle::ZaMuscle(const ZaMuscle &other)
    : name(other.name), materialId(other.materialId) {
  bodyIds.appendAll(other.bodyIds);
}

ZaMuscle &ZaMuscle::operator=(const ZaMuscle &other) {
  if (this == &other)
    return *this;
  name = other.name;
  materialId = other.materialId;
  // The list is emptied first because appendAll adds to what is there; without this the old ids
  // would stay in front.
  bodyIds.clear();
  bodyIds.appendAll(other.bodyIds);
  return *this;
}

ZaMuscle::~ZaMuscle() { bodyIds.clear(); }

bool ZaMuscle::containsBodyId(int id) const { return bodyIds.indexOf(id) >= 0; }

void ZaMuscle::replaceBodyId(int from, int to) {
  for (ZtListIter<int> it(bodyIds); !it.atEnd(); it.next())
    if (*it.data() == from)
      *it.data() = to;
}
