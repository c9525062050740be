//===- tool/vertices/ZaWeightTotals.h - Flex weights per body ---*- C++ -*-===//
//
// WeightTotals sums float weights per body id, each total in the order its
// weights come, and gives the totals in ascending id. It is meant for the
// few bodies that the effects of one vertex or one polygon name: a weight
// costs a scan of the totals so far, and the storage is kept from one use
// to the next.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOL_VERTICES_ZAWEIGHTTOTALS_H
#define LW_TOOL_VERTICES_ZAWEIGHTTOTALS_H

#include <algorithm>
#include <utility>
#include <vector>

namespace zatool {

class WeightTotals {
public:
  using Total = std::pair<int, float>;

  void clear() { totals_.clear(); }
  bool empty() const { return totals_.empty(); }

  /// Adds \p weight to the total of \p bodyId, which starts at 0.
  void add(int bodyId, float weight) {
    for (Total &t : totals_)
      if (t.first == bodyId) {
        t.second += weight;
        return;
      }
    totals_.emplace_back(bodyId, 0.0f + weight);
  }

  /// The totals in ascending body id.
  const std::vector<Total> &ascending() {
    std::sort(totals_.begin(), totals_.end(),
              [](const Total &a, const Total &b) { return a.first < b.first; });
    return totals_;
  }

private:
  std::vector<Total> totals_;
};

} // namespace zatool

#endif // LW_TOOL_VERTICES_ZAWEIGHTTOTALS_H
