//===- rig/retarget/ZaVariableCopies.cpp - Copies between frames ----------===//

#include "rig/retarget/ZaVariableCopies.h"

namespace zarig {

// Numbers count from 1, indices from 0; a source below 1 is kept as -1. Adding (3, 7) then (4, 8)
// leaves one run of length 2 from index 2 to index 6.
void VariableCopies::add(int source, int destination) {
  const int from = source >= 1 ? source - 1 : -1, to = destination - 1;
  if (!runs_.empty() && from >= 0 && to >= 0) {
    Run &last = runs_.back();
    // Without the sign test, a run with source -1 and length 1 would seem to continue into source
    // index 0.
    if (last.source >= 0 && last.first + last.length == to &&
        last.source + last.length == from) {
      ++last.length;
      return;
    }
  }
  runs_.push_back({from, to, 1});
}

void VariableCopies::apply(ZaFrame &to, const ZaFrame &from) const {
  // Runs apply in the order added, so the last copy to a destination wins.
  for (const Run &run : runs_)
    applyRun(to, from, run);
}

void VariableCopies::applyRun(ZaFrame &to, const ZaFrame &from,
                              const Run &run) {
  const int n = from.count(), m = to.count();
  if (run.source >= 0 && run.source + run.length <= n && run.first >= 0 &&
      run.first + run.length <= m) {
    ZaVar *out = to.data() + run.first;
    const ZaVar *in = from.data() + run.source;
    for (int i = 0; i < run.length; ++i)
      out[i] = float(in[i]);
    return;
  }
  // A run that overhangs either frame goes value by value: destinations outside are skipped,
  // missing sources write 0.
  for (int i = 0; i < run.length; ++i) {
    const int d = run.first + i, s = run.source + i;
    if (d >= 0 && d < m)
      to[d] = run.source >= 0 && s < n ? float(from[s]) : 0.0f;
  }
}

} // namespace zarig
