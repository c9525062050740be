//===- toolkit/system/ZtProcess.cpp - Process and machine facts -----------===//

#include "toolkit/system/ZtProcess.h"

#include "toolkit/text/ZtStatus.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>

// Wraps single system queries so that callers get plain values and simple failure results. The
// error functions form a chain: errorText makes a heap copy, systemErrorText turns it into a ZtStr
// and frees it, and pushErrorText hands that to ztError. sleepTicks likewise depends on
// ticksPerSecond for its unit.
const char *temporaryDirectory() { return "/var/tmp"; }

char *errorText(int errorNumber) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s", std::strerror(errorNumber));
  return ::strdup(buffer);
}

ZtStr systemErrorText(int errorNumber) {
  char *text = errorText(errorNumber);
  ZtStr result(text);
  std::free(text);
  return result;
}

void pushErrorText(int errorNumber) { ztError(systemErrorText(errorNumber)); }

// Signal 0 only tests whether sending is possible. The pid check matters because kill takes 0 and
// negative values as process groups. A running process that the caller may not signal also gives
// false.
bool processAlive(int pid) { return pid > 0 && ::kill(pid, 0) == 0; }

int readBootId(char *buffer, int size) {
  if (buffer == nullptr || size < 2)
    return 0;
  std::FILE *file = std::fopen("/proc/sys/kernel/random/boot_id", "r");
  if (file == nullptr)
    return 0;
  // Stays 0 when fgets fails, so the buffer's content counts only when the result is positive.
  int count = 0;
  if (std::fgets(buffer, size - 1, file) != nullptr)
    count = static_cast<int>(std::strlen(buffer));
  std::fclose(file);
  return count;
}

int processorCount() { return ::get_nprocs_conf(); }

int fixedLimit() { return 64; }

long ticksPerSecond() {
  long rate = ::sysconf(_SC_CLK_TCK);
  // The fallback also keeps the divisor in sleepTicks above zero.
  return rate > 0 ? rate : 100;
}

int sleepTicks(long n) {
  long rate = ticksPerSecond();
  struct timespec span;
  span.tv_sec = n / rate;
  // At 100 ticks per second, n = 250 gives 2 seconds and 50 * 10000000 = 500000000 nanoseconds.
  // The remainder is below rate, which keeps this field under one second. A signal can cut the
  // sleep short; the time left is not reported.
  span.tv_nsec = (n % rate) * (1000000000L / rate);
  return ::nanosleep(&span, nullptr);
}

bool currentUser(ZtStr *loginName, ZtStr *fullName) {
  struct passwd *entry = ::getpwuid(::geteuid());
  if (entry == nullptr)
    return false;
  if (loginName != nullptr)
    *loginName = entry->pw_name;
  if (fullName != nullptr)
    *fullName = entry->pw_gecos;
  return true;
}
