//===- rig/scaling/ZaBodyScalingSet.cpp - Scalings by body id -------------===//

#include "rig/scaling/ZaBodyScaling.h"

#include "toolkit/text/ZtStatus.h"

#include <cstdint>

namespace {

/// True for an id a set may hold; otherwise pushes why not.
bool acceptedBodyId(std::int64_t id) {
  // The 64-bit parameter lets combine() pass a raised id before narrowing it: 2147483647 plus 1 is
  // refused here instead of overflowing an int.
  if (id >= 0 && id <= ZaBodyScalingSet::kMaxBodyId)
    return true;
  ztError("Invalid body id %lld for a body scaling.", (long long)id);
  return false;
}

} // namespace

ZaBodyScalingSet::ZaBodyScalingSet(const ZaBodyScalingSet &other) {
  *this = other;
}

ZaBodyScalingSet &ZaBodyScalingSet::operator=(const ZaBodyScalingSet &other) {
  if (this == &other)
    return *this;
  clear();
  scalingCount = other.scalingCount;
  scalings.setSize(other.scalings.count());
  for (int i = 0; i < scalings.count(); ++i)
    scalings[i] =
        other.scalings[i] ? new ZaBodyScaling(*other.scalings[i]) : nullptr;
  for (ZtListIter<Include *> it(other.includes); !it.atEnd(); it.next())
    includes.append(new Include(**it.data()));
  return *this;
}

ZaBodyScalingSet::~ZaBodyScalingSet() { clear(); }

bool ZaBodyScalingSet::has(int id) const { return get(id) != nullptr; }

ZaBodyScaling *ZaBodyScalingSet::get(int id) const {
  return id >= 0 && id < scalings.count() ? scalings[id] : nullptr;
}

int ZaBodyScalingSet::maxBodyId() const {
  // Slot 0 is not looked at, so a set holding only body 0 gives 0, just as an empty set does.
  for (int id = scalings.count() - 1; id >= 1; --id)
    if (scalings[id])
      return id;
  return 0;
}

void ZaBodyScalingSet::add(const ZaBodyScaling &s) {
  const int id = s.bodyId;
  if (!acceptedBodyId(id))
    return;
  if (has(id)) {
    ztError("There is already a body scaling for body %d.", id);
    return;
  }
  store(new ZaBodyScaling(s));
}

void ZaBodyScalingSet::store(ZaBodyScaling *s) {
  const int id = s->bodyId;
  if (id >= scalings.count()) {
    const int old = scalings.count();
    scalings.setSize(id + 1); // the storage behind grows geometrically
    // The new slots must be null before the delete below and before get() or clear() reads them.
    // With 3 slots and id 7, slots 3 to 7 are filled.
    for (int i = old; i <= id; ++i)
      scalings[i] = nullptr;
  }
  delete scalings[id];
  scalings[id] = s;
}

void ZaBodyScalingSet::remove(int id) {
  if (!has(id))
    return;
  delete scalings[id];
  // The slot count stays, so after removing its highest body a set still compares unequal to one
  // that never grew that far.
  scalings[id] = nullptr;
}

void ZaBodyScalingSet::moveScaling(int from, int to) {
  if (from == to || !acceptedBodyId(to) || !has(from))
    return;
  ZaBodyScaling *moved = scalings[from];
  // Emptying the old slot first leaves the scaling with one owner, and its id must change before
  // store(), which picks the slot from it.
  scalings[from] = nullptr;
  moved->bodyId = to;
  store(moved);
}

ZtList<ZaBodyScalingSet::Include *> &
ZaBodyScalingSet::addInclude(const ZtStr &fileName, int offset) {
  Include *entry = new Include;
  entry->fileName = fileName;
  entry->bodyIdOffset = offset;
  includes.append(entry);
  return includes;
}

void ZaBodyScalingSet::clearIncludes() {
  for (ZtListIter<Include *> it(includes); !it.atEnd(); it.next())
    delete *it.data();
  includes.clear();
}

void ZaBodyScalingSet::clear() {
  for (ZaBodyScaling *s : scalings)
    delete s;
  scalings.setSize(0);
  clearIncludes();
}

bool ZaBodyScalingSet::operator==(const ZaBodyScalingSet &other) const {
  if (scalingCount != other.scalingCount ||
      scalings.count() != other.scalings.count() ||
      includes.count() != other.includes.count())
    return false;
  for (int i = 0; i < scalings.count(); ++i) {
    const ZaBodyScaling *a = scalings[i], *b = other.scalings[i];
    // Once the first test passes, both are null or neither is, so checking a alone allows both to
    // be dereferenced.
    if ((a == nullptr) != (b == nullptr) || (a && *a != *b))
      return false;
  }
  ZtListIter<Include *> mine(includes), theirs(other.includes);
  // The include counts were found equal above, so theirs cannot run out before mine.
  for (; !mine.atEnd(); mine.next(), theirs.next()) {
    const Include &a = **mine.data(), &b = **theirs.data();
    if (a.fileName != b.fileName || a.bodyIdOffset != b.bodyIdOffset)
      return false;
  }
  return true;
}

void ZaBodyScalingSet::combine(const ZaBodyScalingSet &a,
                               const ZaBodyScalingSet &b, int offset) {
  // Assigning a to this set would destroy b if b were this set. Working from copies avoids that,
  // and the inner call sees no aliasing, so it recurses only once.
  if (&a == this || &b == this) {
    const ZaBodyScalingSet first(a), second(b);
    combine(first, second, offset);
    return;
  }
  *this = a;
  // If the highest id in a is 12, bodies 1 and 3 of b become 13 and 15.
  if (offset < 0)
    offset = a.maxBodyId();
  int count = scalingCount;
  // Only the scalings of b are taken over; the INCLUDE entries are those copied from a.
  for (const ZaBodyScaling *s : b.scalings) {
    if (!s)
      continue;
    const std::int64_t id = std::int64_t(s->bodyId) + offset;
    if (!acceptedBodyId(id))
      return;
    // Testing here gives a clash the message about combining; add() would push its own.
    if (has(int(id))) {
      ztError("Combining would result in two scalings for body %d", int(id));
      return;
    }
    ZaBodyScaling shifted(*s);
    shifted.bodyId = int(id);
    add(shifted);
    ++count;
  }
  // Stored only after the last scaling, so an early return leaves the count copied from a.
  scalingCount = count;
}
