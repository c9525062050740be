//===- rig/motion/ZaSysVarKeywords.h - Motion file words --------*- C++ -*-===//
//
// The fixed texts of the three system-variable files: the titles and the
// version, and the words of the text frame layout. The readers and the
// writers take them from here.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZASYSVARKEYWORDS_H
#define LW_RIG_MOTION_ZASYSVARKEYWORDS_H

namespace zarig {

//===--- Header -----------------------------------------------------------===//

/// The title of the text motion file.
inline constexpr const char kSysVarTextTitle[] = "Kel System Variable File";
/// The title of the binary motion file.
inline constexpr const char kSysVarBinaryTitle[] =
    "Kel System Variable File Binary";
/// The title of the prediction file; a title line only has to begin with it.
inline constexpr const char kSysVarPredictionTitle[] =
    "Kel System Variable Prediction File";
/// The version written and accepted (any version of the same integer part).
inline constexpr float kSysVarVersion = 1.0f;
inline constexpr float kSysVarPredictionVersion = 1.0f;
/// The longest header line, its line feed included.
inline constexpr int kHeaderLineLimit = 80;

/// The file kinds of ZaMotion::fileKind.
inline constexpr int kTextKind = 1;
inline constexpr int kBinaryKind = 2;

//===--- Text frames ------------------------------------------------------===//

/// The frame line up to the id; readers skip its length.
inline constexpr const char kFrameLineStart[] = " Results for frame ";
inline constexpr int kFrameLineStartLength = sizeof(kFrameLineStart) - 1;
/// The second line of a frame without tags.
inline constexpr const char kColumnHeader[] = "    Value      #   Description";
/// The separator between two tags of the tag line.
inline constexpr const char kTagSeparator[] = "  ";
/// What starts a tag line, and every tag on it.
inline constexpr char kTagMark = ':';
/// The delimiters of a tag name and of an unquoted tag value.
inline constexpr const char kTagDelimiters[] = " \t\r\n";
/// The field widths of the frame id, a value and a variable id.
inline constexpr int kFrameIdWidth = 4;
inline constexpr int kValueWidth = 9;
inline constexpr int kValueDigits = 8;
inline constexpr int kVarIdWidth = 3;
/// The indentation of a value line.
inline constexpr const char kValueIndent[] = "    ";
/// The longest rest of a value or count line, its line feed included.
inline constexpr int kRestOfLineLimit = 80;

//===--- Limits -----------------------------------------------------------===//

/// Frame ids in files.
inline constexpr int kFirstFrameId = 1;
inline constexpr int kLastFrameId = 10000000;

} // namespace zarig

#endif // LW_RIG_MOTION_ZASYSVARKEYWORDS_H
