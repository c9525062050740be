//===- toolkit/system/ZtChildProcess.h - Started programs -------*- C++ -*-===//
//
// Starts an external program directly, without a shell, so that every
// argument reaches it unchanged. The child gets the default SIGPIPE
// disposition and an empty signal mask, and inherits no descriptor beyond
// its standard input, output and error.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTCHILDPROCESS_H
#define LW_TOOLKIT_SYSTEM_ZTCHILDPROCESS_H

#include <sys/types.h>

/// One started program that its starter waits for.
class ZtChildProcess {
public:
  ZtChildProcess() = default;
  ZtChildProcess(const ZtChildProcess &) = delete;
  ZtChildProcess &operator=(const ZtChildProcess &) = delete;
  /// Waits for a program that is still running.
  ~ZtChildProcess();

  /// Starts the program at path with argv (argv[0] first, null-terminated).
  /// Standard input and output become stdinFd and stdoutFd when they are 0
  /// or above, and stay the caller's otherwise. Returns 0, or the error
  /// number when the program could not be started.
  int start(const char *path, const char *const *argv, int stdinFd,
            int stdoutFd);

  /// True between a successful start and wait.
  bool running() const { return pid_ > 0; }

  /// Waits for the program's end and returns its wait status; -1 (with
  /// errno set) when there was nothing to wait for.
  int wait();

private:
  pid_t pid_ = -1;
};

namespace zt {

/// Starts the program at path with argv in the background, detached so
/// that its end leaves no process entry behind; the call does not wait for
/// the program. Returns 0, or the error number when it could not be started.
int startDetachedProcess(const char *path, const char *const *argv);

} // namespace zt

#endif // LW_TOOLKIT_SYSTEM_ZTCHILDPROCESS_H
