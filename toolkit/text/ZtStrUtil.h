//===- toolkit/text/ZtStrUtil.h - Name sets and numbered names --*- C++ -*-===//
//
// Text operations on names: the common prefix and suffix of a set of names,
// trailing-number handling for generating numbered names, and a natural
// (number-aware) comparison of names. Sets are ordered sets of ZtStr,
// walked in ascending byte order.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTRUTIL_H
#define LW_TOOLKIT_TEXT_ZTSTRUTIL_H

#include "toolkit/text/ZtStr.h"

#include <set>

//===--- Name sets --------------------------------------------------------===//

/// The longest prefix shared by every member; empty for fewer than two
/// members and when there is none. An empty member (which sorts first)
/// takes no part.
ZtStr commonPrefix(const std::set<ZtStr> &names);
/// The longest suffix shared by every member, by the same rules.
ZtStr commonSuffix(const std::set<ZtStr> &names);
/// The common prefix and suffix, cut so that no member that has both is
/// covered twice.
void commonPrefixAndSuffix(ZtStr &prefix, ZtStr &suffix,
                           const std::set<ZtStr> &names);

//===--- Numbered names ---------------------------------------------------===//

/// The index of the first decimal digit; false when there is none.
bool findFirstDigit(const ZtStr &text, int *index);
/// The name without its trailing run of decimal digits; *number receives the
/// run's value, or 1 when the name does not end in a digit.
ZtStr splitTrailingNumber(int *number, const ZtStr &name);
/// The name without its trailing number, followed by that number plus one
/// (2 for a name without one): "a12" gives "a13", "a007" gives "a8".
ZtStr nextNumberedName(const ZtStr &name);
/// Reads a decimal number at the start of the text (leading whitespace and a
/// sign allowed) into *value and the count of characters it took into
/// *used. A text without a number gives 0 and 0. False only when the number
/// lies outside the range of an int (*value then holds the nearest limit).
bool leadingNumber(const ZtStr &text, int *value, int *used);

/// Compares two names so that runs of digits compare as numbers: negative, 0
/// or positive. Names that differ only in their numbers order by value.
int naturalCompare(const ZtStr &a, const ZtStr &b);

#endif // LW_TOOLKIT_TEXT_ZTSTRUTIL_H
