//===- toolkit/system/ZtRemoveOnSignal.cpp - Files removed on signals -----===//

#include "toolkit/system/ZtRemoveOnSignal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
constexpr int signalCount = sizeof cleanupSignals / sizeof cleanupSignals[0];

/// One registered name. state: 0 free, 1 being filled, 2 registered.
struct Slot {
  std::atomic<int> state{0};
  pid_t owner = 0;
  char path[PATH_MAX] = {};
};

constexpr int slotCount = 32;
Slot slots[slotCount];

static_assert(std::atomic<int>::is_always_lock_free,
              "the handler reads the slots without locking");

/// What the installing side keeps: how many names are registered and on
/// which signals the handler went in.
std::mutex installMutex;
int registeredCount = 0;
bool installedOn[signalCount] = {};

void removeThenEnd(int signalNumber) {
  const int savedErrno = errno;
  zt::removeRegisteredFiles();
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  ::sigaction(signalNumber, &defaultAction, nullptr);
  // The signal is blocked while its handler runs: raised now, it ends the
  // process with its default action as soon as the handler returns.
  ::raise(signalNumber);
  errno = savedErrno;
}

bool isOurs(const struct sigaction &action) {
  return (action.sa_flags & SA_SIGINFO) == 0 &&
         action.sa_handler == removeThenEnd;
}

/// Puts the handler on every signal that has its default action.
void install() {
  struct sigaction ours = {};
  ours.sa_handler = removeThenEnd;
  sigemptyset(&ours.sa_mask);
  for (int s : cleanupSignals)
    sigaddset(&ours.sa_mask, s);
  for (int i = 0; i < signalCount; ++i) {
    struct sigaction current;
    if (::sigaction(cleanupSignals[i], nullptr, &current) != 0)
      continue;
    const bool isDefault =
        (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    installedOn[i] =
        isDefault && ::sigaction(cleanupSignals[i], &ours, nullptr) == 0;
  }
}

/// Puts the default action back where the handler still is.
void uninstall() {
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  for (int i = 0; i < signalCount; ++i) {
    struct sigaction current;
    if (installedOn[i] &&
        ::sigaction(cleanupSignals[i], nullptr, &current) == 0 &&
        isOurs(current))
      ::sigaction(cleanupSignals[i], &defaultAction, nullptr);
    installedOn[i] = false;
  }
}

/// A registered slot for path, or -1 when the table is full or the name
/// does not fit.
int claimSlot(const char *path) {
  const std::size_t length = std::strlen(path);
  if (length >= PATH_MAX)
    return -1;
  for (int i = 0; i < slotCount; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1))
      continue;
    std::memcpy(slots[i].path, path, length + 1);
    slots[i].owner = ::getpid();
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

/// The four signals blocked in the calling thread while it lives.
class SignalsHeld {
public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : cleanupSignals)
      sigaddset(&set, s);
    held_ = ::pthread_sigmask(SIG_BLOCK, &set, &old_) == 0;
  }
  ~SignalsHeld() {
    if (held_)
      ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

private:
  sigset_t old_;
  bool held_ = false;
};

} // namespace

int ZtRemoveOnSignal::createFile(char *pattern, int suffixLength) {
  forget();
  SignalsHeld held;
  const int fd = ::mkstemps(pattern, suffixLength);
  if (fd < 0)
    return fd;
  const int slot = claimSlot(pattern);
  if (slot < 0)
    return fd;
  {
    std::lock_guard<std::mutex> lock(installMutex);
    if (registeredCount++ == 0)
      install();
  }
  slot_ = slot;
  return fd;
}

void ZtRemoveOnSignal::forget() {
  if (slot_ < 0)
    return;
  slots[slot_].state.store(0);
  slot_ = -1;
  std::lock_guard<std::mutex> lock(installMutex);
  if (--registeredCount == 0)
    uninstall();
}

namespace zt {

void removeRegisteredFiles() {
  const pid_t self = ::getpid();
  for (Slot &slot : slots)
    if (slot.state.load() == 2 && slot.owner == self)
      ::unlink(slot.path);
}

} // namespace zt
