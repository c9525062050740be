/*
 * Tests the message list itself: pushing, adding lines, copying, cancelling and aborting. A list
 * is a chain from the newest message to the oldest, and its newest message alone decides whether
 * it counts as an error or a warning. Some tests use a local ZtStatus, others the process-wide
 * ztStatus through ztError and ztWarning. Those also change state that outlives the test, so they
 * clear the list and reset the hook or abort flag at the end.
 */
#include "toolkit/text/ZtStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The kinds and texts of a chain, newest first ("E:" or "W:" and the text).
std::vector<std::string> describe(const ZtStatus &status) {
  std::vector<std::string> out;
  for (const ZtStatusMessage *m = status.head(); m; m = m->next())
    out.push_back(std::string(m->isError() ? "E:" : "W:") + m->text().cStr());
  return out;
}

TEST(ZtStatusTest, NewestMessageDecides) {
  ZtStatus list;
  EXPECT_FALSE(list.hasError());
  EXPECT_FALSE(list.hasWarning());
  EXPECT_FALSE(list.hasMessages());
  EXPECT_EQ(list.head(), nullptr);
  list.error("cause %d", 1);
  EXPECT_TRUE(list.hasError());
  list.warning(ZtStr("note"));
  // The older error is still in the chain, but the warning pushed after it now decides.
  EXPECT_FALSE(list.hasError());
  EXPECT_TRUE(list.hasWarning());
  list.error(ZtStr("context"));
  list.warning("w%s", "2");
  EXPECT_EQ(describe(list), (std::vector<std::string>{"W:w2", "E:context",
                                                      "W:note", "E:cause 1"}));
  // Changing the kind of the head in place changes the answer for the whole list.
  list.head()->setError();
  EXPECT_TRUE(list.hasError());
  list.head()->setWarning();
  EXPECT_TRUE(list.head()->isWarning());
  list.clear();
  EXPECT_FALSE(list.hasMessages());
}

TEST(ZtStatusTest, ProcessWidePushes) {
  ztError("Unable to read '%s'.", "x%sy");
  // A ZtStr is taken as finished text, so its percent signs stay; only the overload with a format
  // string expands them.
  ztWarning(ZtStr("100% sure %d"));
  ztError(ZtStr("50% of %s"));
  ztWarning("%d%%", 5);
  EXPECT_EQ(describe(ztStatus),
            (std::vector<std::string>{"W:5%", "E:50% of %s", "W:100% sure %d",
                                      "E:Unable to read 'x%sy'."}));
  std::string longText(1500, 'a');
  ztError("%s", longText.c_str());
  // Formatted text is cut to 1023 characters, here from 1500.
  EXPECT_EQ(ztStatus.head()->text().length(), 1023);
  ztStatus.clear();
}

TEST(ZtStatusTest, MessageLines) {
  ZtStatusMessage plain;
  EXPECT_TRUE(plain.isError());
  EXPECT_TRUE(plain.text().isNull());
  EXPECT_FALSE(plain.hasNext());

  ZtStatus list;
  list.prependLine("ignored %d", 1); // An empty list: nothing happens.
  list.appendLine("ignored %d", 2);
  EXPECT_FALSE(list.hasMessages());
  list.error("middle");
  list.prependLine("top %d", 1);
  // The argument is inserted once and not read as a format again, so its "%d" survives.
  list.appendLine("%s", "bottom %d");
  EXPECT_STREQ(list.head()->text().cStr(), "top 1\nmiddle\nbottom %d");
  list.head()->appendLine(ZtStr("more"));
  list.head()->prependLine(ZtStr("first"));
  EXPECT_STREQ(list.head()->text().cStr(),
               "first\ntop 1\nmiddle\nbottom %d\nmore");
}

TEST(ZtStatusTest, SaveClearRestore) {
  ztError("before");
  ztWarning("later");
  // Saves the messages so that a failed attempt can be forgotten: the assignment below drops
  // "attempt failed" and brings both old messages back.
  ZtStatus saved(ztStatus);
  ztStatus.clear();
  ztError("attempt failed");
  EXPECT_TRUE(ztStatus.hasError());
  ztStatus = saved;
  EXPECT_EQ(describe(ztStatus),
            (std::vector<std::string>{"W:later", "E:before"}));
  // The copy is deep: clearing one leaves the other.
  saved.clear();
  EXPECT_EQ(describe(ztStatus).size(), 2u);
  // Self-assignment must not free the chain before copying it.
  ztStatus = ztStatus;
  EXPECT_EQ(describe(ztStatus).size(), 2u);
  ztStatus.clear();
}

TEST(ZtStatusTest, MessageAssignmentWithinItsOwnChain) {
  ZtStatus list;
  list.error("c");
  list.warning("b");
  list.error("a");
  // The source of the assignments below lies in the chain that the target owns, so it must not be
  // freed before it has been copied.
  ZtStatusMessage *head = list.head();
  *head = *head;
  EXPECT_EQ(describe(list), (std::vector<std::string>{"E:a", "W:b", "E:c"}));
  // The head takes over its own older message b and b's chain.
  *head = *head->next();
  EXPECT_EQ(describe(list), (std::vector<std::string>{"W:b", "E:c"}));

  ZtStatusMessage copy(*list.head());
  EXPECT_TRUE(copy.isWarning());
  ASSERT_TRUE(copy.hasNext());
  // Copying a message copies the older ones behind it into nodes of its own.
  EXPECT_NE(copy.next(), list.head()->next());
  EXPECT_STREQ(copy.next()->text().cStr(), "c");
}

// One nested call per message would exhaust the stack at this length, so copying, assigning and
// clearing have to loop.
TEST(ZtStatusTest, MillionMessagesCopyAndClearWithoutRecursion) {
  ZtStatus list;
  for (int i = 0; i < 1000000; ++i)
    list.warning(ZtStr("w"));
  ZtStatus copy(list);
  ZtStatus assigned;
  assigned = copy;
  int count = 0;
  for (const ZtStatusMessage *m = assigned.head(); m; m = m->next())
    ++count;
  EXPECT_EQ(count, 1000000);
  // Copies the whole chain from the head; it is independent of the list cleared next and is
  // destroyed at the end of the test.
  ZtStatusMessage single(*list.head());
  list.clear();
  copy.clear();
  EXPECT_FALSE(list.hasMessages());
}

bool answer = false;
int asked = 0;
bool cancelWhenAsked(void *data) {
  ++asked;
  EXPECT_EQ(data, &answer);
  return answer;
}

TEST(ZtStatusTest, CheckCancel) {
  EXPECT_FALSE(ztCheckCancel());
  ztSetCancelHook(cancelWhenAsked, &answer);
  EXPECT_FALSE(ztCheckCancel());
  EXPECT_FALSE(ztStatus.hasMessages());
  answer = true;
  EXPECT_TRUE(ztCheckCancel());
  // The call before the hook was set did not count, so only two questions reached it.
  EXPECT_EQ(asked, 2);
  ASSERT_TRUE(ztStatus.hasError());
  EXPECT_STREQ(ztStatus.head()->text().cStr(), "Canceled.");
  // Without this the hook would stay installed for later tests.
  ztSetCancelHook(nullptr, nullptr);
  EXPECT_FALSE(ztCheckCancel());
  ztStatus.clear();
}

TEST(ZtStatusDeathTest, AbortOnErrorAbortsAfterThePush) {
  ztWarning("warnings never abort");
  ztSetAbortOnError(true);
  ZtStatus local;
  local.warning("nor here");
  // The statement runs in a child process, so neither the abort nor the pushed message reaches
  // this one.
  EXPECT_DEATH(ztError("fatal"), "");
  EXPECT_DEATH(local.error(ZtStr("fatal")), "");
  // The flag is process-wide; left on, the next test that pushes an error would abort.
  ztSetAbortOnError(false);
  ztStatus.clear();
}

} // namespace
