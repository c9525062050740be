//===- description/ZaMDVertices.cpp - VERTICES records --------------------===//

#include "description/ZaMDVertices.h"

#include "description/ZaMDRecordList.h"

ZaMDVertices::ZaMDVertices(const ZaMDVertices &other) { *this = other; }

ZaMDVertices &ZaMDVertices::operator=(const ZaMDVertices &other) {
  if (this == &other)
    return *this;
  clear();
  name = other.name;
  coordinates = other.coordinates;
  appendRecordCopies(effects, other.effects);
  return *this;
}

ZaMDVertices::~ZaMDVertices() { clear(); }

void ZaMDVertices::clear() {
  name.release();
  coordinates.clear();
  deleteRecords(effects);
}
