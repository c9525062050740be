// Runs the built limbwright program (or another program of the build) as a
// process, with its standard output and standard error captured, in a fresh
// environment whose data directory is a temporary directory of its own.

#ifndef LW_TESTS_TOOL_TOOLRUNNER_H
#define LW_TESTS_TOOL_TOOLRUNNER_H

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

/// What one run left.
struct ToolRun {
  int status = -1; // the exit status; -1 when killed or crashed
  int signal = 0;  // the signal that ended the tool, 0 when it exited
  bool timedOut = false;
  int pid = 0;
  std::string out;
  std::string err;
};

inline std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool fileExists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

/// A temporary directory holding the data directory "data" with its
/// "model" folder; removed with everything in it at the end.
class ToolSandbox {
public:
  ToolSandbox() {
    char name[] = "/tmp/lwXXXXXX";
    root = mkdtemp(name);
    ::mkdir((root + "/data").c_str(), 0755);
    ::mkdir((root + "/data/model").c_str(), 0755);
  }
  ~ToolSandbox() { removeTree(root); }

  /// The model directory as the tool prints it: with a trailing "/".
  std::string modelDir() const { return root + "/data/model/"; }

  /// Copies a file into the model directory under name.
  void addModel(const std::string &source, const std::string &name) const {
    std::ofstream(modelDir() + name, std::ios::binary) << fileText(source);
  }

  /// Runs the tool with args, in directory cwd (the sandbox root when
  /// empty); KEL_DATA_DIR names the sandbox's data directory. inChild, when
  /// given, runs in the new process just before the tool starts.
  ToolRun run(const std::vector<std::string> &args, const std::string &cwd = "",
              const std::function<void()> &inChild = {}) const {
    return runProgram(LW_TOOL_PATH, args, cwd, inChild);
  }

  /// Runs the program at path as run() runs the tool.
  ToolRun runProgram(const char *program, const std::vector<std::string> &args,
                     const std::string &cwd = "",
                     const std::function<void()> &inChild = {}) const {
    const std::string outPath = root + "/.stdout", errPath = root + "/.stderr";
    ToolRun result;
    const pid_t pid = fork();
    result.pid = pid;
    if (pid == 0) {
      const int out =
          ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err =
          ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(err, 2);
      if (::chdir((cwd.empty() ? root : cwd).c_str()) != 0)
        _exit(99);
      if (inChild)
        inChild();
      std::vector<std::string> env = {"KEL_DATA_DIR=" + root + "/data",
                                      "HOME=" + root};
      if (const char *path = std::getenv("PATH"))
        env.push_back(std::string("PATH=") + path);
      if (const char *asan = std::getenv("ASAN_OPTIONS"))
        env.push_back(std::string("ASAN_OPTIONS=") + asan);
      std::vector<char *> argv = {const_cast<char *>(program)};
      for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      std::vector<char *> envp;
      for (std::string &e : env)
        envp.push_back(&e[0]);
      envp.push_back(nullptr);
      ::execve(program, argv.data(), envp.data());
      _exit(98);
    }
    int status = 0;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!result.timedOut && WIFEXITED(status))
      result.status = WEXITSTATUS(status);
    if (!result.timedOut && WIFSIGNALED(status))
      result.signal = WTERMSIG(status);
    result.out = fileText(outPath);
    result.err = fileText(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return result;
  }

  std::string root;

private:
  static void removeTree(const std::string &path) {
    if (DIR *d = ::opendir(path.c_str())) {
      while (dirent *e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
          continue;
        const std::string child = path + "/" + name;
        struct stat st;
        if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
          removeTree(child);
        else
          ::unlink(child.c_str());
      }
      ::closedir(d);
    }
    ::rmdir(path.c_str());
  }
};

#endif // LW_TESTS_TOOL_TOOLRUNNER_H
