#include "toolkit/containers/ZtOwnedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Logs the values it destroys; copies carry the value plus 100.
struct Owned {
  static std::vector<int> destroyed;
  explicit Owned(int v) : value(v) {}
  Owned(const Owned &o) : value(o.value + 100) {}
  ~Owned() { destroyed.push_back(value); }
  int value;
};
std::vector<int> Owned::destroyed;

// The values the list points to in order, -1 for a null entry.
std::vector<int> values(const ZtList<Owned *> &list) {
  std::vector<int> out;
  zt::forEachIn(list,
                [&out](const Owned *o) { out.push_back(o ? o->value : -1); });
  return out;
}

TEST(ZtOwnedListTest, DeleteOwnedDeletesEachObjectOnceLastFirst) {
  Owned::destroyed.clear();
  ZtList<Owned *> list;
  list.append(new Owned(1)).append(nullptr).append(new Owned(2));
  list.append(new Owned(3));
  {
    // An element removed while a cursor holds it is no longer the list's.
    ZtDLListReadCursor cursor(list);
    cursor.goTo(2);
    Owned **cell = static_cast<Owned **>(list.remove(cursor.node()));
    delete *cell;
    delete cell;
    zt::deleteOwned(list);
  }
  EXPECT_EQ(Owned::destroyed, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(list.count(), 0);
  zt::deleteOwned(list); // an empty list stays empty
  EXPECT_EQ(list.count(), 0);
}

TEST(ZtOwnedListTest, AppendOwnedCopiesCopiesDeepAndInOrder) {
  ZtList<Owned *> from, to;
  from.append(new Owned(1)).append(nullptr).append(new Owned(2));
  to.append(new Owned(7));
  zt::appendOwnedCopies(to, from);
  EXPECT_EQ(values(to), (std::vector<int>{7, 101, -1, 102}));
  EXPECT_EQ(values(from), (std::vector<int>{1, -1, 2}));

  // A list appends copies of what it held when the call began.
  zt::appendOwnedCopies(from, from);
  EXPECT_EQ(values(from), (std::vector<int>{1, -1, 2, 101, -1, 102}));
  ZtList<Owned *> empty;
  zt::appendOwnedCopies(empty, empty);
  EXPECT_EQ(empty.count(), 0);
  zt::deleteOwned(from);
  zt::deleteOwned(to);
}

TEST(ZtOwnedListTest, RemoveOwnedIfDeletesThePickedObjectsOnly) {
  Owned::destroyed.clear();
  ZtList<Owned *> list;
  list.append(new Owned(1)).append(nullptr).append(new Owned(2));
  list.append(new Owned(3)).append(new Owned(4));
  {
    // A node a cursor stands on is taken out all the same.
    ZtDLListReadCursor cursor(list);
    cursor.goTo(3);
    zt::removeOwnedIf(list, [](const Owned &o) { return o.value % 2 == 1; });
  }
  EXPECT_EQ(Owned::destroyed, (std::vector<int>{1, 3}));
  EXPECT_EQ(values(list), (std::vector<int>{-1, 2, 4}));
  EXPECT_EQ(list.count(), 3);

  std::vector<int> visited;
  zt::forEachOwned(list, [&](Owned &o) { visited.push_back(o.value); });
  EXPECT_EQ(visited, (std::vector<int>{2, 4}));
  zt::removeOwnedIf(list, [](const Owned &) { return true; });
  EXPECT_EQ(values(list), (std::vector<int>{-1}));
  zt::deleteOwned(list);
}

TEST(ZtOwnedListTest, FindOwnedAndLastOwned) {
  ZtList<Owned *> list;
  EXPECT_EQ(zt::lastOwned(list), nullptr);
  Owned a(1), b(2), c(2);
  list.append(nullptr).append(&a).append(&b).append(&c);
  auto valueIs = [](int v) {
    return [v](const Owned &o) { return o.value == v; };
  };
  EXPECT_EQ(zt::findOwned(list, valueIs(2)), &b);
  EXPECT_EQ(zt::findOwned(list, valueIs(3)), nullptr);
  EXPECT_EQ(zt::lastOwned(list), &c);
  list.append(nullptr);
  EXPECT_EQ(zt::lastOwned(list), nullptr);
}

} // namespace
