//===- tests/driver/DriverSupport.h - Driver arguments, results -*- C++ -*-===//
//
// What every command file of lw-driver works with: the arguments after the
// command's name, the answer that sends a wrong argument list back to the
// usage text, the readers of the inputs, and the result lines on standard
// output ("name value ...": ints in decimal, floats as "%.9g", a coordinate
// system as its 3x3 by rows and then its translation).
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_DRIVER_DRIVERSUPPORT_H
#define LW_TESTS_DRIVER_DRIVERSUPPORT_H

#include "toolkit/containers/ZtArray.h"

#include <string>

class ZaModel;
class ZaMotion;
class ZaUnlockedMapping;
class ZtCoordSystem;

/// The arguments of a command, its name not included.
class DriverArgs {
public:
  DriverArgs(int argc, const char *const *argv) : argc_(argc), argv_(argv) {}

  int count() const { return argc_; }
  const char *operator[](int i) const { return argv_[i]; }
  /// Argument i as a whole int (decimal, optional sign); false when it is
  /// none or lies outside the int range.
  bool integer(int i, int *value) const;
  /// Argument i as a comma-separated list of whole ints, "-" for none.
  bool integers(int i, ZtArray<int> *values) const;

private:
  int argc_;
  const char *const *argv_;
};

/// How a command ended: Done whatever the library said (its messages are
/// reported at the end), Usage for a wrong argument list.
enum class DriverStatus { Done, Usage };

using DriverHandler = DriverStatus (*)(const DriverArgs &args);

/// One command of the table in main.cpp.
struct DriverCommand {
  const char *name;
  const char *synopsis;
  DriverHandler handler;
};

//===--- Reading the inputs -----------------------------------------------===//
// Each reads with the library's reader and answers whether that pushed no
// error; the messages stay on the list.

/// ZaModel::readFile.
bool readModel(ZaModel &model, const char *path);
/// ZaUnlockedMapping::readFile, includes resolved unless asked otherwise.
bool readMapping(ZaUnlockedMapping &mapping, const char *path,
                 bool resolveIncludes = true);
/// loadMotion.
bool readMotion(ZaMotion &motion, const char *path);

/// One result line: the name, then each value after a blank; written to
/// standard output when the object goes.
class ResultLine {
public:
  explicit ResultLine(const char *name) : text_(name) {}
  ResultLine(const ResultLine &) = delete;
  ResultLine &operator=(const ResultLine &) = delete;
  ~ResultLine();

  ResultLine &operator<<(int value);
  ResultLine &operator<<(double value);
  ResultLine &operator<<(const char *text);
  ResultLine &operator<<(const ZtArray<int> &values);
  ResultLine &operator<<(const ZtCoordSystem &system);

private:
  std::string text_;
};

#endif // LW_TESTS_DRIVER_DRIVERSUPPORT_H
