//===- toolkit/system/ZtChildProcess.cpp - Started programs ---------------===//

#include "toolkit/system/ZtChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

/// The spawn attributes: default SIGPIPE and an empty signal mask.
struct SpawnAttributes {
  posix_spawnattr_t attr;
  SpawnAttributes() {
    posix_spawnattr_init(&attr);
    sigset_t set;
    sigemptyset(&set);
    posix_spawnattr_setsigmask(&attr, &set);
    sigaddset(&set, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &set);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

/// The descriptor set-up of the child: the given standard input and output,
/// nothing else inherited beyond standard error.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions(int stdinFd, int stdoutFd) {
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0)
      posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    if (stdoutFd >= 0)
      posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

int waitForPid(pid_t pid, int *status) {
  for (;;) {
    if (::waitpid(pid, status, 0) == pid)
      return 0;
    if (errno != EINTR)
      return -1;
  }
}

/// In the forked child: the signal set-up of a started program, all
/// descriptors above standard error closed except keep.
void prepareChild(int keep) {
  ::signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  unsigned first = STDERR_FILENO + 1;
  if (keep > static_cast<int>(first))
    ::close_range(first, static_cast<unsigned>(keep) - 1, 0);
  ::close_range(static_cast<unsigned>(keep) + 1, ~0U, 0);
}

} // namespace

ZtChildProcess::~ZtChildProcess() {
  if (running())
    wait();
}

int ZtChildProcess::start(const char *path, const char *const *argv,
                          int stdinFd, int stdoutFd) {
  if (running())
    wait();
  SpawnAttributes attributes;
  SpawnActions actions(stdinFd, stdoutFd);
  pid_t pid = -1;
  int err = ::posix_spawn(&pid, path, &actions.actions, &attributes.attr,
                          const_cast<char *const *>(argv), environ);
  if (err != 0)
    return err;
  pid_ = pid;
  return 0;
}

int ZtChildProcess::wait() {
  if (!running()) {
    errno = ECHILD;
    return -1;
  }
  int status = 0;
  int rc = waitForPid(pid_, &status);
  pid_ = -1;
  return rc == 0 ? status : -1;
}

namespace zt {

int startDetachedProcess(const char *path, const char *const *argv) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0)
    return errno;
  pid_t middle = ::fork();
  if (middle < 0) {
    int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return err;
  }
  if (middle == 0) {
    // The middle process starts the program and ends at once, so the
    // program is adopted by init and reaped there.
    pid_t pid = ::fork();
    if (pid == 0) {
      prepareChild(report[1]);
      ::execv(path, const_cast<char *const *>(argv));
    }
    int err = errno;
    if (pid > 0)
      ::_exit(0);
    (void)!::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  waitForPid(middle, &status);
  int err = 0;
  ssize_t n;
  do
    n = ::read(report[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  ::close(report[0]);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

} // namespace zt
