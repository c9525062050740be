//===- rig/motion/ZaFrameTags.cpp - Frame tags ----------------------------===//

#include "rig/motion/ZaFrame.h"

#include "toolkit/containers/ZtOwnedList.h"

#include <string>

namespace {

/// The node of the first live tag named name, or null.
ZtDLListNode *findTagNode(const ZaFrameTagList *tags, const ZtStr &name) {
  if (!tags)
    return nullptr;
  // Removed nodes can still be linked in the list, so nodes marked deleted are skipped. Names may
  // repeat, and the first live match wins.
  for (ZtDLListNode *node = tags->head(); node; node = node->next)
    if (!node->deleted && static_cast<ZaFrameTag *>(node->data)->name == name)
      return node;
  return nullptr;
}

bool isTimecodeTag(const ZtStr &name) {
  return !name.isNull() && name.comparePrefix(zarig::kTimecodeTagPrefix) == 0;
}

/// Appends {name, value}, creating the list when there is none.
void appendTag(ZaFrameTagList *&tags, const ZtStr &name, const ZtStr &value) {
  if (!tags)
    tags = new ZaFrameTagList;
  tags->append(ZaFrameTag{name, value});
}

} // namespace

void ZaFrame::setTag(ZaFrameTagList *&tags, const ZtStr &name,
                     const ZtStr &value) {
  ZtDLListNode *node = findTagNode(tags, name);
  if (!node) {
    if (!value.isNull())
      appendTag(tags, name, value);
    return;
  }
  if (!value.isNull()) {
    static_cast<ZaFrameTag *>(node->data)->value = value;
    return;
  }
  // remove only takes the tag out of the list; the tag itself is freed here.
  delete static_cast<ZaFrameTag *>(tags->remove(node));
  // Deleting the emptied list keeps the rule that a non-null list holds at least one tag.
  if (tags->count() == 0) {
    delete tags;
    tags = nullptr;
  }
}

ZtStr ZaFrame::findTag(const ZaFrameTagList *tags, const ZtStr &name) {
  const ZtDLListNode *node = findTagNode(tags, name);
  return node ? static_cast<const ZaFrameTag *>(node->data)->value : ZtStr();
}

void copyTags(ZaFrameTagList *&destination, const ZaFrameTagList *source,
              bool keepTimecodes) {
  if (!source)
    return;
  // A copy first, so that a list may be appended to itself.
  ZaFrameTagList copies;
  zt::forEachIn(*source, [&](const ZaFrameTag &tag) {
    if (keepTimecodes || !isTimecodeTag(tag.name))
      copies.append(tag);
  });
  zt::forEachIn(copies, [&](const ZaFrameTag &tag) {
    appendTag(destination, tag.name, tag.value);
  });
}

void ZaFrame::setTags(const ZaFrameTagList *source) {
  // The new list is complete before the old one is deleted, because source may be this frame's own
  // list. With nothing to copy, fresh stays null and so does tags.
  ZaFrameTagList *fresh = nullptr;
  copyTags(fresh, source, true);
  deleteTags();
  tags = fresh;
}

void ZaFrame::mergeTags(const ZaFrame &other, const std::set<ZtStr> *skip) {
  if (!other.tags)
    return;
  std::set<ZtStr> taken;
  if (tags)
    zt::forEachIn(*tags,
                  [&](const ZaFrameTag &tag) { taken.insert(tag.name); });
  // Iterating over a copy lets other be this frame: setTag below appends to tags, which would
  // otherwise be the list being walked.
  ZaFrameTagList incoming;
  incoming.appendAll(*other.tags);
  zt::forEachIn(incoming, [&](const ZaFrameTag &tag) {
    // The skip test uses the name as it stands in the other frame, before any numbering.
    if (skip && skip->count(tag.name))
      return;
    // Numbering starts at 2 and takes the first free name: with pose and pose2 already taken, an
    // incoming pose becomes pose3.
    ZtStr candidate = tag.name;
    // "%s%d", built whole so that a long name is never cut.
    for (int counter = 2; taken.count(candidate); ++counter)
      candidate = tag.name + std::to_string(counter).c_str();
    // candidate is not in use at this point, so setTag appends it, or adds nothing for a null
    // value. Recording it as taken makes a second incoming tag of the same name get the next
    // number.
    setTag(candidate, tag.value);
    taken.insert(candidate);
  });
}

bool isSingleToken(const ZtStr &text) {
  if (text.isNull() || text.length() == 0)
    return false;
  for (const char *s = text.cStr(); *s; ++s)
    if (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n')
      return false;
  return true;
}
