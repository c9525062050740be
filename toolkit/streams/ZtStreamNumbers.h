//===- toolkit/streams/ZtStreamNumbers.h - Fast numbers ---------*- C++ -*-===//
//
// Stream extraction and insertion of numbers and short texts that give
// exactly what the stream's own operators give, but work straight on the
// stream buffer's characters where they can: the text readers and writers
// of large data files spend most of their time here.
//
// The direct path is taken while the stream is in its plain state (good,
// no tied stream, the classic locale, white space skipped on input,
// decimal integers, no field width, no sign or point forcing on output) and
// the characters of the number lie in the buffer; anything else goes
// through the stream's own operator, so white space, failure on malformed
// numbers, overflow and the end-of-file state behave as that operator
// defines them.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTSTREAMNUMBERS_H
#define LW_TOOLKIT_STREAMS_ZTSTREAMNUMBERS_H

#include <istream>
#include <ostream>

namespace zt {

/// is >> value.
std::istream &extractNumber(std::istream &is, double &value);
/// is >> value.
std::istream &extractNumber(std::istream &is, int &value);

/// os << value.
std::ostream &insertNumber(std::ostream &os, double value);
/// os << value.
std::ostream &insertNumber(std::ostream &os, int value);
/// os << text.
std::ostream &insertText(std::ostream &os, const char *text);
/// os << c.
std::ostream &insertChar(std::ostream &os, char c);

} // namespace zt

#endif // LW_TOOLKIT_STREAMS_ZTSTREAMNUMBERS_H
