//===- rig/scaling/ZaScalingKeywords.h - Scaling file words -----*- C++ -*-===//
//
// The fixed words and layout of the scaling file: its title and version,
// the INCLUDE block with its keys, and the numeric field layout of the
// record and correction sections. The reader and the writer both take them
// from here. Keys are compared without regard to case on reading; the
// writer writes them as spelled here.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_SCALING_ZASCALINGKEYWORDS_H
#define LW_RIG_SCALING_ZASCALINGKEYWORDS_H

namespace zarig::scaling {

//===--- Header -----------------------------------------------------------===//

/// The title line; only its first characters, as many as it has, count.
inline constexpr const char kTitle[] = "Kel Graphic Scaling File";
inline constexpr int kTitleLength = int(sizeof kTitle) - 1;
/// The version line the writer writes.
inline constexpr const char kVersionLine[] = "v1.00";
/// The one version a scaling file may carry.
inline constexpr double kVersion = 1.0;
/// The longest title line or record header line the reader takes.
inline constexpr int kMaxLineLength = 79;
/// What the reader skips after the version and after a record, at most.
inline constexpr int kRestOfLine = 80;

//===--- INCLUDE blocks ---------------------------------------------------===//

inline constexpr const char kInclude[] = "INCLUDE";
inline constexpr const char kFileName[] = "FILE_NAME";
inline constexpr const char kBodyIdOffset[] = "BODY_ID_OFFSET";

//===--- Numbers ----------------------------------------------------------===//

/// Every number of the record and correction sections is right-aligned in
/// a field this wide.
inline constexpr int kFieldWidth = 15;
/// Decimals of the fixed notation of those numbers.
inline constexpr int kDecimals = 6;
/// Scale factors smaller in magnitude are read as this.
inline constexpr float kSmallestFactor = 0.001f;
/// A rotation row whose length differs from 1 by this much or more is
/// normalised with a warning.
inline constexpr float kRowTolerance = 1e-4f;

} // namespace zarig::scaling

#endif // LW_RIG_SCALING_ZASCALINGKEYWORDS_H
