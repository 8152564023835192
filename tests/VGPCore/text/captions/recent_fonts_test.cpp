// The six-entry recent-font list.

#include "VGPCore/text/captions/recent_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vgp::testing {
namespace {

// Exercises a process-wide list of recent fonts that is sorted by list index for display but
// evicts by last use. An observer collects the fonts announced as new, so a test can tell an
// insertion from a repeated use. The list outlives a test, so it is cleared both before and after.
class RecentFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecentFontList_Clear();
    observer_ = AddFontListObserver(
        &told_, [](void* data, int32_t font) { static_cast<std::vector<int32_t>*>(data)->push_back(font); });
  }
  void TearDown() override {
    RemoveFontListObserver(observer_);
    RecentFontList_Clear();
  }
  static void Use(int32_t font) { RecentFontList_Touch(u"Face " + std::u16string(1, u'A' + font % 26), font, font); }
  // Walks the list until an index past the end yields null.
  static std::vector<int32_t> Shown() {
    std::vector<int32_t> out;
    for (size_t i = 0; const RecentFontEntry* e = RecentFontList_At(i); ++i) out.push_back(e->fontIndex);
    return out;
  }
  std::vector<int32_t> told_;
  void* observer_ = nullptr;
};

TEST_F(RecentFontsTest, FontsShowInTheOrderOfTheFontList) {
  Use(7);
  Use(3);
  Use(12);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{3, 7, 12}));
  EXPECT_EQ(told_, (std::vector<int32_t>{7, 3, 12}));
  EXPECT_EQ(RecentFontList_At(3), nullptr);
}

TEST_F(RecentFontsTest, ASeventhFontEvictsTheLeastRecentlyUsed) {
  for (int32_t f : {10, 11, 12, 13, 14, 15}) Use(f);
  // Using 10 again protects it: 11 is now the least recently used.
  Use(10);
  // Still six: using a font already listed renews it without telling the observers.
  EXPECT_EQ(told_.size(), 6u);
  Use(20);
  EXPECT_EQ(RecentFontList_Count(), 6u);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{10, 12, 13, 14, 15, 20}));
  EXPECT_EQ(told_.back(), 20);
}

TEST_F(RecentFontsTest, ALongFaceNameIsCut) {
  RecentFontList_Touch(std::u16string(400, u'x'), 1, 1);
  const RecentFontEntry* e = RecentFontList_At(0);
  ASSERT_NE(e, nullptr);
  // The 400 characters are cut to 255, and the stored name is still terminated.
  EXPECT_EQ(std::u16string_view(e->faceName), std::u16string(255, u'x'));
}

}  // namespace
}  // namespace vgp::testing
