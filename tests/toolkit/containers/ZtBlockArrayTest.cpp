/*
 * Checks the capacity steps of ZtBlockArray and what growing, shrinking and clearing do to
 * elements that own heap memory. One element type can only be copied, the other can also be moved,
 * so the two show both ways of carrying elements into new storage. Their static counters are
 * shared between tests, which reset those they compare. Growth is also tried with an argument that
 * lies in the storage being replaced.
 */
#include "toolkit/containers/ZtBlockArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Owns a heap value, as a vertex owns its effects: a copy clones it.
struct Owner {
  static int live;
  explicit Owner(int v) : value(new int(v)) { ++live; }
  Owner(const Owner &o) : value(new int(*o.value)) { ++live; }
  // Without assignment, the array can place and carry over its elements only by constructing them.
  Owner &operator=(const Owner &) = delete;
  ~Owner() {
    delete value;
    --live;
  }
  int *value;
};
int Owner::live = 0;

// Owns a heap value like Owner, can also be moved, and counts both.
struct Movable {
  static int live, copies, moves;
  explicit Movable(int v) : value(new int(v)) { ++live; }
  Movable(const Movable &o) : value(new int(*o.value)) {
    ++live;
    ++copies;
  }
  // The source is left with a null pointer, which its destructor may delete, and counts as live
  // until then.
  Movable(Movable &&o) noexcept : value(o.value) {
    o.value = nullptr;
    ++live;
    ++moves;
  }
  Movable &operator=(const Movable &) = delete;
  ~Movable() {
    delete value;
    --live;
  }
  int *value;
};
int Movable::live = 0;
int Movable::copies = 0;
int Movable::moves = 0;

// Capacity doubles from 1024 until the elements fit: 3000 need 4096, and 1 + 5000 = 5001 need
// 8192.
TEST(ZtBlockArrayTest, CapacityStartsAt1024AndDoubles) {
  struct Case {
    std::vector<int> appends; // counts appended one call after the other
    int capacity;
  };
  const Case cases[] = {
      {{1}, 1024},    {{1024}, 1024},    {{1024, 1}, 2048},
      {{3000}, 4096}, {{1, 5000}, 8192},
  };
  for (const Case &c : cases) {
    ZtBlockArray<int> a;
    int total = 0;
    for (int n : c.appends) {
      a.appendCopies(n, 5);
      total += n;
    }
    EXPECT_EQ(a.count(), total);
    EXPECT_EQ(a.capacity(), c.capacity);
    EXPECT_EQ(a[total - 1], 5);
  }
  ZtBlockArray<int> r;
  r.resize(3000, 1);
  EXPECT_EQ(r.capacity(), 4096);
}

TEST(ZtBlockArrayTest, ResizePopAndClearDestroyAndRelease) {
  Owner::live = 0;
  {
    ZtBlockArray<Owner> a;
    // The temporary passed as the fill value is gone when the statement ends, so only the array's
    // ten elements count.
    a.resize(10, Owner(1));
    EXPECT_EQ(Owner::live, 10);
    a.resize(4, Owner(2)); // shrinking destroys the dropped elements
    EXPECT_EQ(Owner::live, 4);
    EXPECT_EQ(a.capacity(), 1024);
    a.pop(2);
    EXPECT_EQ(Owner::live, 2);
    // Removing the last element releases the storage, whereas shrinking to 4 kept all 1024 slots.
    a.pop(a.count());
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_EQ(a.data(), nullptr);

    a.appendCopies(3, Owner(3));
    a.resize(0, Owner(0));
    EXPECT_EQ(Owner::live, 0);
    EXPECT_EQ(a.capacity(), 0);

    a.appendCopies(5, Owner(4));
    a.clear();
    EXPECT_EQ(Owner::live, 0);
    EXPECT_EQ(a.data(), nullptr);
    // Left in place so that the array's destructor has elements to destroy.
    a.appendCopies(2, Owner(5));
  }
  EXPECT_EQ(Owner::live, 0);
}

TEST(ZtBlockArrayTest, GrowthCopiesElementsWithWhatTheyOwn) {
  Owner::live = 0;
  ZtBlockArray<Owner> a;
  a.appendCopies(1024, Owner(7));
  Owner *before = a.data();
  // Owner has no move constructor, so growth clones the 1024 elements and destroys the originals;
  // the new value must be copied before a[0] goes.
  a.appendCopies(1, a[0]); // a value from the storage that is about to move
  EXPECT_NE(a.data(), before);
  EXPECT_EQ(a.count(), 1025);
  EXPECT_EQ(Owner::live, 1025);
  for (int i = 0; i < a.count(); ++i)
    ASSERT_EQ(*a[i].value, 7);
  a.clear();
  EXPECT_EQ(Owner::live, 0);
}

TEST(ZtBlockArrayTest, GrowthMovesTheElements) {
  Movable::live = 0;
  {
    ZtBlockArray<Movable> a;
    a.appendCopies(1024, Movable(7));
    *a[5].value = 5;
    Movable::copies = Movable::moves = 0;
    // 1024 elements move and the two new ones are copies. Once moved from, the old a[5] holds a
    // null pointer, so the value must not be read from there afterwards.
    a.appendCopies(2, a[5]); // a value from the storage that is about to move
    EXPECT_EQ(Movable::moves, 1024);
    EXPECT_EQ(Movable::copies, 2);
    EXPECT_EQ(Movable::live, 1026);
    EXPECT_EQ(a.capacity(), 2048);
    for (int i = 0; i < a.count(); ++i)
      ASSERT_EQ(*a[i].value, i == 5 || i >= 1024 ? 5 : 7) << i;

    // Fills the array to exactly 2048, so that the next append has to grow it.
    a.appendCopies(2048 - a.count(), Movable(8));
    *a[3].value = 3;
    Movable::copies = Movable::moves = 0;
    a.append(std::move(a[3])); // an element, moved while the storage moves
    EXPECT_EQ(Movable::copies, 0);
    // 2048 moves carry the elements over and one takes the value out of a[3], which arrives in the
    // new storage empty.
    EXPECT_EQ(Movable::moves, 2049);
    EXPECT_EQ(Movable::live, 2049);
    EXPECT_EQ(*a[2048].value, 3);
    EXPECT_EQ(a[3].value, nullptr);
    a.append(Movable(9));
    EXPECT_EQ(*a[2049].value, 9);
    EXPECT_EQ(a.count(), 2050);
  }
  EXPECT_EQ(Movable::live, 0);
}

} // namespace
