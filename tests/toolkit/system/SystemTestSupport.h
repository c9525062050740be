//===- tests/toolkit/system/SystemTestSupport.h - Test helpers --*- C++ -*-===//
//
// Helpers of the system-service tests: a private temporary directory, small
// file writers and readers, environment settings undone at the end of a
// test, the messages on the process-wide list, and stub programs.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_SYSTEM_TEST_SUPPORT_H
#define LW_TESTS_SYSTEM_TEST_SUPPORT_H

#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lwtest {

/// A directory made for one test and removed with everything in it.
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/lw-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() {
    std::string command =
        "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
    (void)!std::system(command.c_str());
  }
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

inline void writeFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

/// The names in a directory, "." and ".." left out, sorted.
inline std::vector<std::string> entriesOf(const std::string &dir) {
  std::vector<std::string> names;
  if (DIR *d = ::opendir(dir.c_str())) {
    while (dirent *e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// A shell script, made executable.
inline void writeScript(const std::string &path, const std::string &body) {
  writeFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

/// Environment settings that are undone when the guard ends.
class EnvGuard {
public:
  ~EnvGuard() {
    for (const auto &entry : saved_) {
      if (entry.second.first)
        ::setenv(entry.first.c_str(), entry.second.second.c_str(), 1);
      else
        ::unsetenv(entry.first.c_str());
    }
  }
  void set(const std::string &name, const std::string &value) {
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string &name) {
    remember(name);
    ::unsetenv(name.c_str());
  }

private:
  void remember(const std::string &name) {
    if (saved_.count(name))
      return;
    const char *value = std::getenv(name.c_str());
    saved_[name] = {value != nullptr, value != nullptr ? value : ""};
  }
  std::map<std::string, std::pair<bool, std::string>> saved_;
};

/// The texts of the process-wide message list, oldest first.
inline std::vector<std::string> messages() {
  std::vector<std::string> texts;
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    texts.insert(texts.begin(), m->text().cStr());
  return texts;
}

/// The texts of the process-wide message list, oldest first, then cleared.
inline std::vector<std::string> takeMessages() {
  std::vector<std::string> texts = messages();
  ztStatus.clear();
  return texts;
}

/// Runs fn in a forked child with the rights of an ordinary user ("nobody")
/// when the tests run as root, so that permission checks apply, and returns
/// the text fn returned.
inline std::string inUnprivilegedChild(const std::function<std::string()> &fn) {
  int fds[2];
  if (::pipe(fds) != 0)
    return "<no pipe>";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 ||
                             ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(2);
    std::string out = fn();
    (void)!::write(fds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

/// The messages as one text, a line each, oldest first.
inline std::string joined(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines)
    text += line + "\n";
  return text;
}

} // namespace lwtest

#endif // LW_TESTS_SYSTEM_TEST_SUPPORT_H
