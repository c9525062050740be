//===- toolkit/system/ZtEnvironment.h - Environment variables ---*- C++ -*-===//
//
// Environment variables as owned copies. A variable counts as set when it is
// present in the environment, even with an empty value. Copies are
// allocated with the C allocator; the caller frees them with free().
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTENVIRONMENT_H
#define LW_TOOLKIT_SYSTEM_ZTENVIRONMENT_H

/// A copy of the variable's value; null when it is not set.
char *getEnvCopy(const char *name);
/// The same as getEnvCopy.
char *getEnv(const char *name);
/// True when the variable is set.
bool isEnvSet(const char *name);
/// A copy of the value. When the variable is not set,
/// "Environment variable '<name>' not defined.\n" goes to standard error and
/// the process ends with status 1.
char *requireEnv(const char *name);
/// Sets the variable, overwriting; 0 on success.
int setEnv(const char *name, const char *value);
/// Removes the variable; 0 on success.
int unsetEnv(const char *name);

#endif // LW_TOOLKIT_SYSTEM_ZTENVIRONMENT_H
