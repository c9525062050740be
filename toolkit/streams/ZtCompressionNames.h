//===- toolkit/streams/ZtCompressionNames.h - Compressed names --*- C++ -*-===//
//
// The naming rules of compressed files: which suffix selects which external
// program, the retry of a missing name with ".gz" and ".Z", and the queries
// that follow the same rules. Suffixes are compared byte for byte, so
// upper-case suffixes select nothing.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTCOMPRESSIONNAMES_H
#define LW_TOOLKIT_STREAMS_ZTCOMPRESSIONNAMES_H

#include "toolkit/text/ZtStr.h"

#include <cstdint>

/// True when the name ends in ".Z" (and is longer than 2 characters), ".gz"
/// (longer than 3) or ".jpeg" (longer than 5), tested in that order; *kind
/// (when given) then receives "Z", "gz" or "jpeg". *kind is not written
/// otherwise.
bool compressionKind(const ZtStr &name, ZtStr *kind = nullptr);

/// The path when it exists; else the path with ".gz" appended when that
/// exists; else with ".Z" appended when that exists; else the path.
ZtStr resolveCompressedName(const ZtStr &path);

/// The name without a trailing ".gz" or ".Z"; *suffix (when given) receives
/// the suffix with its dot, or the null string when there is none. A name
/// shorter than 3 characters comes back unchanged with *suffix unwritten.
ZtStr stripCompressionSuffix(const ZtStr &name, ZtStr *suffix = nullptr);

/// checkReadableFile of the name resolved by resolveCompressedName.
bool checkReadableResolved(const ZtStr &name);

/// The file's modification time in seconds since the epoch, or 0 when it
/// cannot be opened for reading or its status cannot be read. With resolve
/// the name is first resolved by resolveCompressedName.
std::int64_t modificationTime(const ZtStr &name, bool resolve);

#endif // LW_TOOLKIT_STREAMS_ZTCOMPRESSIONNAMES_H
