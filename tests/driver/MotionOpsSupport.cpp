//===- tests/driver/MotionOpsSupport.cpp - Motion-operation args ----------===//

#include "MotionOpsSupport.h"

#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "toolkit/text/ZtStatus.h"

#include <cstdlib>
#include <cstring>

namespace driver {

// Walks one option group at a time. The stored values are the argument pointers themselves, so the
// argument strings must outlive this object. A refused parse leaves the options before the bad one
// in given_.
bool Options::parse(const DriverArgs &args, int first,
                    const OptionArities &arities) {
  for (int i = first; i < args.count();) {
    const auto option = arities.find(args[i]);
    // The last value sits at i plus the arity: with 9 arguments, an option at 7 that takes 2
    // values would need index 9 and is refused.
    if (option == arities.end() || given_.count(option->first) ||
        i + option->second >= args.count())
      return false;
    // Indexing creates the entry even for an option without values, and that entry is what has()
    // finds.
    std::vector<const char *> &values = given_[option->first];
    for (int k = 1; k <= option->second; ++k)
      values.push_back(args[i + k]);
    i += option->second + 1;
  }
  return true;
}

const char *Options::value(const std::string &name, int i) const {
  const auto found = given_.find(name);
  return found == given_.end() || i >= int(found->second.size())
             ? nullptr
             : found->second[std::size_t(i)];
}

bool Options::integer(const std::string &name, int i, int *out) const {
  // Wraps the value as a one-argument list to reuse the integer parser. The null test must come
  // first, as value() answers null for an absent option.
  const char *argv[1] = {value(name, i)};
  return argv[0] && DriverArgs(1, argv).integer(0, out);
}

bool Options::number(const std::string &name, int i, float *out) const {
  // The qualification is needed because the member of the same name hides the free function.
  return driver::number(value(name, i), out);
}

bool number(const char *text, float *value) {
  if (!text || !*text)
    return false;
  char *end = nullptr;
  *value = std::strtof(text, &end);
  // strtof skips leading white space by itself, so " 1.5" passes the end test and only the check
  // of the first character refuses it.
  return *end == '\0' && !std::strchr(" \t\n\r\f\v", text[0]);
}

bool intList(const char *text, ZtArray<int> *values) {
  const char *argv[1] = {text};
  return text && std::strcmp(text, "-") != 0 &&
         DriverArgs(1, argv).integers(0, values);
}

bool readMapping(ZaLockedMapping &mapping, const char *path,
                 const char *lockIds) {
  // The lock list is parsed before the file is read, so a bad list leaves the mapping untouched.
  ZtArray<int> ids;
  if (lockIds && !intList(lockIds, &ids)) {
    ztError("Invalid list of locked variables '%s'.", lockIds);
    return false;
  }
  if (!::readMapping(mapping, path))
    return false;
  if (lockIds) {
    mapping.locks.active = true;
    mapping.locks.ids.insert(ids.begin(), ids.end());
  }
  return true;
}

const ZaBody *bodyOf(const ZaModel &model, int id) {
  const ZaBody *body = model.bodyById(id);
  if (!body)
    ztError("The model has no body %d.", id);
  return body;
}

ZaUnlockedBodyMap *bodyMapOf(const ZaUnlockedMapping &mapping, int id) {
  ZaUnlockedBodyMap *bodyMap = mapping.byBodyId(id);
  if (!bodyMap)
    ztError("The mapping has no body map for body %d.", id);
  return bodyMap;
}

void saveOutput(ZaMotion &motion, int kind, const char *path) {
  // Looks at the whole list, so an error from any earlier step also prevents the save.
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    if (m->isError())
      return;
  motion.fileKind = kind;
  saveMotion(motion, path);
}

} // namespace driver
