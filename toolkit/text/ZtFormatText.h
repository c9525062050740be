//===- toolkit/text/ZtFormatText.h - Bounded printf-style text --*- C++ -*-===//
//
// The one formatting step behind ZtStr::format and the message pushes: text
// formatted printf-style into a 1024-byte buffer, so at most 1023
// characters are kept and longer output is cut.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTFORMATTEXT_H
#define LW_TOOLKIT_TEXT_ZTFORMATTEXT_H

#include "toolkit/text/ZtStr.h"

#include <cstdarg>

/// The text of fmt with args, cut to 1023 characters.
ZtStr ztFormatText(const char *fmt, va_list args)
    __attribute__((format(printf, 1, 0)));

/// Inside a function taking (const char *fmt, ...): declares the ZtStr
/// named text holding the formatted arguments.
#define ZT_FORMAT_VARARGS(text, fmt)                                           \
  va_list text##Args;                                                          \
  va_start(text##Args, fmt);                                                   \
  ZtStr text = ztFormatText(fmt, text##Args);                                  \
  va_end(text##Args)

#endif // LW_TOOLKIT_TEXT_ZTFORMATTEXT_H
