//===- description/ZaMDIndexLists.cpp - Index lines of a material group ---===//
//
//   lines    := ( line LF )*
//   line     := index*                       (POLYGONS, TRIANGLE_STRIPS)
//             | corner*                      (the textured forms)
//   corner   := index delimiter index        (vertex, texture coordinate)
//
// One polygon or strip per line. A vertex equal to the one kept before it
// is dropped, in a closed polygon also a last vertex equal to the first,
// and a line left with fewer than three corners.
//
//===----------------------------------------------------------------------===//

#include "description/ZaMDGeometry.h"

#include "description/ZaMDDataText.h"
#include "toolkit/text/ZtStatus.h"

#include <vector>

namespace {

/// The messages of one form of index lines.
struct IndexLineForm {
  const char *duplicate;
};

const IndexLineForm plainForm = {"Duplicate vertex in polygon removed."};
const IndexLineForm texturedForm = {
    "Duplicate vertex in textured polygon removed."};

int vertexOf(int index) { return index; }
int vertexOf(const ZaMDTVertexIndex &corner) { return corner.vertex; }

/// One index of a plain line; End at the end of the line.
ZaMDDataText::Result readCorner(ZaMDDataText &line, int &index) {
  const ZaMDDataText::Result r = line.readInt(index);
  if (r == ZaMDDataText::Bad) {
    ztError("Unable to read vertex index.");
  } else if (r == ZaMDDataText::Read && index < 1) {
    ztError("Indices must be greater than zero.");
    return ZaMDDataText::Bad;
  }
  return r;
}

/// One corner of a textured line: the vertex index, one delimiter
/// character and the texture-coordinate index; End at the end of the line.
ZaMDDataText::Result readCorner(ZaMDDataText &line, ZaMDTVertexIndex &corner) {
  const ZaMDDataText::Result r = line.readInt(corner.vertex);
  if (r == ZaMDDataText::Bad)
    ztError("Unable to read vertex index.");
  if (r != ZaMDDataText::Read)
    return r;
  char delimiter = 0;
  if (line.readChar(delimiter) != ZaMDDataText::Read) {
    ztError("Unable to read delimiter.");
    return ZaMDDataText::Bad;
  }
  if (line.readInt(corner.texCoord) != ZaMDDataText::Read) {
    ztError("Unable to read texture coordinate index.");
    return ZaMDDataText::Bad;
  }
  return ZaMDDataText::Read;
}

/// A new index list holding the corners.
template <typename Corner>
ZtDArray<Corner> *newIndexList(const std::vector<Corner> &corners) {
  auto *list = new ZtDArray<Corner>;
  list->setSize(int(corners.size()));
  for (std::size_t i = 0; i < corners.size(); ++i)
    new (&(*list)[int(i)]) Corner(corners[i]);
  return list;
}

template <typename Corner>
bool readLines(ZtList<ZtDArray<Corner>> &lists, const ZtStr &block, bool closed,
               const IndexLineForm &form) {
  ZaMDDataText text(block);
  ZaMDDataText line(nullptr, nullptr);
  std::vector<Corner> corners;
  while (text.nextLine(line)) {
    corners.clear();
    for (;;) {
      Corner corner;
      const ZaMDDataText::Result r = readCorner(line, corner);
      if (r == ZaMDDataText::End)
        break;
      if (r == ZaMDDataText::Bad)
        return false;
      if (!corners.empty() && vertexOf(corners.back()) == vertexOf(corner)) {
        ztWarning("%s", form.duplicate);
        continue;
      }
      corners.push_back(corner);
    }
    if (closed && !corners.empty() &&
        vertexOf(corners.back()) == vertexOf(corners.front())) {
      corners.pop_back();
      ztWarning("%s", form.duplicate);
    }
    if (corners.size() < 3) {
      ztWarning("Degenerate polygon removed.");
      continue;
    }
    lists.ZtDoubleLinkedList::append(newIndexList(corners));
  }
  return true;
}

} // namespace

bool readIndexLists(ZtList<ZtDArray<int>> &lists, const ZtStr &block,
                    bool closed) {
  return readLines(lists, block, closed, plainForm);
}

bool readTexturedIndexLists(ZtList<ZtDArray<ZaMDTVertexIndex>> &lists,
                            const ZtStr &block, bool closed) {
  return readLines(lists, block, closed, texturedForm);
}
