//===- fuzz/FuzzSupport.h - Shared pieces of the fuzz targets ---*- C++ -*-===//
//
// What the fuzz targets share: silencing the standard streams some readers
// report on, and the two ways a target stops at a fault: check(false)
// aborts, and fail() first prints what went wrong with the text that shows
// it.
//
//===----------------------------------------------------------------------===//

#ifndef LW_FUZZ_FUZZSUPPORT_H
#define LW_FUZZ_FUZZSUPPORT_H

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace lwfuzz {

/// Silences std::cerr and std::cout for the rest of the run ("V" records of
/// a version-1 model report on std::cerr); each input calls it, only the
/// first call does anything.
inline void quietStreams() {
  static const bool quiet = [] {
    std::cerr.setstate(std::ios_base::badbit);
    std::cout.setstate(std::ios_base::badbit);
    return true;
  }();
  (void)quiet;
}

/// Aborts unless ok.
inline void check(bool ok) {
  if (!ok)
    std::abort();
}

/// Prints what went wrong and the text that shows it on standard error.
inline void report(const char *what, const std::string &text) {
  std::fprintf(stderr, "%s\n---\n%s\n---\n", what, text.c_str());
}

/// Reports what went wrong with the text, and aborts.
[[noreturn]] inline void fail(const char *what, const std::string &text) {
  report(what, text);
  std::abort();
}

} // namespace lwfuzz

#endif // LW_FUZZ_FUZZSUPPORT_H
