//===- toolkit/system/ZtSignals.cpp - Signal reports ----------------------===//

#include "toolkit/system/ZtSignals.h"

#include "toolkit/system/ZtRemoveOnSignal.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Reports a fatal signal on standard error and aborts, and separately keeps SIGPIPE ignored while
// holds are outstanding. The handler removes registered files before it writes anything, and it
// uses write directly instead of buffered output. The holds share a counter and one saved action,
// so each hold needs its matching release.
void writeText(const char *text) {
  (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

int brokenPipeHolds = 0;
struct sigaction savedBrokenPipeAction;

} // namespace

namespace zt {

const char *signalNameLine(int signalNumber) {
  static const struct {
    int signalNumber;
    const char *line;
  } lines[] = {
      {1, "hangup\n"},
      {2, "interrupt (rubout)\n"},
      {3, "quit (ASCII FS)\n"},
      {4, "illegal instruction\n"},
      {6, "Abort\n"},
      {8, "Arithmetic Exception\n"},
      {9, "Killed\n"},
      {10, "User Signal 1\n"},
      {11, "Segmentation Fault\n"},
      {12, "User Signal 2\n"},
      {13, "Broken Pipe\n"},
      {14, "Alarm Clock\n"},
      {15, "Terminated\n"},
      {17, "Child Status Changed\n"},
      {18, "Continued\n"},
      {19, "Stopped\n"},
      {20, "Stopped\n"},
      {21, "Stopped\n"},
      {22, "Stopped\n"},
  };
  // A number without a row, such as 5 or 7, gives null; signalHandler then writes only its
  // heading.
  for (const auto &entry : lines)
    if (entry.signalNumber == signalNumber)
      return entry.line;
  return nullptr;
}

} // namespace zt

void signalHandler(int signalNumber) {
  // A file being written must not outlive the process.
  zt::removeRegisteredFiles();
  writeText("signal caught: \n");
  if (const char *line = zt::signalNameLine(signalNumber))
    writeText(line);
  // The abort below raises SIGABRT, which may be handled by this very
  // function: put the default back so that it ends the process.
  ::signal(SIGABRT, SIG_DFL);
  std::abort();
}

// ZtRemoveOnSignal leaves signals with a non-default action alone, so for those set here
// signalHandler does the file removal itself. Call this before the first SIGPIPE hold: a later
// call would replace the ignore action, and the last release would then undo the handler.
void installSignalHandlers(bool crashOnly) {
  static const int crashSignals[] = {SIGQUIT, SIGILL, SIGABRT,
                                     SIGFPE,  SIGBUS, SIGSEGV};
  static const int otherSignals[] = {SIGHUP,  SIGINT,  SIGPIPE, SIGALRM,
                                     SIGTERM, SIGUSR1, SIGUSR2};
  for (int s : crashSignals)
    ::signal(s, signalHandler);
  if (!crashOnly)
    for (int s : otherSignals)
      ::signal(s, signalHandler);
}

namespace zt {

void holdBrokenPipeIgnored() {
  // Only the first hold may save the action. A nested one would save the ignore action itself, and
  // the original could not be restored.
  if (brokenPipeHolds++ > 0)
    return;
  struct sigaction ignore;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &savedBrokenPipeAction);
}

void releaseBrokenPipeIgnored() {
  // An unmatched release does nothing. After two holds the first release lowers the count to 1 and
  // returns; the second reaches 0 and restores.
  if (brokenPipeHolds <= 0 || --brokenPipeHolds > 0)
    return;
  ::sigaction(SIGPIPE, &savedBrokenPipeAction, nullptr);
}

} // namespace zt
