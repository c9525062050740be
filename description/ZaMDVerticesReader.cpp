//===- description/ZaMDVerticesReader.cpp - VERTICES and EFFECTS ----------===//
//
//   VERTICES := { NAME: name | COORDINATES { ( x y z )* } | EFFECTS { ... } }
//   EFFECTS  := { FLEX { ... } | BLEND { ... } }
//   FLEX     := { BODY: name | WEIGHTS { ( weight index )* } }
//   BLEND    := { SLIDER_GROUP: name | SLIDER_NAME: name
//              | VECTORS { ( x y z index )* } }
//
// The data blocks are number streams: line ends separate numbers like
// blanks do.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDVertices.h"

#include "description/ZaMDDataText.h"
#include "description/ZaMDKeywords.h"
#include "description/ZaMDReadSupport.h"
#include "toolkit/text/ZtStatus.h"

using namespace zamd;

namespace {

/// Appends value to the array, which grows geometrically.
template <typename T> void appendTo(ZtDArray<T> &array, const T &value) {
  // The count before growth is the index of the new last element: with 3 elements the value goes
  // to index 3.
  const int n = array.count();
  array.setSize(n + 1);
  new (&array[n]) T(value);
}

/// A vertex index of WEIGHTS or VECTORS: an integer of at least 1.
bool readVertexIndex(ZaMDDataText &data, const char *section, int &index) {
  // End is refused along with Bad, because an index is read only after its weight or vector and
  // the data may not stop between them.
  if (data.readInt(index) != ZaMDDataText::Read) {
    ztError("Unable to read vertex index in %s section.", section);
    return false;
  }
  // Element k - 1 holds vertex k, so an index of 0 would point before the first coordinate. There
  // is no upper limit here.
  if (index < 1) {
    ztError("Invalid vertex index (%d) in %s section.", index, section);
    return false;
  }
  return true;
}

// Collects pairs until the data ends where a weight would start. For example, "0.5 3 0.25 7" gives
// two entries, while a trailing "0.5" fails for want of its index. Pairs read before a failure
// stay in the array.
bool readWeights(ZtDArray<ZaMDFlexVEffects::Weight> &weights,
                 const ZtStr &block) {
  weights.setSize(0);
  ZaMDDataText data(block);
  for (;;) {
    ZaMDFlexVEffects::Weight entry;
    const ZaMDDataText::Result r = data.readFloat(entry.weight);
    if (r == ZaMDDataText::End)
      return true;
    if (r == ZaMDDataText::Bad) {
      ztError("Unable to read weighting in WEIGHTS section.");
      return false;
    }
    if (!readVertexIndex(data, kWeights, entry.vertex))
      return false;
    appendTo(weights, entry);
  }
}

// Takes four numbers for each entry, so "1 2 3 4" is the vector (1, 2, 3) for vertex 4. A further
// "5 6" is ignored, but a further "5 6 7" fails, because a whole vector must have its index.
bool readVectors(ZtDArray<ZaMDBlendVEffects::Vector> &vectors,
                 const ZtStr &block) {
  vectors.setSize(0);
  ZaMDDataText data(block);
  for (;;) {
    ZtPoint p;
    const ZaMDDataText::Result r = data.readPoint(p);
    // A vector cut short by the end of the data is dropped.
    if (r == ZaMDDataText::End)
      return true;
    if (r == ZaMDDataText::Bad) {
      ztError("Unable to read vector in VECTORS section.");
      return false;
    }
    ZaMDBlendVEffects::Vector entry;
    entry.x = p.x;
    entry.y = p.y;
    entry.z = p.z;
    if (!readVertexIndex(data, kVectors, entry.vertex))
      return false;
    appendTo(vectors, entry);
  }
}

/// Creates a record, reads it from the item's block and appends it to the
/// list; a record that fails is deleted under failure (a fixed text).
template <typename T>
bool readRecordInto(ZtList<T *> &list, const ZtTaggedItem &item,
                    const char *failure) {
  // The record joins the list only once it has read without error, so the list never receives a
  // partly read one. As read returns nothing, the pending status decides, and an error left from
  // before the call would count as a failure too.
  T *record = new T;
  record->read(item.value);
  if (ztStatus.hasError()) {
    delete record;
    // Pushed after the message of the inner read, so the list of errors runs from the exact cause
    // outwards.
    ztError("%s", failure);
    return false;
  }
  list.append(record);
  return true;
}

} // namespace

bool readPointList(ZtDArray<ZtPoint> &points, const ZtStr &block) {
  static const char *const failures[3] = {"Error reading X coordinate.",
                                          "Error reading Y coordinate.",
                                          "Error reading Z coordinate."};
  points.setSize(0);
  ZaMDDataText data(block);
  for (;;) {
    ZtPoint p;
    int component = 0;
    const ZaMDDataText::Result r = data.readPoint(p, &component);
    // The data may end only between points. With "1 2 3 4 5" the first point is stored, then the
    // end comes at component 2 and the Z message is pushed, unlike readVectors, which drops such a
    // remainder.
    if (r == ZaMDDataText::End && component == 0)
      return true;
    if (r != ZaMDDataText::Read) {
      ztError("%s", failures[component]);
      return false;
    }
    appendTo(points, p);
  }
}

// Neither BODY nor WEIGHTS is required, so an empty FLEX block adds no error here. A second
// WEIGHTS block replaces the entries of the first, since readWeights empties the array when it
// starts.
void ZaMDFlexVEffects::read(const ZtStr &block) {
  zt::forEachItem(block, [this](const ZtTaggedItem &item) {
    if (item.is(kBody))
      return zamd::readName(item, "Invalid value for BODY in FLEX section.",
                            "Body names cannot contain spaces.", body);
    if (item.is(kWeights))
      return readWeights(weights, item.value);
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
}

void ZaMDBlendVEffects::read(const ZtStr &block) {
  const bool ended = zt::forEachItem(block, [this](const ZtTaggedItem &item) {
    if (item.is(kSliderGroup))
      return zamd::readName(
          item, "Invalid value for SLIDER_GROUP in BLEND section.",
          "Slider group names cannot contain spaces.", sliderGroup);
    if (item.is(kSliderName))
      return zamd::readName(item,
                            "Invalid value for SLIDER_NAME in BLEND section.",
                            "Slider names cannot contain spaces.", slider);
    if (item.is(kVectors))
      return readVectors(vectors, item.value);
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
  // The check for missing names waits until all items have been read, as the keys may come in any
  // order. It is skipped after a failure, where a name may be absent only because reading stopped
  // early.
  if (!ended)
    return;
  if (sliderGroup.isNull())
    ztError("No SLIDER_GROUP specified in BLEND section.");
  else if (slider.isNull())
    ztError("No SLIDER_NAME specified in BLEND section.");
}

// FLEX and BLEND records go to separate lists, each in file order; how the two kinds were
// interleaved is not kept.
void ZaMDVEffects::read(const ZtStr &block) {
  zt::forEachItem(block, [this](const ZtTaggedItem &item) {
    if (item.is(kFlex))
      return readRecordInto(flex, item, "Unable to read FLEX effect.");
    if (item.is(kBlend))
      return readRecordInto(blend, item, "Unable to read BLEND effect.");
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
}

// Nothing is cleared first. A repeated COORDINATES block replaces the earlier points, while each
// EFFECTS block adds another container.
void ZaMDVertices::read(const ZtStr &block) {
  zt::forEachItem(block, [this](const ZtTaggedItem &item) {
    if (item.is(kName))
      return zamd::readName(item, "Invalid value for NAME in VERTICES section.",
                            "Vertex group names cannot contain spaces.", name);
    if (item.is(kCoordinates)) {
      if (readPointList(coordinates, item.value))
        return true;
      ztError("Unable to read values for COORDINATES.");
      return false;
    }
    if (item.is(kEffects))
      return readRecordInto(effects, item, "Unable to read EFFECTS section.");
    zamd::pushUnrecognizedKey(item.key);
    return false;
  });
}
