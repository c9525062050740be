//===- tests/driver/MotionOpsSupport.h - Motion-operation args --*- C++ -*-===//
//
// What the motion-operation commands share: options after the positional
// arguments ("--name" and a fixed number of values), numbers, mappings read
// with their includes resolved and given an active lock set, motions saved
// only without errors, bodies looked up by id (models and motions are read
// with DriverSupport.h). Every reader answers false after the
// library's messages (or a message of its own) are on the list.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_DRIVER_MOTIONOPSSUPPORT_H
#define LW_TESTS_DRIVER_MOTIONOPSSUPPORT_H

#include "DriverSupport.h"

#include "rig/mapping/ZaLockedMapping.h"

#include <map>
#include <string>
#include <vector>

class ZaBody;
class ZaModel;
class ZaMotion;

namespace driver {

/// The options a command takes: name (with "--") -> how many values follow.
using OptionArities = std::map<std::string, int>;

/// The options given after the positional arguments.
class Options {
public:
  /// Parses the arguments from first on; false for an unknown option, a
  /// missing value or a repeated option.
  bool parse(const DriverArgs &args, int first, const OptionArities &arities);
  bool has(const std::string &name) const { return given_.count(name) != 0; }
  /// Value i of the option; null when it was not given.
  const char *value(const std::string &name, int i = 0) const;
  /// Value i as a whole int or a float; false when it is none (or the
  /// option was not given).
  bool integer(const std::string &name, int i, int *out) const;
  bool number(const std::string &name, int i, float *out) const;

private:
  std::map<std::string, std::vector<const char *>> given_;
};

/// The whole text as a float (any strtof form); false otherwise.
bool number(const char *text, float *value);
/// A comma-separated list of ints.
bool intList(const char *text, ZtArray<int> *values);

/// Reads the mapping with its includes resolved; with lockIds (comma-
/// separated) its lock set becomes active and holds them.
bool readMapping(ZaLockedMapping &mapping, const char *path,
                 const char *lockIds = nullptr);
/// The model's body of that id; null after an error of its own.
const ZaBody *bodyOf(const ZaModel &model, int id);
/// The mapping's body map of that id; null after an error of its own.
ZaUnlockedBodyMap *bodyMapOf(const ZaUnlockedMapping &mapping, int id);
/// Saves the motion in the given kind unless an error stands.
void saveOutput(ZaMotion &motion, int kind, const char *path);

} // namespace driver

#endif // LW_TESTS_DRIVER_MOTIONOPSSUPPORT_H
