//===- description/ZaMDVertices.h - VERTICES records ------------*- C++ -*-===//
//
// ZaMDVertices is one VERTICES section of a model description: a named set
// of points that GEOMETRY sections address by 1-based index, with the
// EFFECTS containers that bind some of them to other bodies or to sliders.
// The export names the set of a body with the body's name followed by
// "_vertices".
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDVERTICES_H
#define LW_DESCRIPTION_ZAMDVERTICES_H

#include "description/ZaMDVEffects.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZaMDVertices {
public:
  ZaMDVertices() = default;
  ZaMDVertices(const ZaMDVertices &other);
  ZaMDVertices &operator=(const ZaMDVertices &other);
  ~ZaMDVertices();

  /// Name null, coordinates emptied, containers deleted.
  void clear();

  /// Appends a new deep copy of the container to effects and returns that
  /// list; nothing is checked.
  ZtList<ZaMDVEffects *> &addEffectsCopy(const ZaMDVEffects &container);
  /// Deletes every EFFECTS container.
  void clearEffects();
  /// Renames the set, taken as a body name followed by the nine characters
  /// of "_vertices" (whatever those characters are), and the bodies of its
  /// effects. A name shorter than nine characters stays.
  void renameBodies(const zamd::NameMap &map);

  /// Writes the VERTICES section; all containers go into one EFFECTS block.
  void write(std::ostream &out) const;

  /// Reads the VERTICES section's block; a failure leaves an error pending.
  void read(const ZtStr &block);

  /// NAME; may stay null.
  ZtStr name;
  /// COORDINATES: vertex index k (1-based) is element k - 1.
  ZtDArray<ZtPoint> coordinates;
  /// One container per EFFECTS block.
  ZtList<ZaMDVEffects *> effects;
};

/// Reads the points of a COORDINATES block into points, replacing what it
/// held; false after pushing the message of a point that does not read.
bool readPointList(ZtDArray<ZtPoint> &points, const ZtStr &block);

#endif // LW_DESCRIPTION_ZAMDVERTICES_H
