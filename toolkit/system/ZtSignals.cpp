//===- toolkit/system/ZtSignals.cpp - Signal reports ----------------------===//

#include "toolkit/system/ZtSignals.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void writeText(const char *text) {
  (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

int brokenPipeHolds = 0;
struct sigaction savedBrokenPipeAction;

} // namespace

const char *signalNameLine(int signalNumber) {
  switch (signalNumber) {
  case 1: return "hangup\n";
  case 2: return "interrupt (rubout)\n";
  case 3: return "quit (ASCII FS)\n";
  case 4: return "illegal instruction\n";
  case 6: return "Abort\n";
  case 8: return "Arithmetic Exception\n";
  case 9: return "Killed\n";
  case 10: return "User Signal 1\n";
  case 11: return "Segmentation Fault\n";
  case 12: return "User Signal 2\n";
  case 13: return "Broken Pipe\n";
  case 14: return "Alarm Clock\n";
  case 15: return "Terminated\n";
  case 17: return "Child Status Changed\n";
  case 18: return "Continued\n";
  case 19: case 20: case 21: case 22: return "Stopped\n";
  default: return nullptr;
  }
}

void signalHandler(int signalNumber) {
  writeText("signal caught: \n");
  if (const char *line = signalNameLine(signalNumber))
    writeText(line);
  // The abort below raises SIGABRT, which may be handled by this very
  // function: put the default back so that it ends the process.
  ::signal(SIGABRT, SIG_DFL);
  std::abort();
}

void installSignalHandlers(bool crashOnly) {
  static const int crashSignals[] = {SIGQUIT, SIGILL,  SIGABRT,
                                     SIGFPE,  SIGBUS, SIGSEGV};
  static const int otherSignals[] = {SIGHUP,  SIGINT,  SIGPIPE, SIGALRM,
                                     SIGTERM, SIGUSR1, SIGUSR2};
  for (int s : crashSignals)
    ::signal(s, signalHandler);
  if (!crashOnly)
    for (int s : otherSignals)
      ::signal(s, signalHandler);
}

void holdBrokenPipeIgnored() {
  if (brokenPipeHolds++ > 0)
    return;
  struct sigaction ignore;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &savedBrokenPipeAction);
}

void releaseBrokenPipeIgnored() {
  if (brokenPipeHolds <= 0 || --brokenPipeHolds > 0)
    return;
  ::sigaction(SIGPIPE, &savedBrokenPipeAction, nullptr);
}
