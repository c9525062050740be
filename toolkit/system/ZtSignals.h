//===- toolkit/system/ZtSignals.h - Signal reports --------------*- C++ -*-===//
//
// The crash reporter for signals, and the process-wide hold that ignores
// SIGPIPE while a stream writes into or reads from an external program.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTSIGNALS_H
#define LW_TOOLKIT_SYSTEM_ZTSIGNALS_H

/// Installs signalHandler for the crash signals (quit, illegal instruction,
/// abort, arithmetic exception, bus error, segmentation fault) and, unless
/// crashOnly is true, also for hangup, interrupt, broken pipe, alarm clock,
/// termination and the two user signals.
void installSignalHandlers(bool crashOnly);

/// Removes the files registered by ZtRemoveOnSignal, writes "signal
/// caught: \n" and the signal's name line to standard error and ends the
/// process through an abort.
[[noreturn]] void signalHandler(int signalNumber);

namespace zt {

/// The name line that signalHandler writes for a signal, or null.
const char *signalNameLine(int signalNumber);

/// While at least one hold is taken, SIGPIPE is ignored, so a write into a
/// pipe whose reader has ended fails instead of ending the process. The last
/// release restores the disposition found by the first hold.
void holdBrokenPipeIgnored();
void releaseBrokenPipeIgnored();

} // namespace zt

#endif // LW_TOOLKIT_SYSTEM_ZTSIGNALS_H
