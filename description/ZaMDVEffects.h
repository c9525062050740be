//===- description/ZaMDVEffects.h - EFFECTS records -------------*- C++ -*-===//
//
// The contents of one EFFECTS block of a VERTICES section: FLEX records
// (vertices that flex toward a named body, each with a weight) and BLEND
// records (vertices that move along a vector driven by one slider). Vertex
// indices are 1-based into the set's coordinates, as written.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDVEFFECTS_H
#define LW_DESCRIPTION_ZAMDVEFFECTS_H

#include "description/ZaMDEditing.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

/// One FLEX record.
class ZaMDFlexVEffects {
public:
  /// One line of WEIGHTS.
  struct Weight {
    float weight = 0.0f;
    /// 1-based index into the set's coordinates.
    int vertex = 0;
  };

  ZaMDFlexVEffects() = default;

  /// True when no two weights name the same vertex (true without weights).
  bool hasDistinctVertices() const;

  /// Writes the FLEX section, indented for an EFFECTS block.
  void write(std::ostream &out) const;

  /// Reads the FLEX section's block; a failure leaves an error pending.
  void read(const ZtStr &block);

  /// BODY: the body toward which the vertices flex; null until set.
  ZtStr body;
  ZtDArray<Weight> weights;
};

/// One BLEND record.
class ZaMDBlendVEffects {
public:
  /// One entry of VECTORS.
  struct Vector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    /// 1-based index into the set's coordinates.
    int vertex = 0;
  };

  ZaMDBlendVEffects() = default;

  /// Writes the BLEND section, indented for an EFFECTS block.
  void write(std::ostream &out) const;

  /// Reads the BLEND section's block; a failure leaves an error pending.
  void read(const ZtStr &block);

  /// SLIDER_GROUP; null until set.
  ZtStr sliderGroup;
  /// SLIDER_NAME; null until set.
  ZtStr slider;
  ZtDArray<Vector> vectors;
};

/// One EFFECTS container; it owns its records.
class ZaMDVEffects {
public:
  ZaMDVEffects() = default;
  ZaMDVEffects(const ZaMDVEffects &other);
  ZaMDVEffects &operator=(const ZaMDVEffects &other);
  ~ZaMDVEffects();

  /// Deletes every FLEX record, then every BLEND record.
  void clear();

  /// Appends a new deep copy of the record to flex (blend) and returns
  /// that list; nothing is checked.
  ZtList<ZaMDFlexVEffects *> &addFlexCopy(const ZaMDFlexVEffects &record);
  ZtList<ZaMDBlendVEffects *> &addBlendCopy(const ZaMDBlendVEffects &record);
  /// Renames the body of every FLEX record; BLEND records name sliders and
  /// stay as they are.
  void renameBodies(const zamd::NameMap &map);

  /// Writes the container's BLEND sections, then its FLEX sections.
  void write(std::ostream &out) const;

  /// Reads the EFFECTS block's FLEX and BLEND sections; a failure leaves an
  /// error pending.
  void read(const ZtStr &block);

  ZtList<ZaMDFlexVEffects *> flex;
  ZtList<ZaMDBlendVEffects *> blend;
};

#endif // LW_DESCRIPTION_ZAMDVEFFECTS_H
