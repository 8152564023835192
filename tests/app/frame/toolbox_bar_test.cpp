// The toolbox bar in the running shell: its buttons follow the core's toolbox
// description (count, order, groups, images, tooltips), a click chooses the
// core's tool, a held group button offers the group's tools in its flyout, a change the
// core makes itself (Escape) checks the button of the new tool, and showing or
// hiding the bar reaches the command states.

#include "app/frame/toolbox_bar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/frame/toolbox/tool_drop_down.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class ToolboxBarTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A held button's flyout answers as the test says instead of running modally.
    Bar()->DropDown()->flyout = [this](VGPToolBar*, QPoint, int group, int) {
      flyoutGroups_.push_back(group);
      return flyoutAnswer_;
    };
  }
  std::vector<int> flyoutGroups_;
  int flyoutAnswer_ = -1;
  VGPToolBar* Bar() const { return frame_->findChild<VGPToolBar*>(); }
  // The indices of the checked buttons.
  std::vector<int> Checked() const {
    std::vector<int> out;
    for (int i = 0; i < Bar()->ButtonCount(); ++i)
      if (Bar()->ButtonAction(i)->isChecked()) out.push_back(i);
    return out;
  }
  void ClickButton(int index) {
    QToolButton* button = Bar()->Button(index);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }
  static void EvaluateCommandStates() {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    FlushCommandStates();
    SetCurrentSketch(previous);
  }
  static QImage IconImage(QAction* action) { return action->icon().pixmap(QSize(40, 40)).toImage(); }
};

// The built-in description: a group of arrows, point, compass, the straight
// tools, the polygon tools, text, marker, information and the custom tools.
struct ExpectedButton {
  int32_t tool;
  const char16_t* tip;
  bool group;
};
constexpr ExpectedButton kBuiltInButtons[] = {
    {kMoveArrowTool, u"移动箭头工具", true},  {kPointTool, u"点工具", false},
    {kCompassTool, u"圆工具", false},         {kSegmentTool, u"线段直尺工具", true},
    {kPolygonTool, u"多边形工具", true},      {kTextTool, u"文本工具", false},
    {kMarkerTool, u"标记工具", false},        {kInformationTool, u"信息工具", false},
    {kCustomToolsTool, u"自定义工具", false},
};

TEST_F(ToolboxBarTest, TheButtonsFollowTheBuiltInDescriptionInOrderWithTheirTooltips) {
  VGPToolBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->ButtonCount(), static_cast<int>(std::size(kBuiltInButtons)));
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    const ExpectedButton& expected = kBuiltInButtons[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->ButtonTool(i), expected.tool);
    QAction* action = bar->ButtonAction(i);
    EXPECT_EQ(action->toolTip(), QString::fromUtf16(expected.tip));
    EXPECT_EQ(action->data().toUInt(), kToolCommandBase + static_cast<uint32_t>(expected.tool));
    EXPECT_FALSE(action->statusTip().isEmpty());
    QToolButton* button = bar->Button(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(47, 47));
    // Only a group and the custom tools offer more when held.
    EXPECT_EQ(bar->ButtonHasDropDown(i), expected.group || expected.tool == kCustomToolsTool);
  }
  // The move arrow is the default tool.
  EXPECT_EQ(Checked(), std::vector<int>{0});
}

TEST_F(ToolboxBarTest, EveryToolHasItsOwnImageAndGroupsAndCustomToolsShowTheDropDownMark) {
  VGPToolBar* bar = Bar();
  for (int32_t tool = 1; tool <= 17; ++tool) {
    if (ToolImageSource(tool).isEmpty()) continue;
    const QImage plain = bar->Image(2 * tool - 2).toImage();
    const QImage marked = bar->Image(2 * tool - 1).toImage();
    SCOPED_TRACE(tool);
    ASSERT_FALSE(plain.isNull());
    int ink = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) ink += qAlpha(plain.pixel(x, y)) > 128;
    EXPECT_GT(ink, 40);  // drawn, not blank
    EXPECT_NE(plain, marked);
    // No two tools look alike.
    for (int32_t other = 1; other < tool; ++other) {
      if (!ToolImageSource(other).isEmpty()) {
        EXPECT_NE(plain, bar->Image(2 * other - 2).toImage()) << other;
      }
    }
  }
  EXPECT_TRUE(ToolImageSource(15).isEmpty());
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    const int32_t tool = bar->ButtonTool(i);
    const bool dropDown = kBuiltInButtons[i].group || tool == kCustomToolsTool;
    EXPECT_EQ(IconImage(bar->ButtonAction(i)), bar->Image(dropDown ? 2 * tool - 1 : 2 * tool - 2).toImage()) << i;
  }
}

// A palette such as a high-contrast desktop theme gives: faces of one pure
// colour and texts of another.
QPalette ContrastPalette(QColor ink, QColor ground) {
  QPalette palette;
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
    palette.setColor(role, ground);
  }
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, ink);
  }
  return palette;
}

// Pixels of the image drawn in (nearly) the colour, and in any colour.
int PixelsOf(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qAlpha(p) > 200 && std::abs(qRed(p) - colour.red()) < 24 && std::abs(qGreen(p) - colour.green()) < 24 &&
           std::abs(qBlue(p) - colour.blue()) < 24;
    }
  return n;
}
int OtherColouredPixels(const QImage& image, QColor ink, QColor ground) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      if (c.alpha() < 40) continue;
      // Between ground and ink: each channel within the two's range.
      const auto within = [](int v, int a, int b) { return v >= std::min(a, b) - 3 && v <= std::max(a, b) + 3; };
      n += !(within(c.red(), ink.red(), ground.red()) && within(c.green(), ink.green(), ground.green()) &&
             within(c.blue(), ink.blue(), ground.blue()));
    }
  return n;
}

// When the desktop asks for high contrast, the toolbox shows its own
// high-contrast set in the palette's button colours, drop-down marks and
// the tool flyout's pictures included, and its coloured images again when
// the desktop stops asking.
TEST_F(ToolboxBarTest, AHighContrastPaletteShowsTheHighContrastSetInItsColoursAndTheColouredOneReturns) {
  VGPToolBar* bar = Bar();
  const QPalette normal = QApplication::palette();
  ASSERT_FALSE(bar->HighContrast()) << "the ordinary palette asks for no high contrast";
  const int pointButton = 1;
  ASSERT_EQ(bar->ButtonTool(pointButton), kPointTool);
  const QColor red(0xc0, 0x39, 0x2b);
  EXPECT_GT(PixelsOf(IconImage(bar->ButtonAction(pointButton)), red), 20);

  struct Case {
    const char* name;
    QColor ink;
    QColor ground;
  };
  const Case cases[] = {
      {"white on black", Qt::white, Qt::black},
      {"black on white", Qt::black, Qt::white},
      {"yellow on black", QColor(255, 255, 0), Qt::black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::setPalette(ContrastPalette(c.ink, c.ground));
    Settle();
    ASSERT_TRUE(bar->HighContrast());
    for (int32_t tool = 1; tool <= 17; ++tool) {
      if (ToolImageSource(tool, true).isEmpty()) continue;
      SCOPED_TRACE(tool);
      const QImage plain = bar->Image(2 * tool - 2).toImage().convertToFormat(QImage::Format_ARGB32);
      const QImage marked = bar->Image(2 * tool - 1).toImage().convertToFormat(QImage::Format_ARGB32);
      EXPECT_GT(PixelsOf(plain, c.ink), 40) << "drawn in the palette's text colour";
      EXPECT_EQ(OtherColouredPixels(plain, c.ink, c.ground), 0) << "and in no other colour";
      EXPECT_EQ(OtherColouredPixels(marked, c.ink, c.ground), 0);
      EXPECT_GT(PixelsOf(marked, c.ink), PixelsOf(plain, c.ink)) << "the mark in the text colour too";
      for (int32_t other = 1; other < tool; ++other) {
        if (!ToolImageSource(other, true).isEmpty()) {
          EXPECT_NE(plain, bar->Image(2 * other - 2).toImage().convertToFormat(QImage::Format_ARGB32)) << other;
        }
      }
    }
    for (int i = 0; i < bar->ButtonCount(); ++i) {
      const int32_t tool = bar->ButtonTool(i);
      const bool dropDown = kBuiltInButtons[i].group || tool == kCustomToolsTool;
      EXPECT_EQ(IconImage(bar->ButtonAction(i)), bar->Image(dropDown ? 2 * tool - 1 : 2 * tool - 2).toImage()) << i;
    }
    EXPECT_EQ(PixelsOf(IconImage(bar->ButtonAction(pointButton)), red), 0);
  }
  QApplication::setPalette(normal);
  Settle();
  EXPECT_FALSE(bar->HighContrast());
  EXPECT_GT(PixelsOf(IconImage(bar->ButtonAction(pointButton)), red), 20) << "the coloured images return";
  EXPECT_EQ(IconImage(bar->ButtonAction(pointButton)), bar->Image(2 * kPointTool - 2).toImage());
}

TEST_F(ToolboxBarTest, ClickingAButtonChoosesItsToolAndChecksOnlyThatButton) {
  for (int i : {1, 2, 3, 4, 5, 6, 7, 0}) {
    SCOPED_TRACE(i);
    ClickButton(i);
    EXPECT_EQ(CurrentTool(), kBuiltInButtons[i].tool);
    EXPECT_EQ(Checked(), std::vector<int>{i});
  }
  EXPECT_TRUE(flyoutGroups_.empty());
  // Clicking the checked group button again opens its flyout at once and,
  // cancelled, keeps the button checked.
  ClickButton(0);
  EXPECT_EQ(flyoutGroups_, std::vector<int>{1});
  EXPECT_EQ(Checked(), std::vector<int>{0});
}

TEST_F(ToolboxBarTest, AGroupsToolChosenFromItsFlyoutBecomesTheButtonsTool) {
  VGPToolBar* bar = Bar();
  ClickButton(3);
  ASSERT_EQ(CurrentTool(), kSegmentTool);
  flyoutAnswer_ = 2;  // the group's second entry, the ray
  ClickButton(3);
  Settle();
  EXPECT_EQ(flyoutGroups_, std::vector<int>{4});
  EXPECT_EQ(CurrentTool(), kRayTool);
  EXPECT_EQ(bar->ButtonTool(3), kRayTool);
  EXPECT_EQ(bar->ButtonAction(3)->toolTip(), QStringLiteral("射线直尺工具"));
  EXPECT_EQ(Checked(), std::vector<int>{3});
  // The group remembers its tool: a plain click on its button chooses the ray again.
  ClickButton(1);
  ClickButton(3);
  EXPECT_EQ(CurrentTool(), kRayTool);
}

TEST_F(ToolboxBarTest, EscapeInTheViewBringsBackTheArrowAndItsButton) {
  ClickButton(3);
  ASSERT_EQ(CurrentTool(), kSegmentTool);
  QTest::keyClick(view_, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(CurrentTool(), kMoveArrowTool);
  EXPECT_EQ(Checked(), std::vector<int>{0});
}

TEST_F(ToolboxBarTest, AToolTheCoreChoosesIsCheckedOnTheNextPassOfTheLoop) {
  SelectToolboxEntryInFront(0, 5);            // the polygon tools' group
  EXPECT_EQ(Checked(), std::vector<int>{0});  // the refresh is posted, not run in the call
  Settle();
  EXPECT_EQ(CurrentTool(), kPolygonTool);
  EXPECT_EQ(Checked(), std::vector<int>{4});
  SelectToolboxEntryInFront(5, 3);  // its polygon-edges tool
  Settle();
  EXPECT_EQ(Bar()->ButtonTool(4), kPolygonEdgesTool);
  EXPECT_EQ(Checked(), std::vector<int>{4});
}

TEST_F(ToolboxBarTest, ShowingOrHidingTheBarMarksTheToolboxCommandForEvaluation) {
  constexpr uint32_t kToolboxGroup = 1u << 9;
  EvaluateCommandStates();
  ASSERT_EQ(DirtyCommandGroups() & kToolboxGroup, 0u);
  EXPECT_TRUE(StateSources().toolboxVisible());
  Bar()->hide();
  EXPECT_NE(DirtyCommandGroups() & kToolboxGroup, 0u);
  EXPECT_FALSE(StateSources().toolboxVisible());
  EvaluateCommandStates();
  EXPECT_EQ(DirtyCommandGroups() & kToolboxGroup, 0u);
  Bar()->show();
  EXPECT_NE(DirtyCommandGroups() & kToolboxGroup, 0u);
  EXPECT_TRUE(StateSources().toolboxVisible());
}

TEST_F(ToolboxBarTest, ADescriptionWithUnknownToolsGetsButtonsForItsUsableEntriesOnly) {
  auto* description = new ToolboxDescription;
  description->entries = {
      {0, 4, 0, 0},  // header: the default is the segment
      {kToolboxGroup, 4, 0, 0},
      {kToolboxTool, kPointTool, 0, 0},
      {kToolboxTool, 15, 0, 0},  // no such tool
      {kToolboxGroup, 2, 0, 0},
      {kToolboxTool, kSegmentTool, 0, 0},
      {kToolboxTool, kRayTool, 0, 0},
      {kToolboxTool, kTextTool, 0, 0},
  };
  ToolboxDescription* previous = nullptr;
  ASSERT_EQ(InstallToolbox(&previous, description), kErrUnknownToolsDropped);
  VGPToolBar* bar = Bar();
  bar->BuildToolboxButtons();
  ASSERT_EQ(bar->ButtonCount(), 3);
  EXPECT_EQ(bar->ButtonTool(0), kPointTool);
  EXPECT_EQ(bar->ButtonTool(1), kSegmentTool);
  EXPECT_EQ(bar->ButtonTool(2), kTextTool);
  EXPECT_FALSE(bar->ButtonHasDropDown(0));
  EXPECT_TRUE(bar->ButtonHasDropDown(1));
  EXPECT_EQ(Checked(), std::vector<int>{1});
  ClickButton(2);
  EXPECT_EQ(CurrentTool(), kTextTool);
  int index = -1;
  uint16_t group = 0;
  uint16_t entry = 0;
  EXPECT_FALSE(FindToolButton(kCompassTool, index, group, entry));
  ASSERT_TRUE(FindToolButton(kRayTool, index, group, entry));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(group, 2);
  EXPECT_EQ(entry, 2);

  // The frame's own description goes back in.
  ToolboxDescription* ours = nullptr;
  ASSERT_EQ(InstallToolbox(&ours, previous), 0);
  EXPECT_EQ(ours, description);
  delete ours;
  bar->BuildToolboxButtons();
  EXPECT_EQ(bar->ButtonCount(), 9);
}

}  // namespace
}  // namespace vgp::testing
