// Object records: sentinel values, a fresh record's state, refused kinds, short memory, release and detached copies.

#include "VGPCore/construction/sketch/gobj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/recording_sketch_services.h"

namespace vgp {
namespace {

// The values are chosen to differ from a fresh record's wherever a field must not be copied, so a
// stray copy shows up: givenIndex 4 has to come out as -1, parents 72 as 0, defined 1 as 0 and
// label.level 7 as 0. Constraint, traced, visibility, layer order, opacity, style, flags and
// colour are expected back unchanged.
GObj Prototype() {
  GObj prototype{};
  prototype.constraint = 17;
  prototype.traced = 1;
  prototype.visibility = kObjectHiddenBySystem;
  prototype.kind = 9;    // not copied: the argument decides
  prototype.genus = 44;  // not copied: the caller sets it
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 0.25f;
  prototype.style[0] = 3;
  prototype.style[1] = 1;
  prototype.style[2] = 2;
  prototype.flags = 5;
  prototype.color = 0x00123456;
  prototype.defined = 1;
  prototype.givenIndex = 4;
  // An arbitrary number, not a list that was allocated. The new record must start with 0 here, or
  // its release would act on a list it does not own.
  prototype.parents = 72;
  prototype.label.level = 7;
  prototype.nextSelected = nullptr;
  return prototype;
}

// Gives each test its own pointer-list arena and a test size source, both of which are global
// state, and checks at the end that no core block is left over. Tests therefore have to release
// the records they create.
class GObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetObjectSizeSource(&testing::TestObjectSize);
    ASSERT_TRUE(PointerListArena_Create(&arena_));
    previous_ = PointerListArena_Swap(arena_);
  }
  void TearDown() override {
    // Takes no argument, so it has to run while the test's arena is still the current one.
    // Swapping the previous arena back first would free the wrong one.
    PointerListArena_Free();
    PointerListArena_Swap(previous_);
    SetObjectSizeSource(nullptr);
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }
  // Initialised when the fixture is constructed, before SetUp creates the arena, so the final
  // comparison also covers the arena's own blocks.
  int64_t live_ = CoreLiveBlocks();
  PointerListArena* arena_ = nullptr;
  PointerListArena* previous_ = nullptr;
};

TEST(GObjSentinelTest, SentinelsHaveTheirValues) {
  // An absent link is -1 and not null, so code that walks these links must compare with kNoLink; a
  // plain null test would take the sentinel for a record.
  EXPECT_EQ(reinterpret_cast<intptr_t>(kNoLink), -1);
  EXPECT_EQ(kLayerOrderUnset, -999999);
  EXPECT_EQ(kLabelNotPlaced, 9101966.0335);
}

TEST_F(GObjTest, AFreshRecordIsUnlinkedUnselectedAndWithoutListsOrLabel) {
  const GObj prototype = Prototype();
  GObj* object = CreateObjectRecord(6, prototype);
  ASSERT_NE(object, nullptr);

  EXPECT_EQ(object->kind, 6);
  EXPECT_EQ(object->genus, 0);
  EXPECT_EQ(object->constraint, 17);
  EXPECT_EQ(object->traced, 1);
  EXPECT_EQ(object->visibility, kObjectHiddenBySystem);
  EXPECT_EQ(object->layerOrder, kLayerOrderUnset);
  EXPECT_EQ(object->opacity, 0.25f);
  EXPECT_EQ(object->style[0], 3);
  EXPECT_EQ(object->style[1], 1);
  EXPECT_EQ(object->style[2], 2);
  EXPECT_EQ(object->flags, 5);
  EXPECT_EQ(object->color, 0x00123456u);

  for (GObj* link : {object->previousInOrder, object->nextInOrder, object->nextSelected, object->previousInCategory,
                     object->nextInCategory}) {
    EXPECT_EQ(link, kNoLink);
  }
  // Unlike the five links above, this one starts as null.
  EXPECT_EQ(object->workLink, nullptr);
  EXPECT_EQ(object->reservedWord0, 0);
  EXPECT_EQ(object->reservedWord1, -1);
  EXPECT_EQ(object->givenIndex, -1);
  EXPECT_EQ(object->handlesFlag, 1);
  EXPECT_EQ(object->toolStepMark, 0);
  EXPECT_EQ(object->parents, 0u);
  EXPECT_EQ(object->children, 0u);
  EXPECT_EQ(object->parameterBlock, 0u);
  EXPECT_EQ(object->defined, 0);
  EXPECT_EQ(object->detachedCopy, 0);
  EXPECT_EQ(object->motionState, 0);
  EXPECT_EQ(object->flagMarks, 0);
  EXPECT_EQ(object->recomputeCount, 0);
  EXPECT_EQ(object->constructionIndex, 0);
  EXPECT_EQ(object->flagByte, 0);
  EXPECT_EQ(FindObjectSideParts(object), nullptr);
  EXPECT_EQ(object->label.text.longText, nullptr);
  EXPECT_EQ(object->label.longLength, 0);
  EXPECT_EQ(object->label.optionWord, 0);
  EXPECT_EQ(object->label.level, 0);
  EXPECT_EQ(object->label.shown, 0);
  EXPECT_EQ(object->label.tree, nullptr);
  EXPECT_EQ(object->label.parameter, 0.0);
  EXPECT_EQ(object->label.anchorOffset, SketchPoint{});
  // The kind data after the header starts cleared.
  const auto* kindData = reinterpret_cast<const unsigned char*>(object + 1);
  // The kind's data begins directly behind the header, at object + 1, and fills the rest of the
  // size that the test source reports. The index is printed on failure to show which byte was
  // dirty.
  for (size_t i = 0; i < testing::kTestObjectSize - sizeof(GObj); ++i) EXPECT_EQ(kindData[i], 0) << i;
  ReleaseObjectRecord(object);
}

TEST_F(GObjTest, KindsWithoutRecordsAreRefused) {
  const GObj prototype = Prototype();
  EXPECT_EQ(CreateObjectRecord(-1, prototype), nullptr);
  // Kinds run from 0 to kObjectKindCount - 1, so the count itself is the first number refused at
  // the upper end.
  EXPECT_EQ(CreateObjectRecord(kObjectKindCount, prototype), nullptr);
  // Kind 3 gets a size 8 bytes short of the header and kind 4 gets 0. Neither can hold a GObj, so
  // both must be refused before anything is written.
  SetObjectSizeSource([](int32_t kind) -> size_t { return kind == 3 ? sizeof(GObj) - 8 : 0; });
  EXPECT_EQ(CreateObjectRecord(3, prototype), nullptr);
  EXPECT_EQ(CreateObjectRecord(4, prototype), nullptr);
  // Without a size source even a kind that is otherwise valid has no known size and is refused.
  SetObjectSizeSource(nullptr);
  EXPECT_EQ(CreateObjectRecord(1, prototype), nullptr);
}

TEST_F(GObjTest, ShortMemoryGivesNullAndLeavesNothing) {
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    GObj* object = CreateObjectRecord(1, Prototype());
    // The result is passed on unchecked, so release has to accept the null that a failed creation
    // returns.
    ReleaseObjectRecord(object);
  });
  EXPECT_EQ(failures, 1);
}

// The two lists run in parallel: entry i of subjects belongs to entry i of events.
struct Heard {
  std::vector<int32_t> events;
  std::vector<void*> subjects;
};

void Listen(void* subject, void* data, int32_t event) {
  auto* heard = static_cast<Heard*>(data);
  heard->events.push_back(event);
  heard->subjects.push_back(subject);
}

TEST_F(GObjTest, ReleasingARecordTellsItsObserversAndFreesWhatTheHeaderOwns) {
  GObj* object = CreateObjectRecord(2, Prototype());
  ASSERT_NE(object, nullptr);
  Heard heard;
  ASSERT_NE(ObserverList_Add(ObjectObservers(object), &heard, &Listen), nullptr);
  // The record serves as its own parent and child. The test needs lists with something in them,
  // and release must free the lists without following their members.
  ASSERT_TRUE(PointerList_Append(&object->parents, object));
  ASSERT_TRUE(PointerList_Append(&object->children, object));
  ASSERT_TRUE(PointerList_AllocCounted(4, &object->parameterBlock, 4));
  // Room for 11 characters and a terminator. The text comes from CoreAlloc because release has to
  // free it, and the live-block check in TearDown notices if it does not.
  object->label.text.longText = static_cast<char16_t*>(CoreAlloc(12 * sizeof(char16_t)));
  object->label.longLength = 11;
  ReleaseObjectRecord(object);
  // Observers hear two events in this order: destroyed, with the record as subject, then closed,
  // with a null subject. A listener must not use the subject of the second one.
  EXPECT_EQ(heard.events, (std::vector<int32_t>{kObserverDestroyed, kObserverClosed}));
  EXPECT_EQ(heard.subjects, (std::vector<void*>{object, nullptr}));
  EXPECT_EQ(PointerListArena_FreeStats().chunks, 1u);  // every list back in the one free chunk
}

TEST_F(GObjTest, ADetachedCopyLeavesTheSharedParameterBlock) {
  GObj* original = CreateObjectRecord(1, Prototype());
  GObj* copy = CreateObjectRecord(1, Prototype());
  ASSERT_NE(original, nullptr);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(PointerList_AllocCounted(2, &original->parameterBlock, 2));
  // Both records now hold the same handle. The detachedCopy flag is what tells release to leave
  // the block alone; without it the block would be freed twice.
  copy->parameterBlock = original->parameterBlock;
  copy->detachedCopy = 1;
  // The copy goes first, while the original still needs the block, so the count of 2 and the arena
  // check would expose a block freed too early.
  ReleaseObjectRecord(copy);
  EXPECT_EQ(PointerList_Count(original->parameterBlock), 2u);
  std::string problem;
  EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  ReleaseObjectRecord(original);
}

}  // namespace
}  // namespace vgp
