//===- toolkit/text/ZtWordWrap.h - Greedy word wrapping ---------*- C++ -*-===//
//
// The word wrapping of the printed message report.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTWORDWRAP_H
#define LW_TOOLKIT_TEXT_ZTWORDWRAP_H

#include "toolkit/text/ZtStr.h"

/// Returns text with line feeds inserted so that no line holds more than
/// width columns (tab stops every tabWidth columns; 8 when tabWidth <= 0).
/// A word longer than width stays whole; blanks and tabs at a break vanish;
/// every line feed of the text ends an output line.
ZtStr wordWrap(const ZtStr &text, int width, int tabWidth);

#endif // LW_TOOLKIT_TEXT_ZTWORDWRAP_H
