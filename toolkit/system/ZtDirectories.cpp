//===- toolkit/system/ZtDirectories.cpp - Base and data dirs --------------===//

#include "toolkit/system/ZtDirectories.h"

#include "toolkit/system/ZtApplication.h"
#include "toolkit/system/ZtEnvironment.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/system/ZtProcess.h"
#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The start-up values of the two data-directory variables (null when not
// set). Plain pointers, captured by a constructor that runs before every
// static object of the program is built, so no other static initialiser can
// change or read them first.
char *startKelDataDir = nullptr;
// Holds a copy from getEnvCopy that this file owns until takeStartupValue frees it; null means
// that MORLE_DATA_DIR was absent at start-up.
char *startMorleDataDir = nullptr;
// Tells a capture that found neither variable from one that has not run yet, since both pointers
// are null in either case.
bool startValuesCaptured = false;

// Priorities up to 100 are reserved for the implementation, so 101 is the earliest slot a program
// may ask for, and initialisers without a priority run after it. The values are copies, so a later
// setEnv does not reach them.
__attribute__((constructor(101))) void captureStartupDataDirectories() {
  startKelDataDir = getEnvCopy("KEL_DATA_DIR");
  startMorleDataDir = getEnvCopy("MORLE_DATA_DIR");
  startValuesCaptured = true;
}

/// Takes over a captured start-up value as a string.
ZtStr takeStartupValue(char *&value) {
  // The string has to be built before the buffer is freed. A null value gives the null string,
  // which the rest of this file reads as "not set". Resetting the pointer keeps a second call from
  // freeing the same buffer again.
  ZtStr result(value);
  std::free(value);
  value = nullptr;
  return result;
}

/// The directory state, built on first use.
struct DirectoryState {
  ZtStr defaultDataDirectory;
  ZtStr homeBaseDirectory;
  ZtStr kelDataDirValue;
  ZtStr baseDirectoryCache;
  ZtStr morleDataDirValue;

  DirectoryState() {
    // Covers a first use of state() that comes before the constructor function has run; without it
    // both start-up values would be taken as not set.
    if (!startValuesCaptured)
      captureStartupDataDirectories();
    kelDataDirValue = takeStartupValue(startKelDataDir);
    morleDataDirValue = takeStartupValue(startMorleDataDir);
  }
};

// The function-local static is built on the first call, so initialisers in other source files can
// use the functions here whatever order the linker gave them.
DirectoryState &state() {
  static DirectoryState directories;
  return directories;
}

/// The slot the data directory is read from and stored into.
ZtStr &currentDataDirSlot() {
  // A MORLE_DATA_DIR value wins whenever it is not null. The choice stays the same for the whole
  // process: morleDataDirValue is filled only at start-up and later written only through this
  // slot, which needs it to be non-null already. Otherwise kelDataDirValue serves for reading and
  // storing.
  DirectoryState &s = state();
  return s.morleDataDirValue.isNull() ? s.kelDataDirValue : s.morleDataDirValue;
}

ZtStr homeBaseDirectory() {
  ZtStr &home = state().homeBaseDirectory;
  // Computed once: baseDirectory reads its variables at each call, but this fallback keeps the
  // first HOME it saw. HOME "/home/u" gives "/home/u/Documents/morle".
  if (home.isNull())
    home = joinPath(joinPath(withTrailingSlash(envString("HOME")), "Documents"),
                    "morle");
  return home;
}

// dataDirectory ends in '/', so the name follows directly: "/d/" and "marker" give "/d/marker/".
// When no data directory is known yet, the call also computes and exports the default.
ZtStr subdirectory(const char *name) { return dataDirectory() + name + "/"; }

/// Creates dir with mode 0700 unless it exists; true when it is a
/// directory of this user that no one else may use.
bool makePrivateDirectory(const ZtStr &dir) {
  // An existing entry is no error at this point; the ownership and mode tests below decide whether
  // it will do.
  if (::mkdir(dir.cStr(), 0700) != 0 && errno != EEXIST) {
    pushErrorText(errno);
    return false;
  }
  // lstat does not follow a symbolic link, so a link with this name fails the directory test even
  // when it points to a directory.
  struct stat st;
  if (::lstat(dir.cStr(), &st) != 0) {
    pushErrorText(errno);
    return false;
  }
  // The mask 077 covers all group and other permissions: mode 0700 leaves 0 and passes, while 0750
  // leaves 050 and is refused.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0) {
    ztError("The directory belongs to another user or is open to others.");
    return false;
  }
  return true;
}

} // namespace

//===--- Variable names ---------------------------------------------------===//

const char *orvaneDataDirVariable() { return "OV_DATA_DIR"; }
const char *morleDataDirVariable() { return "MORLE_DATA_DIR"; }
const char *kelDataDirVariable() { return "KEL_DATA_DIR"; }
const char *morleDirVariable() { return "MORLE_DIR"; }
const char *orvaneDirVariable() { return "OV_DIR"; }
const char *kelDirVariable() { return "KEL_DIR"; }
const char *materialLibraryVariable() {
  return isOrvaneMode() ? "OV_MTL_LIB" : "WF_MTL_LIB";
}

//===--- Small utilities --------------------------------------------------===//

ZtStr envString(const char *name) {
  // The copy is owned here and freed once the string is built; for an unset variable both steps
  // receive null, and free accepts that.
  char *value = getEnvCopy(name);
  ZtStr result(value);
  std::free(value);
  return result;
}

ZtStr withTrailingSlash(const ZtStr &text) {
  if (text.isNull() || text.length() == 0)
    return ZtStr("/");
  // The empty text has returned above, so the index is at least 0.
  if (text.cStr()[text.length() - 1] == '/')
    return text;
  return text + "/";
}

void exportDirVariable(const char *name, const ZtStr &directory) {
  // A null directory exports an empty value instead of removing the variable, so isEnvSet is true
  // for it afterwards.
  ZtStr value = directory.isNull() ? ZtStr("") : directory;
  int n = value.length();
  // Drops one slash at most: "/a/" becomes "/a" and "/a//" becomes "/a/".
  if (n > 0 && value.cStr()[n - 1] == '/')
    value = value.dropRight(1);
  setEnv(name, value.cStr());
}

bool baseVariablesSet() {
  return isEnvSet(morleDirVariable()) || isEnvSet(kelDirVariable()) ||
         (isOrvaneMode() && isEnvSet(orvaneDirVariable()));
}

//===--- Base directory ---------------------------------------------------===//

ZtStr baseDirectory() {
  // Each step tests for null, not for emptiness, so a variable that is present with an empty value
  // ends the search and the later ones are not consulted.
  ZtStr value = envString(morleDirVariable());
  if (value.isNull() && isOrvaneMode())
    value = envString(orvaneDirVariable());
  if (value.isNull())
    value = envString(kelDirVariable());
  return value.isNull() ? homeBaseDirectory() : value;
}

ZtStr baseDirectoryWithSlash() { return requiredBaseDirectory(); }

void setBaseDirectory(const ZtStr &directory) {
  // Changes only the kept value, not the environment, so baseDirectory still answers from the
  // variables. A default data directory that was computed earlier is not recomputed.
  state().baseDirectoryCache = withTrailingSlash(directory);
}

void storeBaseDirectory(const ZtStr &directory) { setBaseDirectory(directory); }

void setBaseDirectoryFromText(const char *directory) {
  setBaseDirectory(ZtStr(directory));
}

ZtStr requiredBaseDirectory() {
  ZtStr &cache = state().baseDirectoryCache;
  // Once filled, the cache hides later changes of the environment variables; only setBaseDirectory
  // and its two variants replace it.
  if (cache.isNull())
    cache = withTrailingSlash(baseDirectory());
  return cache;
}

const char *initBaseDirectory() {
  // Fills the cache first, because the pointer returned must refer to the string kept in state()
  // and not to the temporary that this call returns.
  requiredBaseDirectory();
  return state().baseDirectoryCache.cStr();
}

bool hasBaseDirectory() {
  requiredBaseDirectory();
  return true;
}

bool ensureBaseDirectory() { return hasBaseDirectory(); }

const char *baseDirVariableName() {
  if (isOrvaneMode())
    return orvaneDirVariable();
  return isEnvSet(kelDirVariable()) ? kelDirVariable() : morleDirVariable();
}

//===--- Data directory ---------------------------------------------------===//

ZtStr dataDirectory() {
  // A null slot means that neither start-up value was set and that setDataDirectory has not been
  // called.
  if (currentDataDirSlot().isNull()) {
    DirectoryState &s = state();
    if (s.defaultDataDirectory.isNull())
      s.defaultDataDirectory =
          joinPath(joinPath(baseDirectoryWithSlash(), "workspace"), "default");
    // With morleDataDirValue null, this is the slot that currentDataDirSlot returns, so the block
    // is not entered again and the export happens once.
    s.kelDataDirValue = s.defaultDataDirectory;
    // From here on KEL_DATA_DIR is set, so outside the isOrvaneMode case dataDirVariableName
    // answers "KEL_DATA_DIR".
    for (const char *name : {kelDataDirVariable(), morleDataDirVariable(),
                             orvaneDataDirVariable()})
      exportDirVariable(name, s.defaultDataDirectory);
  }
  // The slot is fetched again after the default has been stored. Start-up values are kept as they
  // came and get their trailing slash here, on the first request.
  ZtStr &slot = currentDataDirSlot();
  slot = withTrailingSlash(slot);
  return slot;
}

void setDataDirectory(const ZtStr &directory) {
  // Called before the first dataDirectory, this fills the slot, so no default is computed and
  // nothing is exported.
  currentDataDirSlot() = withTrailingSlash(directory);
}

// The default that dataDirectory stores counts as well, so only a call made before it can tell
// that nothing was given.
bool dataDirectoryGiven() { return !currentDataDirSlot().isNull(); }

const char *dataDirVariableName() {
  if (isOrvaneMode())
    return orvaneDataDirVariable();
  return isEnvSet(kelDataDirVariable()) ? kelDataDirVariable()
                                        : morleDataDirVariable();
}

ZtStr viewpointDirectory() { return subdirectory("viewpoint"); }
ZtStr markerDirectory() { return subdirectory("marker"); }
ZtStr cdfDirectory() { return subdirectory("cdf"); }
ZtStr ffdDirectory() { return subdirectory("ffd"); }
ZtStr cspDirectory() { return subdirectory("csp"); }
ZtStr sliderProjectDirectory() { return subdirectory("sliderproject"); }
ZtStr charmapDirectory() { return subdirectory("charmap"); }
ZtStr thresholdsDirectory() { return subdirectory("thresholds"); }
ZtStr cameraDirectory() { return subdirectory("camera"); }
ZtStr audioDirectory() { return subdirectory("audio"); }
ZtStr flipbookDirectory() { return subdirectory("flipbook"); }
ZtStr motionDirectory() { return subdirectory("motion"); }
ZtStr bvhDirectory() { return subdirectory("bvh"); }
ZtStr htrDirectory() { return subdirectory("htr"); }
ZtStr scalingDirectory() { return subdirectory("scaling"); }
ZtStr dofDirectory() { return subdirectory("dof"); }
ZtStr modelDirectory() { return subdirectory("model"); }
ZtStr calibDirectory() { return subdirectory("calib"); }
ZtStr subjectDirectory() { return subdirectory("subject"); }
ZtStr probspecDirectory() { return subdirectory("probspec"); }
ZtStr captureDirectory() { return subdirectory("capture"); }
ZtStr workspaceSettingsDirectory() { return subdirectory(".workspace"); }
ZtStr animDirectory() { return subdirectory("anim"); }

ZtStr directoryHistoryFile() {
  return workspaceSettingsDirectory() + "dir_history";
}

ZtStr envOrDataSubdirectory(const char *variable, const char *defaultName) {
  // A set variable is taken as the full path, not as a name below the data directory. Only the
  // other case calls dataDirectory, with its possible export: "/d/" and "volume" give
  // "/d/volume/".
  ZtStr value = envString(variable);
  return withTrailingSlash(value.isNull() ? dataDirectory() + defaultName
                                          : value);
}

ZtStr configDirectory() {
  return envOrDataSubdirectory("M_CONFIG_DIR", "default");
}

ZtStr volumeDirectory() {
  return envOrDataSubdirectory("M_VOLUME_DIR", "volume");
}

//===--- Sibling application ----------------------------------------------===//

bool exportTessoraDirVariables() {
  static const char morle[] = "MORLE_TESSORA_DIR";
  static const char kel[] = "KEL_TESSORA_DIR";
  // MORLE_TESSORA_DIR is asked first, so when both variables are set its value overwrites the
  // other.
  ZtStr value = envString(morle);
  if (!value.isNull()) {
    exportDirVariable(kel, value);
    return true;
  }
  value = envString(kel);
  if (!value.isNull()) {
    exportDirVariable(morle, value);
    return true;
  }
  // The user id keeps users apart in the shared temporary directory: id 1000 gives "tessora-1000".
  // It is the same effective id that makePrivateDirectory compares with the owner.
  ZtStr own;
  own.format("tessora-%u", static_cast<unsigned>(::geteuid()));
  ZtStr dir = joinPath(temporaryDirectory(), own);
  // Both exports come after this test, so a refused directory leaves the two variables unset.
  if (!makePrivateDirectory(dir)) {
    ztError("Unable to use directory \"%s\".", dir.cStr());
    return false;
  }
  exportDirVariable(morle, dir);
  exportDirVariable(kel, dir);
  return true;
}

// The one static initialiser of the directory state: it is built before
// main, from the values captured above.
namespace {
// When another initialiser has already called state(), this finds the object built and changes
// nothing.
const bool directoryStateBuilt = (state(), true);
} // namespace
