// Stepping through the front document's pages from the keyboard.

#include "VGPCore/interaction/commands/page_navigation.h"

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/commands/command_fixture.h"

namespace vgp::testing {
namespace {

// Steps through a three-page document with GoToAdjacentPage and checks the page index and the beep
// total after each step. SetUp makes the document's first page the current sketch in place of the
// fixture's own, because the steps act on the document in front.
class PageNavigationTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    ASSERT_EQ(GoToPage(document_, 0), 0);
    SetCurrentSketch(GetPage(document_, 0));
    ActivateCurrentSketch();
  }
  void TearDown() override {
    // The fixture's sketch becomes current again first, so the document is not destroyed while its
    // page is in front.
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    CommandTest::TearDown();
  }
  CoreDocument* document_ = nullptr;
};

TEST_F(PageNavigationTest, EachStepGoesToItsPageAndAStepThatGoesNowhereBeeps) {
  struct Step {
    int32_t step;
    int32_t page;
    size_t beeps;
  };
  // Beeps are a running total: the second step to page 2 stays there and raises it from 1 to 2.
  const Step steps[] = {
      {kPreviousPage, 0, 1}, {kNextPage, 1, 1},  {kNextPage, 2, 1}, {kNextPage, 2, 2},
      {kFirstPage, 0, 2},    {kFirstPage, 0, 3}, {kLastPage, 2, 3}, {kPreviousPage, 1, 3},
  };
  for (const Step& s : steps) {
    GoToAdjacentPage(s.step);
    EXPECT_EQ(CurrentPageIndex(document_), s.page) << "step " << s.step;
    EXPECT_EQ(platform_.beeps.size(), s.beeps) << "step " << s.step;
  }
}

}  // namespace
}  // namespace vgp::testing
