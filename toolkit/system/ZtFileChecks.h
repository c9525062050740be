//===- toolkit/system/ZtFileChecks.h - Checks before opening --*- C++ -*-===//
//
// The two checks that every data-file reader and writer runs before it opens
// a file. Each answers whether the file can be used and, when it cannot,
// pushes the reason and then a summary naming the file onto the process-wide
// message list, so the summary is the newest message.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTFILECHECKS_H
#define LW_TOOLKIT_SYSTEM_ZTFILECHECKS_H

/// True when the file opens for reading and is no directory. Otherwise the
/// errors are one of:
///   the path followed by " is a directory.";
///   "File is a directory." and "Unable to read \"<path>\".";
///   "Insufficient access to read file.  Check permissions." and
///     "Unable to read \"<path>\".";
///   "File does not exist." and "Unable to open \"<path>\".".
bool checkReadableFile(const char *path);

/// True when an existing file is writable or a new one can be created in its
/// parent directory (the working directory for a name without '/').
/// Otherwise the reason and then "File \"<path>\" is unwritable." are
/// pushed.
bool checkWritableFile(const char *path);

#endif // LW_TOOLKIT_SYSTEM_ZTFILECHECKS_H
