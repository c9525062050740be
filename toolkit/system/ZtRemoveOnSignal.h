//===- toolkit/system/ZtRemoveOnSignal.h - Removed on signals ---*- C++ -*-===//
//
// A file that is being written and must not outlive an interrupted write
// (the new file beside a target) is registered here. When SIGINT, SIGTERM,
// SIGHUP or SIGXFSZ would end the process, every registered file of the
// process is removed first and the process then ends with that signal, as
// it would have without the registry.
//
// The registry is a fixed table of 32 names of up to PATH_MAX characters,
// so the handler reads it without allocating or locking (it only calls
// getpid, unlink, sigaction and raise). The handler is installed for a
// signal only while at least one file is registered and only where that
// signal has its default action: a program that ignores a signal or has a
// handler of its own keeps it. When the last file is forgotten the default
// action is put back, unless the program has installed a handler since.
// Registering costs a few system calls; a file that finds the table full
// or whose name is too long is still written, only unprotected.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_SYSTEM_ZTREMOVEONSIGNAL_H
#define LW_TOOLKIT_SYSTEM_ZTREMOVEONSIGNAL_H

class ZtRemoveOnSignal {
public:
  ZtRemoveOnSignal() = default;
  ZtRemoveOnSignal(const ZtRemoveOnSignal &) = delete;
  ZtRemoveOnSignal &operator=(const ZtRemoveOnSignal &) = delete;
  /// Forgets the name; the file itself stays.
  ~ZtRemoveOnSignal() { forget(); }

  /// Creates a new file from pattern as mkstemps does (the last
  /// suffixLength characters kept, the six before them replaced) and
  /// registers the name it got, with the four signals held off in the
  /// calling thread in between. The open descriptor, or -1 with errno set.
  /// Forgets an earlier name first.
  int createFile(char *pattern, int suffixLength);

  /// True while a name is registered.
  bool registered() const { return slot_ >= 0; }

  /// Takes the name out of the registry. Call it after the file was
  /// renamed or removed, so that no signal can leave it behind.
  void forget();

private:
  int slot_ = -1;
};

namespace zt {

/// Removes every file that this process has registered. Async-signal-safe:
/// the registry's handlers call it, and so may a program's own handler
/// before it ends the process.
void removeRegisteredFiles();

} // namespace zt

#endif // LW_TOOLKIT_SYSTEM_ZTREMOVEONSIGNAL_H
