//===- toolkit/containers/ZtArray.cpp - Array allocation failures ---------===//

#include "toolkit/containers/ZtArray.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

// Prints the failed request on standard error and ends the process with abort, so callers need no
// failure path; count may be negative, as setSize passes it unchanged.
void ztArrayAllocationFailure(std::int64_t count, std::int64_t bytes) {
  std::fputs("\n", stderr);
  std::fputs("Unable to allocate memory!\n", stderr);
  std::fprintf(stderr,
               "Attempted to allocate %" PRId64
               " elements, total size: %" PRId64 ".\n",
               count, bytes);
  std::fputs("\n", stderr);
  std::fflush(stderr);
  std::abort();
}
