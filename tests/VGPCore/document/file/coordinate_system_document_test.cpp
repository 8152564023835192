// Coordinate systems through the document writer and reader: every way of
// defining one saves and opens again to the same objects, and a document
// opened and saved again holds what it held.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"

namespace vgp::testing {
namespace {

using namespace coordinate_selection;

constexpr int32_t kMarkedSystemDefinedPredicate = 11;

// What the command-state refresh asks of the sketch after a command or an open.
void RefreshCommandConditions() {
  UpdateCommandConditions();
  RunCommandPredicate(kMarkedSystemDefinedPredicate, 0, 0);
}

size_t CountObjects(const Sketch* page) {
  size_t n = 0;
  for (GObj* o = page->firstObject; o; o = o->nextInOrder) ++n;
  return n;
}

struct DefinitionCase {
  const char* name;
  uint32_t flags;  // what the selection gives the command
};

class CoordinateSystemDocumentTest : public DocumentTest, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(CoordinateSystemDocumentTest, ASystemOpensAndSavesAgainWithTheObjectsItWasSavedWith) {
  const uint32_t flags = GetParam().flags;
  GObj* centre = FreePoint(300, 200);
  GObj* circle = Circle(centre, FreePoint(360, 200));
  GObj* segment = Segment(FreePoint(100, 100), FreePoint(160, 100));
  if (flags & kUnitCircle) Selection_Add(circle);
  if (flags & kOrigin) Selection_Add(centre);
  if (flags & kXLength) Selection_Add(segment);
  Command_DefineCoordinateSystem(static_cast<int32_t>(flags));
  GObj* system = CurrentCoordinateSystem();
  ASSERT_NE(system, nullptr);
  const size_t made = CountObjects(sketch_);
  // The menus ask about the marked system after every command; asking adds nothing.
  RefreshCommandConditions();
  EXPECT_EQ(CountObjects(sketch_), made) << "the command states added objects";
  EXPECT_EQ(RunCommandPredicate(kMarkedSystemDefinedPredicate, 0, 0), 1);
  // A system on a circle drawn by its centre takes that centre as its origin.
  if (flags & kUnitCircle) {
    EXPECT_EQ(Marks_Get(false, kMarkCoordinateSystem), centre);
  }
  MakePage();
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  EXPECT_EQ(CountObjects(CurrentSketch()), made) << "saving added objects";
  ASSERT_EQ(Open(first), 0);
  SetCurrentSketch(opened_->pages[0]);
  RefreshCommandConditions();
  EXPECT_EQ(CountObjects(opened_->pages[0]), made) << "opening added objects";
  const Bytes second = Save(opened_, kSaveCurrent, &written);
  EXPECT_EQ(second.size(), first.size());
  EXPECT_TRUE(second == first) << "the document changed between an open and a save";
}

INSTANTIATE_TEST_SUITE_P(Definitions, CoordinateSystemDocumentTest,
                         ::testing::Values(DefinitionCase{"origin", kOrigin}, DefinitionCase{"unitLength", kXLength},
                                           DefinitionCase{"unitCircle", kUnitCircle}, DefinitionCase{"none", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vgp::testing
