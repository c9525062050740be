//===- description/ZaMDNameRules.cpp - Which names a description carries --===//

#include "description/ZaMDNameRules.h"

#include "description/ZaMDKeywords.h"
#include "description/ZaMDModel.h"
#include "model/ZaSliderGroup.h"
#include "toolkit/containers/ZtList.h"
#include "toolkit/text/ZtStatus.h"

#include <cctype>
#include <set>
#include <string>

namespace {

// Tests the names in a description against the forms its reader accepts and pushes a warning for
// each one that breaks them. Bodies, materials with their textures, and slider groups with their
// sliders are walked in turn, and null records are skipped. Nothing is changed or refused here,
// and one name can draw two warnings, for its form and for its repetition.
void warn(const char *what, const ZtStr &name, const char *why) {
  ztWarning(ZtStr(what) + " \"" + (name.isNull() ? ZtStr("") : name) + "\" " +
            why);
}

const char kUnreadable[] = "cannot be read back from the written description.";
const char kTwice[] =
    "is written twice; the written description cannot be read back.";

/// Warns about a name met before among the names seen.
void checkUnique(std::set<std::string> &seen, const char *what,
                 const ZtStr &name) {
  // Null and empty names share one key, so a second unnamed record counts as a repetition.
  std::string key = name.isNull() ? std::string() : name.cStr();
  if (!seen.insert(key).second)
    warn(what, name, kTwice);
}

} // namespace

namespace zamd {

bool isPlainName(const ZtStr &name) {
  if (name.isNull())
    return true;
  for (const char *p = name.cStr(); *p; ++p) {
    // The <cctype> functions are undefined for negative values other than EOF, which a plain char
    // above 127 may be.
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ' || std::iscntrl(c))
      return false;
  }
  return true;
}

bool isBodyName(const ZtStr &name) {
  if (name.isNull() || name.length() == 0)
    return false;
  for (const char *p = name.cStr(); *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // The range test comes first, so a byte that the locale calls a letter is still refused.
    if (c > 127 || !(std::isalnum(c) || std::ispunct(c)))
      return false;
  }
  return true;
}

void warnAboutUnreadableNames(const ZaMDModel &d) {
  std::set<std::string> bodyNames;
  zt::forEachIn(d.bodies, [&](const ZaMDBody *b) {
    if (!b)
      return;
    // The parser accepts this name as a parent without looking for a body, so it cannot also
    // identify one.
    if (!isBodyName(b->name) || b->name == zamd::kGlobal)
      warn("Body name", b->name, kUnreadable);
    checkUnique(bodyNames, "Body name", b->name);
  });
  std::set<std::string> materialNames;
  zt::forEachIn(d.materials, [&](const ZaMDMaterial *m) {
    if (!m)
      return;
    // isPlainName passes null and empty names, which textures and sliders may have but a material
    // may not.
    if (!isPlainName(m->name) || m->name.isNull() || m->name.length() == 0)
      warn("Material name", m->name, kUnreadable);
    checkUnique(materialNames, "Material name", m->name);
    for (const ZaMDTexture &t : m->textures)
      if (!isPlainName(t.name))
        warn("Texture name", t.name, kUnreadable);
  });
  zt::forEachIn(d.sliderGroups, [&](const ZaSliderGroup *g) {
    if (!g)
      return;
    if (!isPlainName(g->name))
      warn("Slider group name", g->name, kUnreadable);
    for (const ZtStr &slider : g->sliderNames)
      if (!isPlainName(slider))
        warn("Slider name", slider, kUnreadable);
  });
}

} // namespace zamd
