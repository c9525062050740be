//===- rig/motion/ZaFrameIdSet.h - Ids of the frames read -------*- C++ -*-===//
//
// While a motion file is read, the set of the frame ids met so far tells a
// repeated id. Files hold ascending ids, and while they do the set keeps
// only the highest id (no cost per frame); the first id that is not higher
// builds a hash set of the ids read before it, which then takes every
// later id. Either way a look-up costs constant time.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZAFRAMEIDSET_H
#define LW_RIG_MOTION_ZAFRAMEIDSET_H

#include "rig/motion/ZaFrame.h"
#include "toolkit/containers/ZtArray.h"

#include <unordered_set>

namespace zarig {

class FrameIdSet {
public:
  /// Adds id; false when the set held it already. The first count frames
  /// of readBefore are the ones whose ids were added before.
  bool insert(int id, const ZtArray<ZaFrame *> &readBefore, int count) {
    if (!any_ || id > highest_) {
      if (hashed_)
        seen_.insert(id);
      any_ = true;
      highest_ = id;
      return true;
    }
    if (!hashed_) {
      for (int i = 0; i < count; ++i)
        seen_.insert(readBefore[i]->frameId);
      hashed_ = true;
    }
    return seen_.insert(id).second;
  }

private:
  bool any_ = false;
  bool hashed_ = false;
  int highest_ = 0;
  std::unordered_set<int> seen_;
};

} // namespace zarig

#endif // LW_RIG_MOTION_ZAFRAMEIDSET_H
