//===- toolkit/system/ZtFileServices.h - Files and directories --*- C++ -*-===//
//
// Questions about files (exists, readable, writable, a directory,
// executable) and a few file-system actions: create a directory with its
// parents, copy, remove, change the working directory, the working
// directory and the path of the running program. The tests on a file's
// status follow symbolic links and answer false when the status cannot be
// read. None of these holds any state.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTFILESERVICES_H
#define LW_TOOLKIT_SYSTEM_ZTFILESERVICES_H

#include "toolkit/text/ZtStr.h"

#include <cstdint>
#include <cstdio>

//===--- Tests ------------------------------------------------------------===//

/// True when the path can be reached.
bool fileExists(const char *path);
/// True when the caller may read the path.
bool isReadable(const char *path);
/// True when the caller may write the path.
bool isWritable(const char *path);
/// True when the caller may execute the path (or search it, for a
/// directory).
bool isExecutable(const char *path);
/// True for a regular file whose owner-execute bit is set.
bool isExecutableFile(const char *path);
/// True for a FIFO.
bool isFifo(const char *path);
/// True for a directory.
bool isDirectory(const char *path);
/// True when the status mode has either bit of the socket type mask 0xC000:
/// regular files, directories, block devices and sockets, but not FIFOs and
/// character devices.
bool hasSocketTypeBits(const char *path);

//===--- Queries and actions ----------------------------------------------===//

/// The size in bytes; 0 when the status cannot be read.
std::int64_t fileSize(const char *path);
/// A C library file handle opened with mode, or null.
std::FILE *openCFile(const char *path, const char *mode);
/// True when the file's name was removed.
bool removeFile(const char *path);
/// True when the empty directory was removed.
bool removeDirectory(const ZtStr &path);
/// True when the working directory was changed.
bool changeDirectory(const ZtStr &path);

/// The working directory. When it cannot be read (or is not absolute)
/// "Could not get absolute path of current working directory.\n" goes to
/// standard error and the process ends with status 1.
ZtStr currentDirectory();

/// The path of the running program, the target of "/proc/self/exe"; the
/// null string (after a line on standard error) when the link cannot be
/// read.
ZtStr executablePath();

/// Creates the directory and any missing parents (permission bits 0777 less
/// the file-creation mask). True when the path is a directory afterwards;
/// otherwise false, and *reason (when given) tells why.
bool makeDirectoryPath(const ZtStr &path, ZtStr *reason = nullptr);

/// Copies source to target (created or truncated with mode 0644) in blocks.
/// True when the source was read to its end and every write succeeded. A
/// source that cannot be opened, a target that cannot be created and a
/// target that is the source itself push an error and give false.
bool copyFile(const char *source, const char *target);

#endif // LW_TOOLKIT_SYSTEM_ZTFILESERVICES_H
