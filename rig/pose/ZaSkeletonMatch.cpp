//===- rig/pose/ZaSkeletonMatch.cpp - Driven bodies, matching -------------===//
//
// matchChildren is recursive by nature: a candidate pair qualifies only when
// its own children match. Here the recursion is a stack of trials, one per
// pair whose children are being matched; a trial that needs the result for
// a candidate pushes the candidate's trial and takes its result when that
// one ends. A trial keeps the pairs of at most two qualifying candidates
// (the last one and the one of the same name), since only those can be
// chosen, and hands the chosen ones up in the order they were found.
//
//===----------------------------------------------------------------------===//

#include "rig/pose/ZaSkeletonMatch.h"

#include "model/ZaModel.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/pose/ZaBodyMapWrapper.h"
#include "toolkit/math/ZtCoordSystem.h"

#include <cmath>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr float kTolerance = 0.001f;

/// Whether the entries first to first + count of the two systems differ by
/// at most the tolerance (a NaN never agrees).
bool entriesAgree(const ZtCoordSystem &a, const ZtCoordSystem &b, int first,
                  int count, int stride) {
  for (int k = 0; k < count; ++k) {
    const int i = first + (k / 3) * stride + k % 3;
    if (!(std::fabs(a.m[i] - b.m[i]) <= kTolerance))
      return false;
  }
  return true;
}

bool rotationsAgree(const ZtCoordSystem &a, const ZtCoordSystem &b) {
  return entriesAgree(a, b, 0, 9, 4);
}

bool positionsAgree(const ZtCoordSystem &a, const ZtCoordSystem &b) {
  return entriesAgree(a, b, 12, 3, 4);
}

ZtCoordSystem localOf(const ZaGenericBody &body) {
  ZtCoordSystem l;
  body.getTransform(l);
  return l;
}

bool isDriven(const ZaGenericBody &body, const ZaUnlockedMapping &mapping) {
  const ZaUnlockedBodyMap *m = mapping.byBodyId(body.id());
  return m && (m->hasMappedTranslation() || m->hasMappedRotation());
}

/// Calls visit on the body and every body below it, depth-first with the
/// children in their order, each body once; visit answers whether to go
/// below the body.
template <typename Visit>
void walkSubtree(const ZaGenericBody &top, Visit visit) {
  std::unordered_set<const ZaGenericBody *> seen;
  std::vector<const ZaGenericBody *> stack(1, &top);
  while (!stack.empty()) {
    const ZaGenericBody *body = stack.back();
    stack.pop_back();
    if (!seen.insert(body).second || !visit(*body))
      continue;
    for (int i = body->childCount() - 1; i >= 0; --i)
      if (const ZaGenericBody *child = body->child(i))
        stack.push_back(child);
  }
}

/// Whether a driven body lies below each body of a subtree, found once per
/// body, bottom-up. Bodies whose ids lie below idLimit (a model's slot
/// count) are kept in a table by id, any other in a hash by address.
class DrivenBelow {
public:
  DrivenBelow(const ZaGenericBody &top, const ZaUnlockedMapping &mapping,
              int idLimit)
      : byId_(std::size_t(idLimit > 0 ? idLimit : 0), kUnseen) {
    std::vector<const ZaGenericBody *> order, stack(1, &top);
    while (!stack.empty()) {
      const ZaGenericBody *body = stack.back();
      stack.pop_back();
      if (!markSeen(body))
        continue;
      order.push_back(body);
      for (int i = body->childCount() - 1; i >= 0; --i)
        if (const ZaGenericBody *child = body->child(i))
          stack.push_back(child);
    }
    // A body's children come after it: walk back from the end.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      bool below = false;
      for (int i = 0; i < (*it)->childCount() && !below; ++i)
        if (const ZaGenericBody *child = (*it)->child(i))
          below = isDriven(*child, mapping) || at(child);
      set(*it, below);
    }
  }

  bool at(const ZaGenericBody *body) const {
    if (inTable(body))
      return byId_[std::size_t(body->id())] == kBelow;
    auto found = others_.find(body);
    return found != others_.end() && found->second;
  }

private:
  enum : char { kUnseen, kSeen, kBelow };

  bool inTable(const ZaGenericBody *body) const {
    return body->id() >= 0 && std::size_t(body->id()) < byId_.size();
  }
  /// False when the body was seen before (a damaged tree).
  bool markSeen(const ZaGenericBody *body) {
    if (!inTable(body))
      return others_.emplace(body, false).second;
    char &state = byId_[std::size_t(body->id())];
    const bool fresh = state == kUnseen;
    state = kSeen;
    return fresh;
  }
  void set(const ZaGenericBody *body, bool below) {
    if (inTable(body))
      byId_[std::size_t(body->id())] = below ? kBelow : kSeen;
    else
      others_[body] = below;
  }

  std::vector<char> byId_;
  std::unordered_map<const ZaGenericBody *, bool> others_;
};

/// matchChildren with the two trees' tables by id below the limits.
bool matchTrees(const ZaGenericBody &a, const ZaGenericBody &b,
                const ZaLockedMapping &mappingA,
                const ZaLockedMapping &mappingB, ZaBodyNameMap &names,
                bool allowMovedTranslations, int idLimitA, int idLimitB);

using Pairs =
    std::list<std::pair<const ZaGenericBody *, const ZaGenericBody *>>;

/// A body as one side of candidate tests: its body map, rest system and
/// whether a driven body lies below it.
struct Side {
  const ZaGenericBody *body = nullptr;
  const ZaUnlockedBodyMap *bodyMap = nullptr;
  ZtCoordSystem local;
  bool drivenBelow = false;
};

/// matchChildren over the trees of two mappings.
class Matcher {
public:
  Matcher(const ZaLockedMapping &a, const ZaLockedMapping &b, bool moved)
      : mappingA_(a), mappingB_(b), belowA_(nullptr), belowB_(nullptr),
        allowMoved_(moved),
        locksAgree_(sameLockSets({nullptr, &a.locks}, {nullptr, &b.locks})) {}

  /// matchChildren(a, b) with the tables of the two trees; the chosen
  /// pairs are appended to pairs only on success.
  bool run(const ZaGenericBody &a, const ZaGenericBody &b,
           const DrivenBelow &belowA, const DrivenBelow &belowB, Pairs &pairs);

private:
  enum class Start { Match, Mismatch, Children };

  /// One pair whose children are being matched.
  struct Trial {
    const ZaGenericBody *a = nullptr;
    std::vector<Side> candidates; // b's children
    std::vector<char> taken;
    int child = 0;    // the child of a being placed
    Side r;           // that child
    int next = 0;     // its next candidate to test
    int pending = -1; // the candidate whose trial runs
    int count = 0;    // qualifying candidates
    int nameMatch = -1;
    int last = -1;
    bool lastIsName = false;
    bool failed = false;
    Pairs namePairs, lastPairs, pairs;
  };

  Side sideOf(const ZaGenericBody &body, const ZaLockedMapping &mapping,
              const DrivenBelow &below) const {
    return {&body, mapping.byBodyId(body.id()), localOf(body), below.at(&body)};
  }
  Start start(const Side &a, const ZaGenericBody &b, bool bDrivenBelow) const;
  bool qualifiesAtRest(const Side &r, const Side &s) const;
  Trial makeTrial(const ZaGenericBody &a, const ZaGenericBody &b) const;
  void placeChild(Trial &t) const;
  /// Tests candidates until one needs a trial of its own (true, with
  /// t.pending set) or the trial is decided (false, with ok).
  bool advance(Trial &t, bool &ok) const;
  bool accept(Trial &t, int j, Pairs pairs) const;
  bool choose(Trial &t) const;

  const ZaLockedMapping &mappingA_, &mappingB_;
  const DrivenBelow *belowA_, *belowB_;
  bool allowMoved_;
  bool locksAgree_;
};

Matcher::Start Matcher::start(const Side &a, const ZaGenericBody &b,
                              bool bDrivenBelow) const {
  if (!a.drivenBelow && !bDrivenBelow)
    return Start::Match; // nothing below needs matching
  if (a.body->childCount() != b.childCount())
    return Start::Mismatch;
  return b.childCount() == 0 ? Start::Match : Start::Children;
}

bool Matcher::qualifiesAtRest(const Side &r, const Side &s) const {
  if ((r.bodyMap || s.bodyMap) && (!r.bodyMap || !s.bodyMap || !locksAgree_ ||
                                   !r.bodyMap->sameContents(*s.bodyMap)))
    return false;
  if (!rotationsAgree(r.local, s.local))
    return false;
  const bool moved =
      allowMoved_ && r.bodyMap && r.bodyMap->hasMappedTranslation();
  return moved || positionsAgree(r.local, s.local);
}

Matcher::Trial Matcher::makeTrial(const ZaGenericBody &a,
                                  const ZaGenericBody &b) const {
  Trial t;
  t.a = &a;
  t.candidates.resize(std::size_t(b.childCount()));
  for (int j = 0; j < b.childCount(); ++j)
    if (const ZaGenericBody *s = b.child(j))
      t.candidates[std::size_t(j)] = sideOf(*s, mappingB_, *belowB_);
  t.taken.assign(t.candidates.size(), 0);
  placeChild(t);
  return t;
}

void Matcher::placeChild(Trial &t) const {
  t.next = 0;
  t.count = 0;
  t.nameMatch = t.last = -1;
  t.namePairs.clear();
  t.lastPairs.clear();
  const ZaGenericBody *r =
      t.child < t.a->childCount() ? t.a->child(t.child) : nullptr;
  t.r = r ? sideOf(*r, mappingA_, *belowA_) : Side();
}

bool Matcher::accept(Trial &t, int j, Pairs pairs) const {
  const Side &s = t.candidates[std::size_t(j)];
  const bool sameName = t.r.body->name() == s.body->name();
  if (sameName) {
    if (t.nameMatch >= 0)
      return false; // two of that name
    t.nameMatch = j;
    t.namePairs = std::move(pairs);
  } else {
    t.lastPairs = std::move(pairs);
  }
  t.lastIsName = sameName;
  t.last = j;
  // From the second on only the name match can be chosen.
  if (++t.count >= 2)
    t.lastPairs.clear();
  return true;
}

bool Matcher::choose(Trial &t) const {
  int chosen = -1;
  Pairs *below = nullptr;
  if (t.count == 1) {
    chosen = t.last;
    below = t.lastIsName ? &t.namePairs : &t.lastPairs;
  } else if (t.count > 1 && t.nameMatch >= 0) {
    chosen = t.nameMatch;
    below = &t.namePairs;
  }
  if (chosen < 0 || t.taken[std::size_t(chosen)])
    return false;
  t.taken[std::size_t(chosen)] = 1;
  t.pairs.splice(t.pairs.end(), *below);
  t.pairs.emplace_back(t.r.body, t.candidates[std::size_t(chosen)].body);
  return true;
}

bool Matcher::advance(Trial &t, bool &ok) const {
  ok = false;
  if (t.failed)
    return false;
  for (; t.child < t.a->childCount(); ++t.child, placeChild(t)) {
    if (!t.r.body)
      return false;
    while (t.next < int(t.candidates.size())) {
      const int j = t.next++;
      const Side &s = t.candidates[std::size_t(j)];
      if (!s.body || !qualifiesAtRest(t.r, s))
        continue;
      switch (start(t.r, *s.body, s.drivenBelow)) {
      case Start::Mismatch:
        continue;
      case Start::Match:
        if (!accept(t, j, Pairs()))
          return false;
        continue;
      case Start::Children:
        t.pending = j;
        return true;
      }
    }
    if (!choose(t))
      return false;
  }
  for (char taken : t.taken)
    if (!taken)
      return false;
  ok = true;
  return false;
}

bool Matcher::run(const ZaGenericBody &a, const ZaGenericBody &b,
                  const DrivenBelow &belowA, const DrivenBelow &belowB,
                  Pairs &pairs) {
  belowA_ = &belowA;
  belowB_ = &belowB;
  switch (start(sideOf(a, mappingA_, belowA), b, belowB.at(&b))) {
  case Start::Match:
    return true;
  case Start::Mismatch:
    return false;
  case Start::Children:
    break;
  }
  std::vector<Trial> stack;
  stack.push_back(makeTrial(a, b));
  for (;;) {
    bool ok = false;
    if (advance(stack.back(), ok)) {
      const Trial &t = stack.back();
      const ZaGenericBody &r = *t.r.body;
      const ZaGenericBody &s = *t.candidates[std::size_t(t.pending)].body;
      stack.push_back(makeTrial(r, s));
      continue;
    }
    Pairs found = std::move(stack.back().pairs);
    stack.pop_back();
    if (stack.empty()) {
      if (ok)
        pairs.splice(pairs.end(), found);
      return ok;
    }
    Trial &parent = stack.back();
    if (ok && !accept(parent, parent.pending, std::move(found)))
      parent.failed = true;
  }
}

void writePairs(ZaBodyNameMap &names, const Pairs &pairs) {
  for (const auto &pair : pairs)
    names[pair.first->name()] = pair.second->name();
}

} // namespace

bool sameRotation(const ZaGenericBody &a, const ZaGenericBody &b) {
  return rotationsAgree(localOf(a), localOf(b));
}

bool samePosition(const ZaGenericBody &a, const ZaGenericBody &b) {
  return positionsAgree(localOf(a), localOf(b));
}

bool hasDrivenDescendant(const ZaGenericBody &body,
                         const ZaUnlockedMapping &mapping) {
  bool found = false;
  walkSubtree(body, [&](const ZaGenericBody &b) {
    found = found || (&b != &body && isDriven(b, mapping));
    return !found;
  });
  return found;
}

void topMappedBodies(ZtList<ZaGenericBody *> &out, const ZaModel &model,
                     const ZaUnlockedMapping &mapping) {
  if (const ZaBody *root = model.bodyById(0))
    collectMappedTopBodies(out, *root, mapping);
}

void collectMappedTopBodies(ZtList<ZaGenericBody *> &out,
                            const ZaGenericBody &body,
                            const ZaUnlockedMapping &mapping) {
  walkSubtree(body, [&](const ZaGenericBody &b) {
    if (&b == &body || !isDriven(b, mapping))
      return true;
    out.append(const_cast<ZaGenericBody *>(&b));
    return false;
  });
}

namespace {

bool matchTrees(const ZaGenericBody &a, const ZaGenericBody &b,
                const ZaLockedMapping &mappingA,
                const ZaLockedMapping &mappingB, ZaBodyNameMap &names,
                bool allowMovedTranslations, int idLimitA, int idLimitB) {
  const DrivenBelow belowA(a, mappingA, idLimitA);
  const DrivenBelow belowB(b, mappingB, idLimitB);
  Matcher matcher(mappingA, mappingB, allowMovedTranslations);
  Pairs pairs;
  if (!matcher.run(a, b, belowA, belowB, pairs))
    return false;
  writePairs(names, pairs);
  return true;
}

} // namespace

bool matchChildren(const ZaGenericBody &a, const ZaGenericBody &b,
                   const ZaLockedMapping &mappingA,
                   const ZaLockedMapping &mappingB, ZaBodyNameMap &names,
                   bool allowMovedTranslations) {
  return matchTrees(a, b, mappingA, mappingB, names, allowMovedTranslations, 0,
                    0);
}

bool matchSkeleton(const ZaModel &modelA, const ZaLockedMapping &mappingA,
                   const ZaModel &modelB, const ZaLockedMapping &mappingB,
                   ZaBodyNameMap *names, bool allowMovedTranslations) {
  const ZaBody *rootA = modelA.bodyById(0);
  const ZaBody *rootB = modelB.bodyById(0);
  if (!rootA || !rootB || !sameRotation(*rootA, *rootB) ||
      !samePosition(*rootA, *rootB))
    return false;
  ZaBodyNameMap matched;
  matched[rootA->name()] = rootB->name();
  if (!matchTrees(*rootA, *rootB, mappingA, mappingB, matched,
                  allowMovedTranslations, modelA.bodies.count(),
                  modelB.bodies.count()))
    return false;
  if (names)
    *names = std::move(matched);
  return true;
}
