/*
 * Checks how ZtArray treats the lifetime of its elements, its storage and its sorting. Most
 * lifetime tests use an element type that counts its constructions and destructions in static
 * members; the fixture resets these before each test and afterwards expects that no element is
 * left alive. The tests depend on the difference between setSize, which leaves new slots raw for
 * the caller to construct, and resize, which constructs them. Strings with shared text show that
 * dropped elements give up their references. The sorting tests add an input built against middle
 * pivots, and the death tests compare the exact text written when an allocation fails.
 */
#include "toolkit/containers/ZtArray.h"

#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An element that knows its own address: it fails the test when it finds
// itself moved as raw bytes, and logs what happens to it.
struct Tracked {
  // Objects constructed and not yet destroyed, moved-from ones included; it returns to 0 only if
  // each construction is matched by one destruction.
  static int live;
  static int copies;
  static int assignments;
  // Values in order of destruction. A moved-from element keeps its value and is logged as well, so
  // the log also reveals reallocations.
  static std::vector<int> destroyed;

  // The value -1 marks elements that were default-constructed, as resize does.
  Tracked() : value(-1), self(this) { ++live; }
  explicit Tracked(int v) : value(v), self(this) { ++live; }
  // Takes its own address, not the one stored in o; copying self would make check fail on a proper
  // copy.
  Tracked(const Tracked &o) : value(o.value), self(this) {
    o.check();
    ++live;
    ++copies;
  }
  // Raises live but not copies, so a test can require that growing made no copies.
  Tracked(Tracked &&o) noexcept : value(o.value), self(this) {
    o.check();
    ++live;
  }
  // Leaves self alone, since assignment does not change where the object lives. Both sides must
  // already be constructed: a raw slot as the target would fail the check.
  Tracked &operator=(const Tracked &o) {
    check();
    o.check();
    value = o.value;
    ++assignments;
    return *this;
  }
  ~Tracked() {
    check();
    destroyed.push_back(value);
    --live;
  }
  void check() const { EXPECT_EQ(self, this) << "element moved as raw bytes"; }

  int value;
  const Tracked *self;
};
int Tracked::live = 0;
int Tracked::copies = 0;
int Tracked::assignments = 0;
std::vector<int> Tracked::destroyed;

class ZtArrayTest : public ::testing::Test {
protected:
  void SetUp() override {
    Tracked::live = Tracked::copies = Tracked::assignments = 0;
    Tracked::destroyed.clear();
  }
  // Runs after the test's local arrays are gone, so a count above 0 means a missed destruction and
  // one below 0 a double one.
  void TearDown() override { EXPECT_EQ(Tracked::live, 0); }

  // Expects an empty array: setSize leaves the slots raw and placement new then constructs each
  // one. Elements already present would be overwritten without being destroyed.
  static void fill(ZtArray<Tracked> &a, int n) {
    a.setSize(n);
    for (int i = 0; i < n; ++i)
      new (&a[i]) Tracked(i);
  }
  static std::vector<int> values(const ZtArray<Tracked> &a) {
    std::vector<int> v;
    for (const Tracked &t : a)
      v.push_back(t.value);
    return v;
  }
};

TEST_F(ZtArrayTest, SetSizeKeepsStorageForSameCountAndClearsAtZero) {
  ZtArray<Tracked> a;
  a.setSize(0);
  EXPECT_EQ(a.data(), nullptr);
  fill(a, 4);
  Tracked *storage = a.data();
  a.setSize(4);
  EXPECT_EQ(a.data(), storage);
  EXPECT_EQ(Tracked::live, 4);
  a.setSize(0);
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(Tracked::destroyed, (std::vector<int>{0, 1, 2, 3}));
}

// The exact log also shows that the survivors stay where they are: moving 0, 1 and 2 to smaller
// storage would log their old copies too.
TEST_F(ZtArrayTest, ShrinkDestroysExactlyTheDroppedElementsInOrder) {
  ZtArray<Tracked> a;
  fill(a, 6);
  a.setSize(3);
  EXPECT_EQ(Tracked::destroyed, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2}));
}

TEST_F(ZtArrayTest, SetSizeLeavesNewSlotsRawAndResizeConstructsThem) {
  ZtArray<Tracked> a;
  fill(a, 2);
  a.setSize(5);
  EXPECT_EQ(Tracked::live, 2); // nothing constructed in the new slots
  // The raw slots must be constructed before the array shrinks, because shrinking runs their
  // destructors.
  for (int i = 2; i < 5; ++i)
    new (&a[i]) Tracked(i);
  // Growing from 2 to 5 may have logged the moved-from originals, which are of no interest here.
  Tracked::destroyed.clear();
  a.setSize(2);
  EXPECT_EQ(Tracked::destroyed, (std::vector<int>{2, 3, 4}));
  a.resize(5);
  EXPECT_EQ(Tracked::live, 5);
  EXPECT_EQ(values(a), (std::vector<int>{0, 1, -1, -1, -1}));
  a.resize(1);
  EXPECT_EQ(values(a), (std::vector<int>{0}));
}

TEST_F(ZtArrayTest, GrowingMovesElementsByConstruction) {
  ZtArray<Tracked> a;
  for (int i = 0; i < 2000; ++i) {
    a.setSize(i + 1);
    new (&a[i]) Tracked(i);
  }
  ASSERT_EQ(a.count(), 2000);
  for (int i = 0; i < 2000; ++i)
    EXPECT_EQ(a[i].value, i);
  EXPECT_EQ(Tracked::live, 2000);
  EXPECT_EQ(Tracked::copies, 0);
  // Geometric growth: far fewer element moves than a move per append.
  EXPECT_LT(Tracked::destroyed.size(), 4000u);
}

TEST_F(ZtArrayTest, CopyAndFillConstructors) {
  ZtArray<Tracked> empty;
  ZtArray<Tracked> emptyCopy(empty);
  EXPECT_EQ(emptyCopy.data(), nullptr);

  ZtArray<Tracked> filled(3, Tracked(7));
  EXPECT_EQ(values(filled), (std::vector<int>{7, 7, 7}));
  ZtArray<Tracked> copy(filled);
  EXPECT_EQ(values(copy), (std::vector<int>{7, 7, 7}));

  ZtArray<int> none(0, 5);
  EXPECT_EQ(none.data(), nullptr);
  ZtDArray<int> d(2, 9);
  ZtDArray<int> dcopy(d);
  EXPECT_EQ(dcopy.count(), 2);
  EXPECT_EQ(dcopy[1], 9);
}

TEST_F(ZtArrayTest, AssignmentTakesThePathOfTheCounts) {
  struct Case {
    int target, source, assignments, copies;
  };
  const Case cases[] = {
      {3, 3, 3, 0}, // equal: element-wise assignment
      {5, 3, 3, 0}, // longer: surplus dropped, rest assigned
      {3, 5, 0, 5}, // shorter: released, copy-constructed
      {4, 0, 0, 0}, // empty source: empty without storage
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " <- " + std::to_string(c.source));
    ZtArray<Tracked> target, source;
    fill(target, c.target);
    fill(source, c.source);
    // Sets the source apart from the target, which fill gave the same values from 0 up; otherwise
    // an assignment that did nothing could pass the comparison.
    for (Tracked &t : source)
      t.value += 100;
    Tracked *storage = target.data();
    Tracked::assignments = Tracked::copies = 0;
    target = source;
    EXPECT_EQ(Tracked::assignments, c.assignments);
    EXPECT_EQ(Tracked::copies, c.copies);
    EXPECT_EQ(values(target), values(source));
    // For a longer source the address is not compared, because a new block may happen to lie where
    // the released one was.
    if (c.source == 0) {
      EXPECT_EQ(target.data(), nullptr);
    } else if (c.source <= c.target) {
      EXPECT_EQ(target.data(), storage);
    }
  }
}

TEST_F(ZtArrayTest, SelfAssignmentChangesNothing) {
  ZtArray<Tracked> a;
  fill(a, 3);
  ZtArray<Tracked> &same = a;
  a = same;
  EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Tracked::destroyed.empty());
}

// The objects live on the stack and the array holds only their addresses, so clearing and
// destroying it must leave all three alive.
TEST_F(ZtArrayTest, PointerArraysNeverDeleteTheirPointees) {
  Tracked objects[3] = {Tracked(1), Tracked(2), Tracked(3)};
  {
    ZtDArray<Tracked *> a;
    a.resize(3);
    for (int i = 0; i < 3; ++i)
      a[i] = &objects[i];
    a.clear();
    a.resize(1);
    a[0] = &objects[0];
  }
  EXPECT_EQ(Tracked::live, 3);
}

// Whether the text of s is shared with another string. Makes s private.
bool shared(ZtStr &s) {
  // Writing the first character back leaves the text as it was, but a string that shares its text
  // must first get its own, which shows as a new address. The string must not be empty.
  const char *before = s.cStr();
  s.setChar(0, before[0]);
  return s.cStr() != before;
}

TEST(ZtStrArrayTest, ShrinkingReleasesExactlyTheDroppedStrings) {
  ZtStr held[5] = {"s0", "s1", "s2", "s3", "s4"};
  ZtArray<ZtStr> a;
  a.resize(5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(a[i].isNull()); // resize makes null strings
    a[i] = held[i];
  }
  a.setSize(2);
  // Elements 0 and 1 still refer to the text of their held strings; from 2 on, held is the only
  // owner again.
  EXPECT_TRUE(shared(held[0]));
  EXPECT_TRUE(shared(held[1]));
  EXPECT_FALSE(shared(held[2]));
  EXPECT_FALSE(shared(held[4]));
  EXPECT_EQ(a[1], "s1");
}

TEST(ZtStrArrayTest, GrowingOneByOneKeepsEveryString) {
  ZtArray<ZtStr> a;
  for (int i = 0; i < 3000; ++i) {
    a.resize(i + 1);
    a[i] = std::to_string(i).c_str();
  }
  for (int i = 0; i < 3000; ++i)
    ASSERT_EQ(a[i], std::to_string(i).c_str());
  // Clearing the source before reading the copy shows that the copy holds its own references.
  ZtArray<ZtStr> copy;
  copy = a;
  a.clear();
  EXPECT_EQ(copy[2999], "2999");
}

TEST(CheckArrayAllocationTest, TrueForEmptyAndAllocatedArrays) {
  ZtArray<int> empty;
  ZtArray<ZtStr> full;
  full.resize(3);
  EXPECT_TRUE(checkArrayAllocation(empty));
  EXPECT_TRUE(checkArrayAllocation(full));
  EXPECT_FALSE(ztStatus.hasMessages());
}

// Gives -1, 0 or 1 by comparing; a subtraction could overflow.
int compareInts(const int *a, const int *b) { return *a < *b ? -1 : *a > *b; }

ZtArray<int> intArray(const std::vector<int> &v) {
  ZtArray<int> a;
  a.setSize(int(v.size()));
  for (int i = 0; i < a.count(); ++i)
    a[i] = v[i];
  return a;
}

// A permutation of 0 .. n - 1 on which every middle pivot is the largest
// element of its range, so that the left part is as large as it can be.
std::vector<int> worstForMiddlePivot(int n) {
  // Replays the sort on positions: pos[i] is the original place of the element now in slot i. Each
  // round brings the middle element to the front, gives it the largest value left, hi, and swaps
  // it to the end, where a partition would put it. For n = 3 this yields {0, 2, 1}: the middle
  // element 2 is the largest, and the range that remains is {1, 0}, whose middle element 1 is
  // again the largest.
  std::vector<int> pos(n), worst(n);
  for (int i = 0; i < n; ++i)
    pos[i] = i;
  for (int hi = n - 1; hi >= 0; --hi) {
    std::swap(pos[hi / 2], pos[0]);
    worst[pos[0]] = hi;
    std::swap(pos[0], pos[hi]);
  }
  return worst;
}

// Direction 0 sorts upwards and 1 downwards, and last is inclusive: positions 1 to 3 of 5 4 3 2 1
// give 5 2 3 4 1 with both ends untouched.
TEST_F(ZtArrayTest, SortRanges) {
  struct Case {
    std::vector<int> in;
    int direction, first, last;
    std::vector<int> out;
  };
  const Case cases[] = {
      {{3, 1, 2}, 0, 0, 2, {1, 2, 3}},
      {{3, 1, 2}, 1, 0, 2, {3, 2, 1}},
      {{5, 4, 3, 2, 1}, 0, 1, 3, {5, 2, 3, 4, 1}},
      {{2, 2, 1, 2, 1}, 0, 0, 4, {1, 1, 2, 2, 2}},
      {{3, 1, 2}, 0, -5, 99, {1, 2, 3}}, // positions clipped to the array
      {{3, 1, 2}, 0, 0, -1, {3, 1, 2}},  // last below 0
      {{3, 1, 2}, 0, 3, 5, {3, 1, 2}},   // first not below the count
      {{3, 1, 2}, 2, 0, 2, {3, 1, 2}},   // no such direction
      {{}, 0, 0, 0, {}},
  };
  for (const Case &c : cases) {
    ZtArray<int> a = intArray(c.in);
    a.sort(compareInts, c.direction, c.first, c.last);
    std::vector<int> got(a.begin(), a.end());
    EXPECT_EQ(got, c.out);
  }
}

TEST_F(ZtArrayTest, SortOfLargeAndHostileInputs) {
  const int n = 20000;
  std::vector<int> worst = worstForMiddlePivot(n);
  std::vector<int> equal(n, 7), descending(n);
  for (int i = 0; i < n; ++i)
    descending[i] = n - i;
  for (const std::vector<int> *in : {&worst, &equal, &descending}) {
    ZtArray<int> a = intArray(*in);
    a.sort(compareInts, 0, 0, n - 1);
    for (int i = 1; i < n; ++i)
      ASSERT_LE(a[i - 1], a[i]);
  }
}

TEST(ZtQuickSortTest, RecursionStaysShallowOnTheWorstInput) {
  const int n = 20000;
  std::vector<int> v = worstForMiddlePivot(n);
  char *lowest = nullptr, *highest = nullptr;
  // Each comparison notes the address of its stack frame, so the distance between the lowest and
  // the highest shows how deep the recursion went.
  auto before = [&](int i, int p) {
    char *frame = static_cast<char *>(__builtin_frame_address(0));
    if (!lowest || frame < lowest)
      lowest = frame;
    if (!highest || frame > highest)
      highest = frame;
    return v[i] < v[p];
  };
  ztQuickSort(0, n - 1, before, [&](int i, int j) { std::swap(v[i], v[j]); });
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(v[i], i);
  // One level per element would leave 65536 / 20000, about 3 bytes, for each frame, so recursion
  // that deep cannot stay under the limit.
  EXPECT_LT(highest - lowest, 64 * 1024);
}

using ZtArrayDeathTest = ZtArrayTest;

// The size makes the byte total in the message easy to check: -3 elements give -3 * 48 = -144.
struct Record48 {
  char bytes[48];
};

TEST_F(ZtArrayDeathTest, AllocationFailureTextThenAbort) {
  EXPECT_DEATH(ztArrayAllocationFailure(10, 480),
               "^\nUnable to allocate memory!\nAttempted to allocate 10 "
               "elements, total size: 480\\.\n\n$");
}

TEST_F(ZtArrayDeathTest, NegativeCountIsFatalAndDestroysNothing) {
  EXPECT_DEATH(
      {
        ZtArray<Record48> a;
        a.setSize(2);
        a.setSize(-3);
      },
      "^\nUnable to allocate memory!\nAttempted to allocate -3 elements, "
      "total size: -144\\.\n\n$");
  // Any destruction would write to standard error and spoil the exact text.
  struct Noisy {
    // The type has no data members and so a size of 1, hence the total of -1 for -1 elements.
    ~Noisy() { std::fputs("destroyed\n", stderr); }
  };
  EXPECT_DEATH(
      {
        ZtArray<Noisy> a;
        a.resize(2);
        a.setSize(-1);
      },
      "^\nUnable to allocate memory!\nAttempted to allocate -1 elements, "
      "total size: -1\\.\n\n$");
}

} // namespace
