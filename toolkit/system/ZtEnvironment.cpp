//===- toolkit/system/ZtEnvironment.cpp - Environment variables -----------===//

#include "toolkit/system/ZtEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Wraps the C library's environment calls so that lookups hand out heap copies, which a later
// setEnv or unsetEnv cannot change. Every lookup goes through getEnvCopy, where a null name counts
// as not set, and callers own the pointers they receive.
char *getEnvCopy(const char *name) {
  const char *value = name != nullptr ? std::getenv(name) : nullptr;
  return value != nullptr ? ::strdup(value) : nullptr;
}

char *getEnv(const char *name) { return getEnvCopy(name); }

bool isEnvSet(const char *name) {
  char *value = getEnvCopy(name);
  std::free(value);
  return value != nullptr;
}

char *requireEnv(const char *name) {
  char *value = getEnvCopy(name);
  if (value == nullptr) {
    std::fprintf(stderr, "Environment variable '%s' not defined.\n",
                 name != nullptr ? name : "");
    std::exit(1);
  }
  return value;
}

int setEnv(const char *name, const char *value) {
  return ::setenv(name, value, 1);
}

int unsetEnv(const char *name) { return ::unsetenv(name); }
