// The animation page: the targets listed with the selected one highlighted,
// the controls each kind of target brings out, the speed and direction menus,
// and what OK and Cancel give back to the button.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/values/objects/animation_settings.h"
#include "VGPCore/values/objects/parameters.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/properties/animation_page.h"
#include "dialogs/sheets/page_fit.h"
#include "dialogs/widgets/menu_button.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

namespace aa = animation_available;
using vgp::testing::FitOfActivePage;

class AnimationPageTest : public PropertySheetTest {
 protected:
  void SetUp() override {
    PropertySheetTest::SetUp();
    point_ = Named(Point(40, 40), u"A");
    number_ = FreeValue({3});
    ASSERT_TRUE(IsParameter(number_));
    ButtonInit init;
    init.type = kAnimateButton;
    button_ = Make(kButtonRow, {point_, number_}, &init);
    ASSERT_NE(button_, nullptr);
    ASSERT_TRUE(Button_EnsureAnimationSettings(button_));
  }
  static PropAnimationPage* PageOf(CPropDlg& sheet) {
    return static_cast<PropAnimationPage*>(sheet.PageOfAspect(kPropAnimateButton));
  }
  static bool Shown(CPropDlg& sheet, int id) {
    QWidget* control = ControlOf<QWidget>(sheet, kPropAnimateButton, id);
    return control && !control->isHidden();
  }
  AnimationSetting Setting(size_t index) const {
    size_t count = 0;
    const uint32_t* block = Button_AnimationSettings(button_, &count);
    EXPECT_LT(index, count);
    AnimationSetting s;
    if (block && index < count) s = reinterpret_cast<const AnimationSetting*>(block)[index];
    return s;
  }
  static void Type(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    emit edit->editingFinished();
  }

  GObj* point_ = nullptr;
  GObj* number_ = nullptr;
  GObj* button_ = nullptr;
};

TEST_F(AnimationPageTest, TheSelectedTargetIsHighlightedAndBringsOutItsOwnControls) {
  Open(button_, kPropAnimateButton, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropAnimateButton);
    PropAnimationPage* page = PageOf(sheet);
    QListWidget* list = page->TargetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(list->item(0)->text().isEmpty());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(HasDrawFlag(point_, kDrawFlagHighlighted));
    // A free point moves freely in the plane: only its speed and the note.
    EXPECT_TRUE(Shown(sheet, 1328));
    EXPECT_FALSE(Shown(sheet, 1331));
    EXPECT_FALSE(Shown(sheet, 1324)) << "no range for a point";
    EXPECT_FALSE(Shown(sheet, 1330)) << "no direction in the plane";
    EXPECT_EQ(page->NeedsLargerSheet(), 1320);

    page->SelectTarget(1);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_FALSE(HasDrawFlag(point_, kDrawFlagHighlighted));
    EXPECT_TRUE(HasDrawFlag(number_, kDrawFlagHighlighted));
    EXPECT_FALSE(Shown(sheet, 1328));
    EXPECT_TRUE(Shown(sheet, 1324)) << "a value changes over a range";
    EXPECT_TRUE(Shown(sheet, 1330));
    EXPECT_EQ(page->DirectionButton()->Items(), (QStringList{"增加", "减少", "双向", "随机"}));
    EXPECT_EQ(page->NeedsLargerSheet(), 1324);

    // Leaving the page takes the highlight away.
    sheet.SetActivePage(0);
    EXPECT_FALSE(HasDrawFlag(number_, kDrawFlagHighlighted));
  });
  EXPECT_FALSE(HasDrawFlag(point_, kDrawFlagHighlighted));
}

// The speed's frame and the value's group share one place: neither leaves a
// band for the other, the speed's frame ends below the last control it shows,
// and no two shown controls lie over each other.
TEST_F(AnimationPageTest, ThePointsSpeedAndTheValuesChangeShareOnePlaceWithoutEmptyBands) {
  Open(button_, kPropAnimateButton, [&](CPropDlg& sheet) {
    PropAnimationPage* page = PageOf(sheet);
    QWidget* speedFrame = ControlOf<QWidget>(sheet, kPropAnimateButton, 1320);
    QWidget* valueGroup = ControlOf<QWidget>(sheet, kPropAnimateButton, 1324);
    QWidget* list = page->TargetList();
    ASSERT_NE(speedFrame, nullptr);
    ASSERT_NE(valueGroup, nullptr);
    EXPECT_EQ(speedFrame->pos(), valueGroup->pos());
    auto expectNoOverlap = [&](const char* what) {
      std::vector<QWidget*> shown;
      for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->inherits("QGroupBox")) continue;
        EXPECT_TRUE(page->rect().contains(child->geometry())) << what << " " << child->objectName().toStdString();
        for (QWidget* other : shown)
          EXPECT_FALSE(other->geometry().intersects(child->geometry()))
              << what << ": " << other->objectName().toStdString() << " and " << child->objectName().toStdString();
        shown.push_back(child);
      }
    };
    // The free point: its speed and its note in the frame, which ends below the note.
    ASSERT_TRUE(Shown(sheet, 1320));
    ASSERT_FALSE(Shown(sheet, 1324));
    QWidget* note = ControlOf<QWidget>(sheet, kPropAnimateButton, 1328);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(speedFrame->geometry().contains(note->geometry()));
    EXPECT_TRUE(speedFrame->geometry().contains(page->SpeedButton()->geometry()));
    EXPECT_LE(speedFrame->geometry().bottom() - note->geometry().bottom(), 12);
    EXPECT_GT(speedFrame->y(), list->geometry().bottom());
    // No direction for a free point: the frame takes the direction's row.
    QWidget* direction = ControlOf<QWidget>(sheet, kPropAnimateButton, 1330);
    ASSERT_NE(direction, nullptr);
    ASSERT_TRUE(direction->isHidden());
    EXPECT_LE(speedFrame->y(), direction->y());
    expectNoOverlap("point");

    // The value: its change in the same place, the speed and its caption gone.
    page->SelectTarget(1);
    ASSERT_TRUE(Shown(sheet, 1324));
    EXPECT_FALSE(Shown(sheet, 1320));
    ASSERT_NE(page->SpeedCaption(), nullptr);
    EXPECT_TRUE(page->SpeedCaption()->isHidden());
    for (int id : {1310, 1311, 1313, 1317, 1319})
      EXPECT_TRUE(valueGroup->geometry().contains(ControlOf<QWidget>(sheet, kPropAnimateButton, id)->geometry())) << id;
    EXPECT_GT(valueGroup->y(), direction->geometry().bottom()) << "the value's direction keeps its row";
    expectNoOverlap("value");

    // Back to the point: the frame fits its controls again.
    page->SelectTarget(0);
    EXPECT_LE(speedFrame->geometry().bottom() - note->geometry().bottom(), 12);
    EXPECT_FALSE(page->SpeedCaption()->isHidden());
  });
}

// A point on a circle: the list shows its description whole, the speed's
// frame holds its row under its title without an empty area above it, and
// the sheet ends below the frame. A value's settings, which need the whole
// place, enlarge the sheet while they show, and the point's give it back.
TEST_F(AnimationPageTest, TheListShowsEachTargetWholeAndTheSpeedFrameLeavesNoEmptyRoom) {
  GObj* circle = Make(kCircleCentrePointRow, {Point(200, 200), Point(300, 200)});
  ASSERT_NE(circle, nullptr);
  const PathMethods* methods = PathMethodsOf(circle);
  ASSERT_NE(methods, nullptr);
  uint16_t flags = 0;
  GObj* onCircle = CreateConstrainedObject(
      0, ConstraintRow{kPointOnPathRow}, ParentList({circle}), nullptr,
      MakeParameterBlockList(methods->encodeParameter(circle, 0.25), methods->parameterWords), true, false, &flags);
  ASSERT_NE(onCircle, nullptr);
  RecomputeObject(onCircle, nullptr, false);
  // A long name: its description is wider than the page's other controls.
  Named(onCircle, u"圆周上的动点甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉");
  ButtonInit init;
  init.type = kAnimateButton;
  GObj* button = Make(kButtonRow, {onCircle, number_}, &init);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(Button_EnsureAnimationSettings(button));
  const int margin = DluToPixelsY(7, DialogFontUnits());
  Open(button, kPropAnimateButton, [&](CPropDlg& sheet) {
    PropAnimationPage* page = PageOf(sheet);
    QListWidget* list = page->TargetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(list->item(0)->text().contains(QStringLiteral("圆"))) << list->item(0)->text().toStdString();
    list->doItemsLayout();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "no entry runs past the list";
    for (int row = 0; row < list->count(); ++row) {
      const QString text = list->item(row)->text();
      EXPECT_LT(list->fontMetrics().horizontalAdvance(text), list->viewport()->width()) << text.toStdString();
    }
    // The speed's row stands under the frame's title, and the frame ends below it.
    QWidget* frame = ControlOf<QWidget>(sheet, kPropAnimateButton, 1320);
    ASSERT_TRUE(Shown(sheet, 1320));
    const QRect speed = page->SpeedButton()->geometry();
    const int title = DluToPixelsY(11, DialogFontUnits());
    EXPECT_LE(speed.top() - frame->y(), title + 2) << "no empty area above the speed";
    EXPECT_LE(frame->geometry().bottom() - speed.bottom(), 12);
    const PageFit pointFit = FitOfActivePage(sheet);
    EXPECT_TRUE(pointFit.cut.isEmpty()) << pointFit.cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(pointFit.bandBelow, 2 * margin) << "no empty band under the speed's frame";
    const QSize pointSheet = sheet.size();

    page->SelectTarget(1);
    ASSERT_TRUE(Shown(sheet, 1324));
    const PageFit valueFit = FitOfActivePage(sheet);
    EXPECT_TRUE(valueFit.cut.isEmpty()) << valueFit.cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(valueFit.bandBelow, 2 * margin);
    page->SelectTarget(0);
    EXPECT_EQ(sheet.size(), pointSheet);
    // The other pages keep the size of the point's page: the tabs stay put.
    for (int index = 0; index < sheet.PageCount(); ++index) {
      ASSERT_TRUE(sheet.SetActivePage(index));
      EXPECT_EQ(sheet.size(), pointSheet) << index;
    }
  });
}

TEST_F(AnimationPageTest, OkGivesTheEditedSettingsToTheButtonAndCancelDoesNot) {
  const AnimationSetting before = Setting(1);
  const AnimationSetting pointBefore = Setting(0);
  auto edit = [&](CPropDlg& sheet) {
    PropAnimationPage* page = PageOf(sheet);
    page->SelectTarget(1);
    Type(ControlOf<QLineEdit>(sheet, kPropAnimateButton, 1317), "5");
    Type(ControlOf<QLineEdit>(sheet, kPropAnimateButton, 1319), "20");
    page->ChooseCommand(kDirectionFirstCommand + 2);
    EXPECT_EQ(page->DirectionButton()->text(), QStringLiteral("双向"));
  };
  Open(button_, kPropAnimateButton, edit);
  EXPECT_EQ(Setting(1).low, before.low) << "cancelled";
  EXPECT_EQ(AnimationModeOf(Setting(1)), AnimationModeOf(before));

  Open(button_, kPropAnimateButton, [&](CPropDlg& sheet) {
    edit(sheet);
    sheet.accept();
  });
  EXPECT_DOUBLE_EQ(UnpackFloat32(Setting(1).low), 5);
  EXPECT_DOUBLE_EQ(UnpackFloat32(Setting(1).high), 20);
  EXPECT_EQ(AnimationModeOf(Setting(1)), 2u);
  EXPECT_EQ(Setting(0).flags, pointBefore.flags) << "the point's setting is untouched";
  EXPECT_EQ(Setting(0).speed, pointBefore.speed);
}

// What the core corrects in an edit (equal ends, a reversed range, a rate of
// 0) shows in the fields at once, as it is stored and as the list reads it.
TEST_F(AnimationPageTest, ACorrectedRangeOrRateShowsInItsFieldsAsStored) {
  Open(button_, kPropAnimateButton, [&](CPropDlg& sheet) {
    PageOf(sheet)->SelectTarget(1);
    auto* rate = ControlOf<QLineEdit>(sheet, kPropAnimateButton, 1313);
    auto* low = ControlOf<QLineEdit>(sheet, kPropAnimateButton, 1317);
    auto* high = ControlOf<QLineEdit>(sheet, kPropAnimateButton, 1319);
    ASSERT_TRUE(rate && low && high);
    Type(low, "7");
    Type(high, "7");
    EXPECT_DOUBLE_EQ(low->text().toDouble(), 7);
    EXPECT_DOUBLE_EQ(high->text().toDouble(), 8);
    // Each edit is checked on its own: a low end above the high one swaps them.
    Type(low, "9");
    EXPECT_DOUBLE_EQ(low->text().toDouble(), 8);
    EXPECT_DOUBLE_EQ(high->text().toDouble(), 9);
    Type(high, "2");
    EXPECT_DOUBLE_EQ(low->text().toDouble(), 2);
    EXPECT_DOUBLE_EQ(high->text().toDouble(), 8);
    Type(rate, "0");
    EXPECT_DOUBLE_EQ(rate->text().toDouble(), 1);
    Type(rate, "-4");
    EXPECT_DOUBLE_EQ(rate->text().toDouble(), 4);
    sheet.accept();
  });
  EXPECT_DOUBLE_EQ(UnpackFloat32(Setting(1).low), 2);
  EXPECT_DOUBLE_EQ(UnpackFloat32(Setting(1).high), 8);
  EXPECT_DOUBLE_EQ(UnpackFloat32(Setting(1).speed), 4);
}

TEST_F(AnimationPageTest, TheOtherSpeedPutsTheCursorIntoTheSpeedFieldWithItsTextSelected) {
  Open(button_, kPropAnimateButton, [&](CPropDlg& sheet) {
    PropAnimationPage* page = PageOf(sheet);
    EXPECT_EQ(page->SpeedButton()->Items(), (QStringList{"慢速", "中速", "快速", "其它…"}));
    page->ChooseCommand(kSpeedFirstCommand + 3);
    auto* speed = ControlOf<QLineEdit>(sheet, kPropAnimateButton, 1323);
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(speed->isHidden());
    EXPECT_TRUE(speed->hasFocus());
    EXPECT_EQ(speed->selectedText(), speed->text());
    EXPECT_FALSE(speed->text().isEmpty());
    EXPECT_EQ(page->SpeedButton()->text(), QStringLiteral("其它…"));
    sheet.accept();
  });
  EXPECT_NE(Setting(0).flags & animation_flag::kCustomSpeed, 0u);
}

TEST(AnimationPageTable, EachExplanationShowsForItsOwnKindOfTargetOnly) {
  struct Case {
    uint32_t availability;
    bool free, axis, parent;
  };
  const Case cases[] = {
      {aa::kFreeInPlane | aa::kSpeedClass, true, false, false},
      {aa::kAlongAxis | aa::kSpeedClass, false, true, false},
      {aa::kWithParents, false, false, true},
      {aa::kRange | aa::kValueDirection, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PropAnimationPage::ControlApplies(1328, c.availability), c.free) << c.availability;
    EXPECT_EQ(PropAnimationPage::ControlApplies(1331, c.availability), c.axis) << c.availability;
    EXPECT_EQ(PropAnimationPage::ControlApplies(1332, c.availability), c.parent) << c.availability;
  }
  EXPECT_EQ(PropAnimationPage::DirectionItems(aa::kDirection), (QStringList{"向前", "向后", "双向", "随机"}));
  EXPECT_EQ(PropAnimationPage::DirectionItems(aa::kCircularDirection),
            (QStringList{"逆时针", "顺时针", "双向", "随机"}));
}

}  // namespace
}  // namespace vgp::testing
