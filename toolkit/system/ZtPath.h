//===- toolkit/system/ZtPath.h - Path texts ---------------------*- C++ -*-===//
//
// Path texts: the directory part, the last component, base name and
// extension, joining a directory and a name, and the absolute, normalised
// form of a path. '/' separates components; dirName and baseName also accept
// '\\'. These functions only look at the text, except that absolutePath reads
// the working directory when it is given no base directory.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTPATH_H
#define LW_TOOLKIT_SYSTEM_ZTPATH_H

#include "toolkit/text/ZtStr.h"

/// True when the path begins with '/'; an empty or null text is not absolute.
bool isAbsolutePath(const ZtStr &path);

/// The directory followed by the name, with one '/' between them unless the
/// directory already ends in '/'. An empty or null directory gives "/" and
/// the name.
ZtStr joinPath(const ZtStr &directory, const ZtStr &name);

/// joinPath(directory, name) followed by "." and the extension.
ZtStr joinPathExtension(const ZtStr &directory, const ZtStr &name,
                        const ZtStr &extension);

/// The last component: one trailing separator is dropped, then the text
/// after the last '/' (or else the last '\\') is returned. A path with no
/// separator left comes back unchanged; a null or empty path gives the null
/// string.
ZtStr baseName(const char *path);

/// The directory part: one trailing separator is dropped, then the text
/// before the last '/' (or else the last '\\'); "/" when that separator is
/// the first character. Null for a null or empty path, for "/" and for a
/// path without a separator.
ZtStr dirName(const char *path);

/// Splits a path into its directory part (dirName), the base name before
/// the last '.' of the remaining name and the extension after it. Every
/// given output is first set to the null string; a name without a '.' goes
/// to the base output when it is not empty.
void splitPath(const char *path, ZtStr *directory, ZtStr *base,
               ZtStr *extension);

/// The absolute, normalised path of name: relative to baseDirectory (the
/// working directory when null), without ".", ".." or empty components and
/// without a trailing '/'. A ".." at the root stays at the root.
ZtStr absolutePath(const char *name, const char *baseDirectory = nullptr);

#endif // LW_TOOLKIT_SYSTEM_ZTPATH_H
