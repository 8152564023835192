// Observer lists: newest-first notification, retiring entries during a pass, nested passes, closing and short memory.

#include "VGPCore/base/observer_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"

namespace vgp {
namespace {

// Drives an observer list through notifying, retiring, adding and closing, also from inside a
// callback, and checks who was called, in what order and with what. Each observer is a Watcher
// registered with Record, which appends a Call to the shared g_calls and then carries out the
// action the Watcher was armed with. The fixture resets these globals before a test, then closes
// the list and compares the live block count with the one at the start.
struct Call {
  std::string who;
  void* subject;
  int32_t event;
  friend bool operator==(const Call&, const Call&) = default;
};

std::vector<Call> g_calls;

struct Watcher {
  std::string name;
  ObserverEntry* entry = nullptr;
  ObserverEntry* retireOnCall = nullptr;  // retired from inside the next call
  ObserverList* addTo = nullptr;          // an entry added from inside the callback
  ObserverList* notifyAgain = nullptr;    // a nested notification of this list
};

// Global because Record sees only its own arguments; outside the fixture, it also lives through
// the close in TearDown, which may still call it.
Watcher g_added{"added"};

void Record(void* subject, void* data, int32_t event) {
  auto* watcher = static_cast<Watcher*>(data);
  // Recorded before any action, so a call stands ahead of the calls it sets off.
  g_calls.push_back({watcher->name, subject, event});
  if (ObserverEntry* entry = watcher->retireOnCall) {
    // Cleared first because ObserverList_Retire calls Record again at once with event 0, and that
    // inner call must find nothing armed.
    watcher->retireOnCall = nullptr;
    ObserverList_Retire(entry);
  }
  if (watcher->addTo) {
    ObserverList* list = watcher->addTo;
    watcher->addTo = nullptr;
    ObserverList_Add(list, &g_added, &Record);
  }
  if (watcher->notifyAgain) {
    ObserverList* list = watcher->notifyAgain;
    // Still set, it would make the nested pass, which calls this same watcher, start another one
    // without end.
    watcher->notifyAgain = nullptr;
    ObserverList_Notify(list, nullptr, 9);
  }
}

// Counts retired entries too while they are still linked, which is how the tests see when one is
// freed.
size_t Length(ObserverList list) {
  size_t n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

class ObserverListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_added = Watcher{"added"};
  }
  void TearDown() override {
    ObserverList_Close(&list_);
    EXPECT_EQ(list_, nullptr);
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }
  ObserverEntry* Add(Watcher& watcher) {
    watcher.entry = ObserverList_Add(&list_, &watcher, &Record);
    return watcher.entry;
  }
  // Members, so that the observers outlive the close in TearDown.
  Watcher a{"a"}, b{"b"}, c{"c"};
  int64_t live_ = CoreLiveBlocks();
  ObserverList list_ = nullptr;
  int subject_ = 0;
};

TEST_F(ObserverListTest, ObserversAreCalledNewestFirst) {
  Add(a);
  Add(b);
  ObserverList_Notify(&list_, &subject_, kObserverDestroyed);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"b", &subject_, 1}, {"a", &subject_, 1}}));
}

TEST_F(ObserverListTest, ACallbackThatRetiresItselfIsCalledOnceAndFreedAtTheEndOfThePass) {
  Add(a);
  Add(b);
  Add(c);
  b.retireOnCall = b.entry;
  ObserverList_Notify(&list_, &subject_, kObserverLinked);
  // b's retirement calls it once more with the close event, then never again.
  EXPECT_EQ(g_calls,
            (std::vector<Call>{{"c", &subject_, 3}, {"b", &subject_, 3}, {"b", nullptr, 0}, {"a", &subject_, 3}}));
  EXPECT_EQ(Length(list_), 2u);
  g_calls.clear();
  ObserverList_Notify(&list_, &subject_, kObserverUnlinked);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"c", &subject_, 2}, {"a", &subject_, 2}}));
}

TEST_F(ObserverListTest, ACallbackMayRetireAnotherEntryAheadOfTheWalk) {
  Add(a);
  Add(b);
  // b is newer and runs first, so a is retired before the walk reaches it: it gets event 0 with a
  // null subject and never event 3.
  b.retireOnCall = a.entry;
  ObserverList_Notify(&list_, &subject_, kObserverLinked);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"b", &subject_, 3}, {"a", nullptr, 0}}));
  EXPECT_EQ(Length(list_), 1u);
}

TEST_F(ObserverListTest, AnEntryRetiredBeforeANotificationIsNotCalledAndIsFreedByIt) {
  Add(a);
  Add(b);
  ObserverList_Retire(a.entry);
  ObserverList_Retire(a.entry);  // a second retirement does nothing
  EXPECT_EQ(g_calls, (std::vector<Call>{{"a", nullptr, 0}}));
  // Outside a pass, a retired entry stays linked until the next notification, so both still count.
  EXPECT_EQ(Length(list_), 2u);
  g_calls.clear();
  ObserverList_Notify(&list_, &subject_, kObserverDestroyed);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"b", &subject_, 1}}));
  EXPECT_EQ(Length(list_), 1u);
}

TEST_F(ObserverListTest, EntriesAddedDuringANotificationWaitForTheNextOne) {
  Add(a);
  a.addTo = &list_;
  // The new entry goes in at the front, which the walk has already passed, so only the second pass
  // calls it, ahead of a.
  ObserverList_Notify(&list_, &subject_, kObserverLinked);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"a", &subject_, 3}}));
  g_calls.clear();
  ObserverList_Notify(&list_, &subject_, kObserverLinked);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"added", &subject_, 3}, {"a", &subject_, 3}}));
}

TEST_F(ObserverListTest, CloseCallsEachLiveObserverOnceAndEmptiesTheList) {
  Add(a);
  Add(b);
  Add(c);
  ObserverList_Retire(b.entry);
  g_calls.clear();
  c.retireOnCall = c.entry;  // retiring itself while being closed calls nothing more
  ObserverList_Close(&list_);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"c", nullptr, 0}, {"a", nullptr, 0}}));
  EXPECT_EQ(list_, nullptr);
  g_calls.clear();
  ObserverList_Close(&list_);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ObserverListTest, AnObserverAddedWhileClosingIsClosedToo) {
  Add(a);
  a.addTo = &list_;
  ObserverList_Close(&list_);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"a", nullptr, 0}, {"added", nullptr, 0}}));
  EXPECT_EQ(list_, nullptr);
}

TEST_F(ObserverListTest, ANestedNotificationOfTheSameListFreesNothingUnderTheOuterPass) {
  Add(a);
  Add(b);
  Add(c);
  c.notifyAgain = &list_;
  // The inner pass calls b with 9 and retires it; the outer one, still standing at c, then skips b
  // and calls a with 3. b has to stay linked until the outer pass ends, since it is the next entry
  // on that walk.
  b.retireOnCall = b.entry;
  ObserverList_Notify(&list_, &subject_, kObserverLinked);
  EXPECT_EQ(g_calls, (std::vector<Call>{{"c", &subject_, 3},
                                        {"c", nullptr, 9},
                                        {"b", nullptr, 9},
                                        {"b", nullptr, 0},
                                        {"a", nullptr, 9},
                                        {"a", &subject_, 3}}));
  EXPECT_EQ(Length(list_), 2u);
}

TEST_F(ObserverListTest, AddFailsCleanlyWhenMemoryIsShort) {
  testing::ScopedHeapFailure failure(0);
  FreeMemoryReserves();
  EXPECT_EQ(ObserverList_Add(&list_, &a, &Record), nullptr);
  // A failed add leaves the head null, so TearDown closes an empty list.
  EXPECT_EQ(list_, nullptr);
}

}  // namespace
}  // namespace vgp
