//===- model/ZaBodyObjList.cpp - An owning array of body nodes ------------===//

#include "model/ZaBodyObjList.h"

#include "model/ZaBodyTree.h"
#include "toolkit/text/ZtStatus.h"

// Builds a separate tree of node copies in two passes: assign copies each source node to the same
// index, then linkParents turns parent ids into pointers by using them as indices. The result is
// all or nothing, because a failed link deletes every copy. linkParents appends to the child
// lists, so it expects nodes that are not linked yet.
ZaBodyObjList::ZaBodyObjList(const ZtArray<ZaBodyObj *> &source) {
  assign(source);
}

ZaBodyObjList::~ZaBodyObjList() { deleteAll(); }

void ZaBodyObjList::assign(const ZtArray<ZaBodyObj *> &source) {
  deleteAll();
  int n = source.count();
  nodes.setSize(n);
  nodeCount = 0;
  for (int i = 0; i < n; ++i) {
    nodes[i] = source[i] ? new ZaBodyObj(*source[i]) : nullptr;
    nodeCount += nodes[i] != nullptr;
  }
  linkParents();
}

void ZaBodyObjList::linkParents() {
  int n = nodes.count();
  for (int i = 1; i < n; ++i) {
    ZaBodyObj *node = nodes[i];
    if (!node)
      continue;
    int p = node->parentId();
    if (p < 0) {
      // The message reads the node's id, so it must come before deleteAll.
      ztError("Body %d has an invalid parent id.", node->id());
      deleteAll();
      return;
    }
    if (p >= n || !nodes[p]) {
      ztError("Could not find parent body %d for child body %d.", p,
              node->id());
      deleteAll();
      return;
    }
    node->setParent(nodes[p]);
    nodes[p]->addChild(node);
  }
  // Cycles pass the loop above: if body 1 names 2 and body 2 names 1, both parents exist, and slot
  // 1 is marked here.
  std::vector<char> refused = za::findParentCycles(n, [this](int i) {
    return i > 0 && nodes[i] ? nodes[i]->parentId() : -1;
  });
  for (int i = 0; i < n; ++i)
    if (refused[i]) {
      ztError("Body %d has an invalid parent id.", nodes[i]->id());
      deleteAll();
      return;
    }
}

void ZaBodyObjList::deleteAll() {
  for (ZaBodyObj *node : nodes)
    delete node;
  nodes.setSize(0);
  nodeCount = 0;
}

void ZaBodyObjList::dump(std::ostream &out) const {
  for (const ZaBodyObj *node : nodes)
    if (node)
      node->dump(out);
}
