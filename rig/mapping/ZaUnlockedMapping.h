//===- rig/mapping/ZaUnlockedMapping.h - Mappings ---------------*- C++ -*-===//
//
// A mapping says how the system variables of a motion drive the bodies of
// one model: one body map per mapped body (owned, in the order added, and
// indexed by body id), the number of system variables, the blend-effect
// slider groups (which variable drives each named slider), the material
// texture index maps (which variable selects a material's texture index)
// and the include entries that name further mapping files, merged in with
// a body-id offset and a variable-id offset.
//
// Ids never size memory: the index by body id is sparse, and renumbering
// goes through the ids in use. Looking a body map up costs a hash look-up;
// recounting, comparing, matching and merging cost time linear in the body
// maps (merging raises the count incrementally instead of recounting after
// every body map).
//
// The mapping file (ZaMappingReader.cpp, ZaMappingWriter.cpp) is its text
// form; include resolution reads each included file as a mapping of its
// own and merges its body maps in.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MAPPING_ZAUNLOCKEDMAPPING_H
#define LW_RIG_MAPPING_ZAUNLOCKEDMAPPING_H

#include "rig/mapping/ZaIdTable.h"
#include "rig/mapping/ZaUnlockedBodyMap.h"
#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStr.h"

#include <cstdio>
#include <iosfwd>

class ZaModel;

using ZaBodyMapList = ZtList<ZaUnlockedBodyMap *>;

class ZaUnlockedMapping {
public:
  struct SliderVar {
    ZtStr name;
    int sysVarId = 0;
  };

  struct SliderGroup {
    ZtStr name;
    ZtDArray<SliderVar> sliders;

    /// Every slider variable k within the table becomes table[k - 1];
    /// others stay.
    void renumberSysVars(const ZtArray<int> &table);
  };

  struct TextureIndexMap {
    int materialId = 0;
    int sysVarId = 0;
  };

  struct Include {
    /// The sub-mapping's path, its variable references expanded.
    ZtStr fileName;
    int bodyIdOffset = 0;
    /// -1 places the sub-mapping's variables after the existing ones.
    int sysVarIdOffset = -1;
  };

  //===--- Construction ---------------------------------------------------===//

  ZaUnlockedMapping() = default;
  /// numSysVars := countUsedSysVars(list), then a deep copy of each body
  /// map is added; no recount.
  explicit ZaUnlockedMapping(const ZaBodyMapList &list);
  ZaUnlockedMapping(const ZaUnlockedMapping &other);
  /// clear, then copies of the other's count, body maps, slider groups,
  /// texture index maps and include entries (not its include offsets).
  ZaUnlockedMapping &operator=(const ZaUnlockedMapping &other);
  ~ZaUnlockedMapping();

  /// Deletes the body maps and include entries, empties the tables and
  /// the index; numSysVars := 0.
  void clear();

  //===--- Body maps ------------------------------------------------------===//

  /// The body map of that body id (the one added last), or null.
  ZaUnlockedBodyMap *byBodyId(int bodyId) const;

  /// Appends the body map, which the mapping owns from then on, and enters
  /// it in the index under its body id; no recount. A negative body id is
  /// refused with an error (the body map is deleted) and gives false.
  bool addBodyMap(ZaUnlockedBodyMap *bodyMap);
  /// addBodyMap of a deep copy, then recountSysVars.
  bool addBodyMapCopy(const ZaUnlockedBodyMap &bodyMap);
  /// Deletes every body map of that body id.
  void deleteBodyMap(int bodyId);
  /// Deletes, as deleteBodyMap does, every body map without a mapped
  /// translation or rotation.
  void deleteUnmappedBodyMaps();
  /// Gives the body map of fromId the body id toId; nothing when the ids
  /// are equal or fromId has none. The caller keeps toId free.
  void moveBodyMap(int fromId, int toId);
  /// The body ids of the body maps, in list order.
  void bodyIds(ZtArray<int> &out) const;

  //===--- System variables -----------------------------------------------===//

  /// numSysVars := the highest variable used by the transforms, the
  /// attributes and the sliders (0 for none).
  void recountSysVars();
  /// The number of distinct variables used by the transforms of the list.
  static int countUsedSysVars(const ZaBodyMapList &list);
  /// Appends each variable of the transforms that ids does not hold yet,
  /// in first-seen order.
  static void collectSysVarIds(ZtList<int> &ids,
                               const ZaTransformList &transforms);
  /// The distinct variables of the transforms, ascending.
  void usedSysVarIds(ZtDArray<int> &out) const;
  /// Variable k of the transforms and sliders within the table becomes
  /// table[k - 1]; attributes, texture index maps and numSysVars stay.
  void renumberSysVars(const ZtArray<int> &table);
  /// Renumbers the transform variables to 1..n in the order of their old
  /// ids (sliders on other variables get 0) and recounts; returns the old
  /// ids, new id k + 1 standing for element k.
  ZtDArray<int> compactSysVars();

  /// The body ids, in list order, of the body maps using the variable
  /// (none for 0).
  void bodiesUsingSysVar(ZtArray<int> &out, int sysVarId) const;
  /// Appends every transform using the variable; out owns nothing.
  void transformsUsing(ZaTransformList &out, int sysVarId) const;
  /// The ids of the bodies whose other transforms use a variable of the
  /// given one, ascending, each once.
  void bodiesSharingSysVars(ZtArray<int> &out,
                            const ZaUnlockedTransform &transform) const;
  /// Some other transform of the mapping uses one of its variables.
  bool sharesSysVars(const ZaUnlockedTransform &transform) const;

  //===--- Slider groups and include entries ------------------------------===//

  SliderGroup *findSliderGroup(const ZtStr &name);
  const SliderGroup *findSliderGroup(const ZtStr &name) const;
  void deleteSliderGroup(const ZtStr &name);
  /// The variable of the first slider of that name in a group of that
  /// name; 0 when none.
  int sliderSysVar(const char *groupName, const ZtStr &sliderName) const;
  void addInclude(const ZtStr &fileName, int bodyIdOffset, int sysVarIdOffset);
  void clearIncludes();

  //===--- Comparison and merge -------------------------------------------===//

  /// The same body maps matched by body id, and the same slider groups,
  /// texture index maps and include entries by position.
  bool operator==(const ZaUnlockedMapping &other) const;
  bool operator!=(const ZaUnlockedMapping &other) const {
    return !(*this == other);
  }
  /// Whether every body map of the source equals this mapping's body map
  /// of its body; false after pushing the first difference (bodies named
  /// through the model when given).
  bool transformsMatch(const ZaUnlockedMapping &source,
                       const ZaModel *model) const;
  /// This mapping := a plus b's body maps, their body ids raised by
  /// bodyIdOffset and their variables by sysVarIdOffset (a negative one
  /// places them after a's). Stops at the first error.
  void merge(const ZaUnlockedMapping &a, const ZaUnlockedMapping &b,
             int bodyIdOffset, int sysVarIdOffset);

  //===--- The mapping file -----------------------------------------------===//

  /// Fills the mapping from a mapping file's text; with resolveIncludes
  /// the include entries are read and merged in.
  void read(std::istream &in, bool resolveIncludes);
  /// read from the file at path (plain or compressed); false after its
  /// errors.
  bool readFile(const ZtStr &path, bool resolveIncludes);
  static bool checkHeader(std::istream &in);
  static bool checkHeaderOfFile(std::FILE *file);
  static bool checkHeaderOfFile(const char *path);
  void readMaterialTextureIndexMaps(std::istream &in);
  void readBlendEffectMap(std::istream &in);
  void readInclude(std::istream &in);
  /// Writes the mapping file's text; a body map the record cannot hold is
  /// refused with an error.
  void write(std::ostream &out) const;
  /// Writes the file at path (compressed for ".gz" and ".Z"), replacing an
  /// old file only after the whole write succeeded.
  void writeFile(const char *path) const;
  /// Reads and merges the include entries' files; on failure the mapping
  /// is left unchanged.
  void resolveIncludes();

  /// Writes one body-map record (ZaBodyMapWriter.cpp); false after pushing
  /// why the record cannot hold the body map.
  static bool writeBodyMap(std::ostream &out, const ZaUnlockedBodyMap &map);

  ZaBodyMapList bodyMaps;
  int numSysVars = 0;
  ZtList<SliderGroup> sliderGroups;
  ZtList<TextureIndexMap> textureIndexMaps;
  ZtList<Include *> includes;
  /// Set by include resolution on a mapping read for an include entry.
  int bodyIdOffset = 0;
  int sysVarIdOffset = -1;

private:
  bool readFile(const ZtStr &path, bool resolveIncludes, bool included);
  /// Adds a deep copy without a recount.
  void addCopy(const ZaUnlockedBodyMap &bodyMap);

  zarig::IdTable<ZaUnlockedBodyMap *> index_;
};

/// write.
std::ostream &operator<<(std::ostream &out, const ZaUnlockedMapping &mapping);

/// The title of the mapping file, "Kel Graphic Mapping File".
extern const ZtStr mappingFileTitle;

#endif // LW_RIG_MAPPING_ZAUNLOCKEDMAPPING_H
