//===- rig/motion/ZaFrame.cpp - Frame values and copies -------------------===//

#include "rig/motion/ZaFrame.h"

#include "toolkit/containers/ZtFloatArray.h"
#include "toolkit/containers/ZtIntArray.h"

// Builds, copies, resizes and compares the values of one frame, and manages the tag list that the
// frame owns. Copying and assignment go through copyTags, so the copy gets a list of its own, and
// deleteTags frees a list and leaves the pointer null. Operations that can refuse their input
// check all of it before they change the frame.
ZaFrame::ZaFrame(int id, const ZtArray<ZaVar> &values) : frameId(id) {
  ZtArray<ZaVar>::operator=(values);
}

ZaFrame::ZaFrame(int id, int n) : frameId(id) { setNumSysVars(n); }

ZaFrame::ZaFrame(int id, const ZtFloatArray &values) : frameId(id) {
  setSize(values.count());
  for (int i = 0; i < values.count(); ++i)
    new (data() + i) ZaVar(values[i]);
}

ZaFrame::ZaFrame(const ZaFrame &other)
    : ZtDArray<ZaVar>(other), frameId(other.frameId),
      masterTimecode(other.masterTimecode),
      masterFraction(other.masterFraction) {
  copyTags(tags, other.tags, true);
}

ZaFrame &ZaFrame::operator=(const ZaFrame &other) {
  if (this == &other)
    return *this;
  ZtArray<ZaVar>::operator=(other);
  frameId = other.frameId;
  masterTimecode = other.masterTimecode;
  masterFraction = other.masterFraction;
  // deleteTags must come first: it nulls the pointer, so copyTags starts a new list instead of
  // appending to the old tags.
  deleteTags();
  copyTags(tags, other.tags, true);
  return *this;
}

ZaFrame::~ZaFrame() { deleteTags(); }

void ZaFrame::deleteTags() {
  delete tags;
  tags = nullptr;
}

void ZaFrame::fill(float x) {
  for (ZaVar &v : *this)
    v = x;
}

void ZaFrame::setNumSysVars(int n) { resize(n < 0 ? 0 : n); }

bool ZaFrame::selectSysVars(const ZtIntArray &ids) {
  for (int id : ids)
    if (id < 1 || id > count())
      return false;
  // The selection is built in a separate array because ids may reorder or repeat variables;
  // writing in place could overwrite a value still needed. Values {5, 6, 7} with ids {3, 1, 3}
  // become {7, 5, 7}.
  ZtArray<ZaVar> selected;
  selected.setSize(ids.count());
  for (int i = 0; i < ids.count(); ++i)
    new (selected.data() + i) ZaVar((*this)[ids[i] - 1]);
  ZtArray<ZaVar>::operator=(selected);
  return true;
}

bool ZaFrame::setValuesFromAnalyzed(const ZaAnalyzedFrame &analyzed) {
  // A count of 0 is accepted even without a record array and leaves the frame with no values.
  if (analyzed.count < 0 || (analyzed.count > 0 && !analyzed.records))
    return false;
  for (int i = 0; i < analyzed.count; ++i)
    if (!analyzed.records[i])
      return false;
  setSize(analyzed.count);
  for (int i = 0; i < analyzed.count; ++i)
    new (data() + i) ZaVar(*analyzed.records[i]);
  return true;
}

void ZaFrame::clear() {
  ZtArray<ZaVar>::clear();
  masterTimecode.setNull();
}

bool ZaFrame::isEmpty() const { return masterTimecode.isNull() && !count(); }

bool ZaFrame::operator==(const ZaFrame &other) const {
  if (frameId != other.frameId || count() != other.count())
    return false;
  for (int i = 0; i < count(); ++i)
    if (!((*this)[i].value() == other[i].value()))
      return false;
  return true;
}
