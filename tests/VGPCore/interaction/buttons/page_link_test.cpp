// Page links in a document of three pages: the page is shown, then the button
// the link names on it is performed; a button that has gone still leaves the
// page shown.

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/buttons/button_fixture.h"
#include "VGPCore/interaction/commands/page_navigation.h"

namespace vgp::testing {
namespace {

using Log = std::vector<std::string>;

class PageLinkTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    ShowPage(2);
    // On the last page: a move button with link number 7, and a page link
    // back that carries number 8 (links are never link targets).
    target_ = Button(kMoveButton, {});
    B(target_)->reserved = 7;
    GObj* back = Button(kPageLinkButton, {});
    B(back)->reserved = 8;
    B(back)->pageOrStep = GetPage(document_, 0)->pageId;
    ShowPage(0);
  }
  void TearDown() override {
    FakeMotions::StopAll();
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
    CoreDocument_Destroy(document_);
    ButtonTest::TearDown();
  }
  void ShowPage(int32_t index) {
    ASSERT_EQ(GoToPage(document_, index), 0);
    SetCurrentSketch(GetPage(document_, index));
    ActivateCurrentSketch();
  }
  CoreDocument* document_ = nullptr;
  GObj* target_ = nullptr;
};

TEST_F(PageLinkTest, ALinkShowsItsPageThenPerformsTheButtonItNames) {
  const int16_t lastPage = GetPage(document_, 2)->pageId;
  struct Case {
    int32_t pageId;
    int16_t buttonNumber;
    int32_t result;
    int32_t page;
    Log log;
  };
  const Case cases[] = {
      {lastPage, 7, 0, 2, {"start 0"}},
      {lastPage, 0, 0, 2, {}},
      // A named button that is gone, or a link that no link may name: the
      // page is reached all the same.
      {lastPage, 9, 0, 2, {}},
      {lastPage, 8, 0, 2, {}},
      {lastPage, -1, 0, 2, {}},
      // No page has the id: nothing changes.
      {0x1234, 7, kErrPageMissing, 0, {}},
  };
  for (const Case& c : cases) {
    ShowPage(0);
    FakeMotions::StopAll();
    FakeMotions::log.clear();
    GObj* link = Button(kPageLinkButton, {}, 0, c.buttonNumber);
    B(link)->pageOrStep = c.pageId;
    EXPECT_EQ(Perform(link), c.result) << c.buttonNumber;
    EXPECT_EQ(CurrentPageIndex(document_), c.page) << c.buttonNumber;
    EXPECT_EQ(FakeMotions::log, c.log) << c.buttonNumber;
  }
}

TEST_F(PageLinkTest, TheNamedButtonActsOnItsOwnPage) {
  GObj* link = Button(kPageLinkButton, {}, 0, 7);
  B(link)->pageOrStep = GetPage(document_, 2)->pageId;
  ASSERT_EQ(Button_Click(link), 0);
  EXPECT_EQ(B(target_)->runCount, 1);
  EXPECT_EQ(CurrentSketch(), GetPage(document_, 2));
  // Performed again from the link, the running button stops.
  ShowPage(0);
  ASSERT_EQ(Perform(link), 0);
  EXPECT_EQ(B(target_)->runCount, 0);
}

TEST_F(PageLinkTest, GoingToAPageAndObjectAnswersWhatWasMissing) {
  struct Case {
    int32_t index;
    int32_t buttonNumber;
    int32_t result;
    int32_t page;
  };
  const Case cases[] = {
      {1, 0, 0, 1}, {2, 7, 0, 2}, {2, 5, kErrObjectMissing, 2}, {3, 0, kErrPageMissing, 0}, {-1, 7, kErrPageMissing, 0},
  };
  for (const Case& c : cases) {
    ShowPage(0);
    FakeMotions::StopAll();
    EXPECT_EQ(GoToPageAndObject(FrontDocument(), c.index, c.buttonNumber), c.result)
        << c.index << " " << c.buttonNumber;
    EXPECT_EQ(CurrentPageIndex(document_), c.page) << c.index;
  }
  // Without a front document there is no page to go to.
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
  EXPECT_EQ(GoToPageAndObject(FrontDocument(), 0, 0), kErrPageMissing);
}

}  // namespace
}  // namespace vgp::testing
