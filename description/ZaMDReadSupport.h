//===- description/ZaMDReadSupport.h - Reader support -----------*- C++ -*-===//
//
// What the section readers of a model description share: the item loop over
// a section's block, the tests of name values, the floating-point value
// readers that refuse what is not a finite float, and the message for an
// unrecognized key.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDREADSUPPORT_H
#define LW_DESCRIPTION_ZAMDREADSUPPORT_H

#include "toolkit/math/ZtFColor.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtTaggedItem.h"

/// One item of a section, as the tokenizer returned it.
struct ZaMDItem {
  ZtStr key;
  ZtStr value;
  bool simple = false;

  /// The key, compared without regard to case.
  bool is(const char *keyword) const { return key.compareNoCase(keyword) == 0; }
};

/// Reads the items of the stream one after the other and hands each to
/// handle, which answers false to stop. True when the input ended (the
/// caller then runs its end tests); false when the tokenizer failed (its
/// error stands) or handle stopped.
template <typename Handle> bool forEachItem(std::istream &in, Handle handle) {
  for (;;) {
    ZaMDItem item;
    if (!readTaggedItem(in, item.key, item.value, &item.simple))
      return false;
    if (item.key.isNull())
      return true;
    if (!handle(item))
      return false;
  }
}

/// forEachItem over the text of a section's block.
template <typename Handle> bool forEachItem(const ZtStr &block, Handle handle) {
  ZtISStream in(block.isNull() ? "" : block.cStr());
  return forEachItem(static_cast<std::istream &>(in), handle);
}

/// True when the text holds a blank or a control character (a tab, a line
/// end or any other); such characters never stand in a name.
bool holdsBlankOrControl(const ZtStr &text);
/// True when the text holds a control character.
bool holdsControl(const ZtStr &text);

/// A name value of one word: the item must be simple (else invalid is
/// pushed) and hold no blank or control character (else spaces, then
/// invalid). Stores the value in out on success.
bool readName(const ZaMDItem &item, const char *invalid, const char *spaces,
              ZtStr &out);

/// ZtStr::readFloat, refusing a value that is not a finite float with
/// "Invalid floating point value.".
bool readFiniteFloat(ZtStr &text, float *value);
/// Three finite floats, with "Invalid X component" (Y, Z) above the
/// number's message for the one that failed.
bool readFinitePoint(ZtStr &text, ZtPoint *point);
/// readFinitePoint into a colour.
bool readFiniteColor(ZtStr &text, ZtFColor *color);

/// Pushes "Unrecognized key word \"", the key as written and tail as one
/// plain text.
void pushUnrecognizedKey(const ZtStr &key, const char *tail = "\".");

#endif // LW_DESCRIPTION_ZAMDREADSUPPORT_H
