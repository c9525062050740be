/*
 * Checks what the signal handler prints, which signals get it, and how nested requests to ignore
 * SIGPIPE behave. Cases that end the process run as death tests, in a child of their own, so
 * handlers installed there do not reach the test program. The other tests change the dispositions
 * of this very process and must put them back.
 */
#include "toolkit/system/ZtSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

void expectDefaultOrHandler(int sig, void (*handler)(int)) {
  struct sigaction action;
  // A null new action only queries the current one and changes nothing.
  ASSERT_EQ(::sigaction(sig, nullptr, &action), 0);
  EXPECT_EQ(action.sa_handler, handler) << sig;
}

TEST(ZtSignalsDeathTest, HandlerWritesTheFixedTextsAndAborts) {
  // Calling the handler directly allows even 19 to be tested, which on Linux is SIGSTOP and can't
  // be caught. The anchors rule out further text, so 7 is reported without a name.
  struct {
    int signal;
    const char *report;
  } cases[] = {
      {13, "^signal caught: \nBroken Pipe\n$"},
      {7, "^signal caught: \n$"},
      {11, "^signal caught: \nSegmentation Fault\n$"},
      {6, "^signal caught: \nAbort\n$"},
      {19, "^signal caught: \nStopped\n$"},
  };
  for (const auto &c : cases)
    EXPECT_DEATH(signalHandler(c.signal), c.report) << c.signal;
}

TEST(ZtSignalsDeathTest, InstalledHandlerReportsARealSignal) {
  EXPECT_DEATH(
      {
        installSignalHandlers(false);
        ::raise(SIGTERM);
      },
      "signal caught: \nTerminated\n");
  // A handled abort still ends the process.
  EXPECT_DEATH(
      {
        installSignalHandlers(true);
        ::raise(SIGABRT);
      },
      "signal caught: \nAbort\n");
}

TEST(ZtSignalsTest, InstallChoosesTheSignals) {
  // Signal numbers start at 1, so element 0 stays unused.
  struct sigaction saved[32];
  for (int s = 1; s < 32; ++s)
    ::sigaction(s, nullptr, &saved[s]);
  installSignalHandlers(true);
  expectDefaultOrHandler(SIGSEGV, signalHandler);
  expectDefaultOrHandler(SIGBUS, signalHandler);
  // With true, SIGTERM keeps its earlier disposition; the call with false below takes it over as
  // well.
  expectDefaultOrHandler(SIGTERM, saved[SIGTERM].sa_handler);
  installSignalHandlers(false);
  expectDefaultOrHandler(SIGTERM, signalHandler);
  expectDefaultOrHandler(SIGUSR2, signalHandler);
  expectDefaultOrHandler(SIGCHLD, saved[SIGCHLD].sa_handler);
  expectDefaultOrHandler(SIGTSTP, saved[SIGTSTP].sa_handler);
  // SIGKILL and SIGSTOP are left out because the system refuses to change their action.
  for (int s = 1; s < 32; ++s)
    if (s != SIGKILL && s != SIGSTOP)
      ::sigaction(s, &saved[s], nullptr);
}

TEST(ZtSignalsTest, BrokenPipeHoldsNestAndRestore) {
  // Starting from the default gives the last release a known state to restore, one that differs
  // from ignoring.
  void (*before)(int) = ::signal(SIGPIPE, SIG_DFL);
  zt::holdBrokenPipeIgnored();
  zt::holdBrokenPipeIgnored();
  expectDefaultOrHandler(SIGPIPE, SIG_IGN);
  // Holds are counted: after two holds, the first release must leave the signal ignored.
  zt::releaseBrokenPipeIgnored();
  expectDefaultOrHandler(SIGPIPE, SIG_IGN);
  zt::releaseBrokenPipeIgnored();
  expectDefaultOrHandler(SIGPIPE, SIG_DFL);
  zt::releaseBrokenPipeIgnored(); // unmatched: no effect
  expectDefaultOrHandler(SIGPIPE, SIG_DFL);
  ::signal(SIGPIPE, before);
}

} // namespace
