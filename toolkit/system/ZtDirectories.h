//===- toolkit/system/ZtDirectories.h - Base and data dirs ------*- C++ -*-===//
//
// The two directories through which the system finds its files: the base
// directory of the installation and of the user's settings, and the data
// directory (the workspace) under which every kind of data has a fixed
// subdirectory. Both come from the environment; a variable counts as set
// when it is present, even with an empty value.
//
// The data directory is the value of MORLE_DATA_DIR when the process
// started, else that of KEL_DATA_DIR, else "workspace/default" below the
// base directory (then exported to KEL_DATA_DIR, MORLE_DATA_DIR and
// OV_DATA_DIR). The two start-up values are captured before main and before
// any other static object is built, and never read again.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTDIRECTORIES_H
#define LW_TOOLKIT_SYSTEM_ZTDIRECTORIES_H

#include "toolkit/text/ZtStr.h"

//===--- Variable names ---------------------------------------------------===//

const char *orvaneDataDirVariable(); ///< "OV_DATA_DIR"
const char *morleDataDirVariable();  ///< "MORLE_DATA_DIR"
const char *kelDataDirVariable();    ///< "KEL_DATA_DIR"
const char *morleDirVariable();      ///< "MORLE_DIR"
const char *orvaneDirVariable();     ///< "OV_DIR"
const char *kelDirVariable();        ///< "KEL_DIR"
/// The variable that names the material library: "OV_MTL_LIB" in the
/// earlier-product mode, else "WF_MTL_LIB".
const char *materialLibraryVariable();

//===--- Small utilities --------------------------------------------------===//

/// The variable's value; the null string when it is not set.
ZtStr envString(const char *name);
/// The text with '/' appended unless it ends in one; empty (or null) gives
/// "/".
ZtStr withTrailingSlash(const ZtStr &text);
/// Sets the variable (overwriting) to the directory with one trailing '/'
/// removed.
void exportDirVariable(const char *name, const ZtStr &directory);
/// True when MORLE_DIR or KEL_DIR (or, in the earlier-product mode, OV_DIR)
/// is set now.
bool baseVariablesSet();

//===--- Base directory ---------------------------------------------------===//

/// The base directory, read from the environment at each call: MORLE_DIR,
/// (in the earlier-product mode) OV_DIR, KEL_DIR, else "Documents/morle"
/// below HOME ("/" when HOME is not set).
ZtStr baseDirectory();
/// The base directory with a trailing '/', taken once and then kept.
ZtStr baseDirectoryWithSlash();
/// Replace the kept base directory by the text (with '/' appended).
void setBaseDirectory(const ZtStr &directory);
void storeBaseDirectory(const ZtStr &directory);
void setBaseDirectoryFromText(const char *directory);
/// The kept base directory, taken first when needed.
ZtStr requiredBaseDirectory();
/// The kept base directory as a C string (valid until it is replaced).
const char *initBaseDirectory();
/// Take the base directory when it is not kept yet; always true.
bool hasBaseDirectory();
bool ensureBaseDirectory();
/// "OV_DIR" in the earlier-product mode, else "KEL_DIR" when KEL_DIR is set
/// now, else "MORLE_DIR".
const char *baseDirVariableName();

//===--- Data directory ---------------------------------------------------===//

/// The data directory with a trailing '/'. The first call without a
/// start-up value computes the default and exports it.
ZtStr dataDirectory();
/// Stores the directory (with '/' appended) as the data directory; nothing
/// is exported.
void setDataDirectory(const ZtStr &directory);
/// True when a data directory was given at start-up or stored since.
bool dataDirectoryGiven();
/// The variable that stands for the data directory in stored paths:
/// "OV_DATA_DIR" in the earlier-product mode, else "KEL_DATA_DIR" when that
/// is set now, else "MORLE_DATA_DIR".
const char *dataDirVariableName();

/// The data directory followed by a fixed subdirectory and '/'.
ZtStr viewpointDirectory();         ///< "viewpoint"
ZtStr markerDirectory();            ///< "marker"
ZtStr cdfDirectory();               ///< "cdf"
ZtStr ffdDirectory();               ///< "ffd"
ZtStr cspDirectory();               ///< "csp"
ZtStr sliderProjectDirectory();     ///< "sliderproject"
ZtStr charmapDirectory();           ///< "charmap"
ZtStr thresholdsDirectory();        ///< "thresholds"
ZtStr cameraDirectory();            ///< "camera"
ZtStr audioDirectory();             ///< "audio"
ZtStr flipbookDirectory();          ///< "flipbook"
ZtStr motionDirectory();            ///< "motion"
ZtStr bvhDirectory();               ///< "bvh"
ZtStr htrDirectory();               ///< "htr"
ZtStr scalingDirectory();           ///< "scaling"
ZtStr dofDirectory();               ///< "dof"
ZtStr modelDirectory();             ///< "model"
ZtStr calibDirectory();             ///< "calib"
ZtStr subjectDirectory();           ///< "subject"
ZtStr probspecDirectory();          ///< "probspec"
ZtStr captureDirectory();           ///< "capture"
ZtStr workspaceSettingsDirectory(); ///< ".workspace"
ZtStr animDirectory();              ///< "anim"
/// The file "dir_history" in the workspace settings directory.
ZtStr directoryHistoryFile();

/// The variable's value when it is set now, else the data directory
/// followed by defaultName; with '/' appended in both cases.
ZtStr envOrDataSubdirectory(const char *variable, const char *defaultName);
/// M_CONFIG_DIR, by default the subdirectory "default".
ZtStr configDirectory();
/// M_VOLUME_DIR, by default the subdirectory "volume".
ZtStr volumeDirectory();

//===--- Sibling application ----------------------------------------------===//

/// Makes MORLE_TESSORA_DIR and KEL_TESSORA_DIR agree: the one that is set
/// gives its value to the other; when neither is, both name the user's own
/// directory "tessora-<uid>" in the temporary directory, created with mode
/// 0700. False (after pushing the reason and "Unable to use directory
/// \"<dir>\".") when that directory cannot be created or does not belong to
/// the user alone.
bool exportTessoraDirVariables();

#endif // LW_TOOLKIT_SYSTEM_ZTDIRECTORIES_H
