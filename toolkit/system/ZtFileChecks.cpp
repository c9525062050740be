//===- toolkit/system/ZtFileChecks.cpp - Checks before opening ------------===//

#include "toolkit/system/ZtFileChecks.h"

#include "toolkit/system/ZtFileServices.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The directory in which a new file of that name would be created.
ZtStr parentForNewFile(const char *path) {
  ZtStr full;
  // A path with a '/' is used as given, so "data/x" is checked against "data" relative to the
  // working directory. A bare name has no parent to cut off and is first placed below the working
  // directory.
  if (std::strchr(path, '/') != nullptr) {
    full = path;
  } else {
    // The working directory may have been removed; "." still answers the
    // access test for it then.
    char *cwd = ::getcwd(nullptr, 0);
    full = joinPath(cwd != nullptr ? cwd : ".", path);
    std::free(cwd);
  }
  ZtStr parent = dirName(full.cStr());
  // Nothing is left in front of the name for a file directly below the root, so the root itself is
  // the parent.
  if (parent.isNull() || parent.length() == 0)
    parent = "/";
  return parent;
}

/// The reason an existing file cannot be written, or null when it can.
const char *existingFileRefusal(const char *path) {
  // The directory test comes first because the access test also succeeds for a directory that may
  // be written to.
  if (isDirectory(path))
    return "File is a directory.";
  if (isWritable(path))
    return nullptr;
  return "Insufficient access to write to existing file.  Check permissions.";
}

} // namespace

bool checkReadableFile(const char *path) {
  if (path == nullptr)
    path = "";
  // Opening the file is the real test. On Linux fopen with "r" also succeeds for a directory, so
  // the type is read from the open descriptor, which surely belongs to the file just opened.
  if (std::FILE *file = std::fopen(path, "r")) {
    struct stat st;
    bool isDir = ::fstat(::fileno(file), &st) == 0 && S_ISDIR(st.st_mode);
    std::fclose(file);
    if (isDir) {
      ztError(ZtStr(path) + " is a directory.");
      return false;
    }
    return true;
  }
  // Reached only after a failed open; the tests from here on find the reason to report.
  if (!fileExists(path)) {
    ztError("File does not exist.");
    ztError("Unable to open \"%s\".", path);
    return false;
  }
  if (isReadable(path)) {
    if (!isDirectory(path))
      return true;
    ztError("File is a directory.");
  } else {
    ztError("Insufficient access to read file.  Check permissions.");
  }
  ztError("Unable to read \"%s\".", path);
  return false;
}

bool checkWritableFile(const char *path) {
  if (path == nullptr)
    path = "";
  // Nothing is opened for writing here, so an existing file keeps its contents and a missing one
  // is not created by the check.
  if (fileExists(path)) {
    const char *refusal = existingFileRefusal(path);
    if (refusal == nullptr)
      return true;
    ztError(ZtStr(refusal));
  } else {
    ZtStr parent = parentForNewFile(path);
    if (fileExists(parent.cStr()) && isWritable(parent.cStr()))
      return true;
    if (fileExists(parent.cStr()))
      ztError("Insufficient access to create file in \"%s\".  Check "
              "permissions.",
              parent.cStr());
    else
      ztError("Parent directory \"%s\" does not exist.", parent.cStr());
  }
  ztError("File \"%s\" is unwritable.", path);
  return false;
}
