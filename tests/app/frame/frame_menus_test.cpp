// The main window's menus with a document open: built from the resources and
// kept by the core's command states; choosing an item or pressing its key
// runs the command through the command table; the close box quits through
// the core.

#include "app/frame/frame_menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "app/about/splash_window.h"
#include "app/frame/commands/text_style_commands.h"
#include "app/frame/core_commands.h"
#include "app/frame/menu_builder.h"
#include "app/frame/menu_item_text.h"
#include "app/frame/resource_text.h"
#include "app/shell_fixture.h"
#include "platform/drawing/system_font_list.h"

namespace vgp::testing {
namespace {

constexpr int kCommandNameList = 1;
constexpr int kPromptList = 4;
constexpr int kTitleList = 2;
constexpr int32_t kNewRow = 24;
constexpr int32_t kPrintRow = 110;
constexpr int32_t kSnapRow = 60;
constexpr int32_t kSaveRow = 19;
constexpr int kSaveAsking = 50;
constexpr int kSaveInPlace = 51;
constexpr int32_t kHideRow = 22;
constexpr int kHideTypeItem = 65;
constexpr int kUndoItem = 68;
constexpr int kUndoStepItem = 69;
constexpr int kSnapItem = 138;

class FrameMenusTest : public ShellTest {
 protected:
  QAction* Item(int32_t row) const {
    uint16_t slot = 0;
    if (!FindBoundMenuItem(row, slot)) return nullptr;
    return frame_->Menus()->Builder()->BoundAction(slot);
  }
  // As a menu of the bar opens: every pending command state brought up to date.
  void OpenMenu() const { frame_->Menus()->OnInitMenu(); }
  QStringList BarTitles() const {
    QStringList out;
    for (QAction* a : frame_->menuBar()->actions()) out.append(a->text());
    return out;
  }
  QMenu* BarMenu(const QString& title) const {
    for (QAction* a : frame_->menuBar()->actions())
      if (a->text() == title) return a->menu();
    return nullptr;
  }
};

TEST_F(FrameMenusTest, AnOpenDocumentShowsItsMenusAndTheLastOneClosedTheFramesOwn) {
  ASSERT_TRUE(frame_->Menus()->DocumentMenusShown());
  const QStringList titles = BarTitles();
  ASSERT_EQ(titles.size(), 10);
  EXPECT_EQ(titles[0], ListQString(kTitleList, 0));
  EXPECT_EQ(titles[3], ListQString(kTitleList, 3));  // Construct follows Display
  EXPECT_EQ(titles[9], QStringLiteral("帮助(&H)"));
  // Undo reads its command name with its shortcut once the core has spoken.
  QAction* undo = Item(kUndoCommandRow);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->text(), ListQString(kCommandNameList, kUndoItem) + QStringLiteral("\tCtrl+Z"));
  EXPECT_EQ(BarMenu(titles[1])->actions().value(0), undo);

  for (QMdiSubWindow* window : frame_->Workspace()->subWindowList()) delete window;
  Settle();
  EXPECT_FALSE(frame_->Menus()->DocumentMenusShown());
  ASSERT_EQ(frame_->menuBar()->actions().size(), 3);
  EXPECT_EQ(frame_->menuBar()->actions()[0]->menu()->actions()[0]->data().toUInt(), 57600u);
  child_ = frame_->OnFileNew();
  view_ = child_->View();
  Settle();
  EXPECT_TRUE(frame_->Menus()->DocumentMenusShown());
  EXPECT_EQ(BarTitles(), titles);
}

TEST_F(FrameMenusTest, NewDocumentWindowsCascadeInsideTheWorkspace) {
  QMdiArea* workspace = frame_->findChild<QMdiArea*>();
  ASSERT_NE(workspace, nullptr);
  QMdiSubWindow* first = workspace->activeSubWindow();
  ASSERT_NE(first, nullptr);
  const QPoint start = first->pos();
  frame_->OnFileNew();
  Settle();
  QMdiSubWindow* second = workspace->activeSubWindow();
  ASSERT_NE(second, first);
  const QPoint step = second->pos() - start;
  EXPECT_GT(step.x(), 0);
  EXPECT_EQ(step.x(), step.y());  // down and right by one title bar
  EXPECT_LT(second->pos().x(), workspace->viewport()->width() / 2);
  // Further windows go on down the diagonal until they would start too far
  // in, then begin again at the corner.
  QPoint last = second->pos();
  bool wrapped = false;
  for (int i = 0; i < 40 && !wrapped; ++i) {
    frame_->OnFileNew();
    Settle();
    const QPoint at = workspace->activeSubWindow()->pos();
    wrapped = at == QPoint(0, 0);
    if (!wrapped) {
      EXPECT_EQ(at - last, step);
    }
    EXPECT_LE(at.x(), workspace->viewport()->width() * 3 / 4);
    last = at;
  }
  EXPECT_TRUE(wrapped);
}

TEST_F(FrameMenusTest, UndoIsEnabledByItsStateRuleAndChoosingItUndoes) {
  QAction* undo = Item(kUndoCommandRow);
  QAction* redo = Item(kRedoCommandRow);
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_FALSE(undo->isEnabled());  // nothing to undo on a fresh page
  Use(kPointTool);
  Click({120, 140});
  ASSERT_EQ(Objects(kPointKind).size(), 1u);
  OpenMenu();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  {
    SketchScope scope(Page());
    EXPECT_EQ(undo->text(), QString::fromStdU16String(DescribeUndoCommand(kUndoStepItem)) + QStringLiteral("\tCtrl+Z"));
  }
  EXPECT_NE(undo->text(), ListQString(kCommandNameList, kUndoItem) + QStringLiteral("\tCtrl+Z"));

  undo->trigger();
  Settle();
  EXPECT_TRUE(Objects(kPointKind).empty());
  OpenMenu();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  redo->trigger();
  Settle();
  EXPECT_EQ(Objects(kPointKind).size(), 1u);
}

TEST_F(FrameMenusTest, AnItemNamesTheSelectedTypeWhereItsTextAsksForIt) {
  Use(kPointTool);
  Click({150, 150});
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 1u);
  OpenMenu();
  // The new point is the selection: Hide names its type and can hide it.
  QAction* hide = Item(kHideRow);
  ASSERT_NE(hide, nullptr);
  EXPECT_TRUE(hide->isEnabled());
  const QString type = QString::fromStdU16String(GetTypeNameField(points[0]->genus, 0, 0));
  ASSERT_FALSE(type.isEmpty());
  EXPECT_EQ(hide->text(),
            FillMenuPlaceholders(ListQString(kCommandNameList, kHideTypeItem), type) + QStringLiteral("\tCtrl+H"));
}

// With one arc selected the Interior item opens the pop-up of the two arc
// interiors; each choice builds its interior of the arc through the item.
TEST_F(FrameMenusTest, TheInteriorItemOfAnArcOffersTheSectorAndTheCircularSegment) {
  constexpr int32_t kInteriorRow = 9;
  constexpr int32_t kArcThroughThreePointsRow = 93;
  constexpr int32_t kSectorRow = 94;
  constexpr int32_t kCircularSegmentRow = 95;
  Use(kPointTool);
  Click({100, 200});
  Click({200, 100});
  Click({300, 200});
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 3u);
  {
    SketchScope scope(Page());
    ListHandle parents = 0;
    ASSERT_TRUE(PointerList_Alloc(3, &parents, false));
    for (GObj* p : points) PointerList_Append(&parents, p);
    uint16_t flags = 0;
    GObj* arc =
        CreateConstrainedObject(0, ConstraintRow{kArcThroughThreePointsRow}, parents, nullptr, 0, true, false, &flags);
    ASSERT_NE(arc, nullptr);
    RecomputeObject(arc, nullptr, false);
    Selection_Clear();
    Selection_Add(arc);
  }
  OpenMenu();
  QAction* interior = Item(kInteriorRow);
  ASSERT_NE(interior, nullptr);
  EXPECT_TRUE(interior->isEnabled());
  ASSERT_NE(interior->menu(), nullptr);
  const QList<QAction*> choices = interior->menu()->actions();
  ASSERT_EQ(choices.size(), 2);
  EXPECT_TRUE(choices[0]->text().startsWith(ListQString(kCommandNameList, 232)));
  EXPECT_EQ(choices[1]->text(), ListQString(kCommandNameList, 234));
  const auto interiors = [this](int32_t row) {
    int n = 0;
    for (GObj* o : Objects(13)) n += o->constraint == row ? 1 : 0;
    return n;
  };
  const auto selectTheArc = [this] {
    SketchScope scope(Page());
    Selection_Clear();
    for (GObj* o : Objects(12)) Selection_Add(o);
  };
  choices[1]->trigger();
  Settle();
  EXPECT_EQ(interiors(kSectorRow), 0);
  EXPECT_EQ(interiors(kCircularSegmentRow), 1);
  // The choice held for that run only: the item run by its own command
  // builds the sector.
  EXPECT_TRUE(ArcInteriorVariant());
  selectTheArc();
  EXPECT_TRUE(ExecuteCoreCommandRow(kInteriorRow));
  Settle();
  EXPECT_EQ(interiors(kSectorRow), 1);
  EXPECT_EQ(interiors(kCircularSegmentRow), 1);
  // The pop-up's first choice builds the sector too.
  {
    SketchScope scope(Page());
    ASSERT_EQ(UndoOrRedo(true), 0);
  }
  ASSERT_EQ(interiors(kSectorRow), 0);
  selectTheArc();
  OpenMenu();
  ASSERT_NE(interior->menu(), nullptr);
  interior->menu()->actions()[0]->trigger();
  Settle();
  EXPECT_EQ(interiors(kSectorRow), 1);
  EXPECT_EQ(interiors(kCircularSegmentRow), 1);
  // Without an arc the item is the plain Interior again.
  {
    SketchScope scope(Page());
    Selection_Clear();
    Selection_Add(points[0]);
  }
  OpenMenu();
  EXPECT_EQ(interior->menu(), nullptr);
}

// About is a row of the command table too: its handler opens the About window
// through the frame, as the Help menu's item does.
TEST_F(FrameMenusTest, TheAboutRowAndTheArcInteriorHaveTheirHandlers) {
  ASSERT_NE(CommandExecuteHandlerAt(22), nullptr);
  EXPECT_NE(CommandExecuteHandlerAt(52), nullptr);
  const bool shown = ShowSplashFlag();
  ShowSplashFlag() = true;
  ASSERT_EQ(CurrentSplash(), nullptr);
  CommandExecuteHandlerAt(22)(33);
  Settle();
  CSplashWnd* about = CurrentSplash();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->Mode(), kSplashAboutMode);
  CloseSplash();
  ShowSplashFlag() = shown;
}

TEST(MenuItemText, PlaceholdersTakeTheirTextsAndOtherCaretsStay) {
  struct Case {
    const char16_t* text;
    const char16_t* filled;
  };
  const Case cases[] = {
      {u"撤消^A^B^C(&U)", u"撤消abc(&U)"},
      {u"^B^A", u"ba"},
      {u"a^Db^", u"a^Db^"},
      {u"^^A", u"^a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        FillMenuPlaceholders(QString::fromUtf16(c.text), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")),
        QString::fromUtf16(c.filled));
  }
}

TEST_F(FrameMenusTest, SaveFollowsWhetherTheDocumentIsModifiedAndHasAFile) {
  QAction* save = Item(kSaveRow);
  ASSERT_NE(save, nullptr);
  OpenMenu();
  EXPECT_FALSE(save->isEnabled());
  Use(kPointTool);
  Click({80, 80});
  OpenMenu();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(save->text(), ListQString(kCommandNameList, kSaveAsking) + QStringLiteral("\tCtrl+S"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(frame_->DoSave(Document(), dir.filePath(QStringLiteral("saved.vgp")), true));
  OpenMenu();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(save->text(), ListQString(kCommandNameList, kSaveInPlace) + QStringLiteral("\tCtrl+S"));
}

TEST_F(FrameMenusTest, TheUndoKeyReachesTheCoreThroughTheInstalledShortcut) {
  Use(kPointTool);
  Click({200, 90});
  ASSERT_EQ(Objects(kPointKind).size(), 1u);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  QTest::keyClick(frame_.get(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(Objects(kPointKind).empty());
}

TEST_F(FrameMenusTest, CommandsThisProgramHasNotBuiltStayGreyAndDoNothing) {
  QAction* print = Item(kPrintRow);
  QAction* newFile = Item(kNewRow);
  ASSERT_NE(print, nullptr);
  ASSERT_NE(newFile, nullptr);
  // Print's work is the shell's: taken away, its row is grey and does nothing.
  constexpr int32_t kPrintExecuteIndex = 57;
  const CommandExecuteHandler printWork = CommandExecuteHandlerAt(kPrintExecuteIndex);
  ASSERT_NE(printWork, nullptr);
  uint16_t slot = 0;
  ASSERT_TRUE(FindBoundMenuItem(kPrintRow, slot));
  // The item is written again only when its state changes.
  const auto refresh = [slot] {
    const MenuItemBinding* bound = BoundItem(slot);
    SetBoundItemState(slot, false, bound->display, static_cast<int16_t>(bound->executeIndex), bound->argument);
    ReevaluateBoundItem(slot);
  };
  SetCommandExecuteHandler(kPrintExecuteIndex, nullptr);
  refresh();
  EXPECT_TRUE(newFile->isEnabled());
  EXPECT_FALSE(print->isEnabled());
  EXPECT_FALSE(ExecuteCoreCommand(slot));
  EXPECT_EQ(frame_->Workspace()->subWindowList().size(), 1);
  SetCommandExecuteHandler(kPrintExecuteIndex, printWork);
  refresh();
  EXPECT_TRUE(print->isEnabled());

  // New goes through the core to the frame, once the core has returned.
  newFile->trigger();
  Settle();
  EXPECT_EQ(frame_->Workspace()->subWindowList().size(), 2);
}

TEST_F(FrameMenusTest, AnItemShowsTheCoresVerdictOnTextMarkAndAvailability) {
  QAction* snap = Item(kSnapRow);
  ASSERT_NE(snap, nullptr);
  // Snapping needs a marked coordinate system, which a fresh page has not.
  EXPECT_FALSE(snap->isEnabled());
  EXPECT_FALSE(snap->isChecked());
  EXPECT_EQ(snap->text(), ListQString(kCommandNameList, kSnapItem));
  uint16_t slot = 0;
  ASSERT_TRUE(FindBoundMenuItem(kSnapRow, slot));
  MenuBuilder* builder = frame_->Menus()->Builder();
  struct Case {
    int value;
    int mode;
    bool enabled;
    bool checked;
  };
  const Case cases[] = {
      {1, kMenuTextChecked, true, true},
      {0, kMenuTextChecked, false, true},  // a grey check mark
      {1, kMenuTextUnchecked, true, false},
      {1, kMenuTextPlain, true, false},
  };
  for (const Case& c : cases) {
    builder->ApplyMenuItemState(slot, c.value, kSnapItem, c.mode, kBoundMenuItem, true);
    EXPECT_EQ(snap->isEnabled(), c.enabled) << c.mode << " " << c.value;
    EXPECT_EQ(snap->isChecked(), c.checked) << c.mode << " " << c.value;
  }
  // Without the refresh flag the text stays; the format bar's binding has no item.
  builder->ApplyMenuItemState(slot, 1, kUndoItem, kMenuTextPlain, kBoundMenuItem, false);
  EXPECT_EQ(snap->text(), ListQString(kCommandNameList, kSnapItem));
  builder->ApplyMenuItemState(slot, 0, kUndoItem, kMenuTextPlain, kBoundControl, true);
  EXPECT_TRUE(snap->isEnabled());
}

TEST_F(FrameMenusTest, EveryCoreItemPromptsWithItsRowsDescription) {
  int checked = 0;
  for (int32_t row = 0; row < kCommandRowCount; ++row) {
    uint16_t slot = 0;
    QAction* item = Item(row);
    if (item == nullptr || !FindBoundMenuItem(row, slot)) continue;
    const QString prompt = ListQString(kPromptList, row);
    EXPECT_FALSE(prompt.isEmpty()) << row;
    EXPECT_EQ(item->statusTip(), prompt) << row;
    ++checked;
  }
  // The menus' 126, and the six arrowheads and the text style that only the
  // context menu offers.
  EXPECT_EQ(checked, 133);
}

// A page's custom transformations are numbered items of the Transform menu,
// named with their Ctrl+digit; the item and the key apply the map to the
// selection.
TEST_F(FrameMenusTest, CustomTransformationsAreNumberedTransformItemsThatTheirKeysApply) {
  GObj* target = nullptr;
  {
    SketchScope scope(Page());
    const auto point = [](double x, double y) {
      uint16_t flags = 0;
      ListHandle none = 0;
      GObj* p = CreateConstrainedObject(0, ConstraintRow{kFreeRow}, none, nullptr, 0, true, false, &flags);
      Point_SetPosition(p, x, y, 1, nullptr, false);
      return p;
    };
    GObj* a = point(100, 100);
    ListHandle ends = 0;
    PointerList_Append(&ends, point(0, 300));
    PointerList_Append(&ends, point(800, 300));
    uint16_t flags = 0;
    GObj* mirror = CreateConstrainedObject(0, ConstraintRow{kSegmentRow}, ends, nullptr, 0, true, false, &flags);
    RecomputeObject(mirror, nullptr, false);
    ListHandle pair = 0;
    PointerList_Append(&pair, a);
    PointerList_Append(&pair, mirror);
    GObj* image = CreateConstrainedObject(0, ConstraintRow{kReflectionRow}, pair, nullptr, 0, true, false, &flags);
    ASSERT_NE(image, nullptr);
    RecomputeObject(image, nullptr, false);
    ASSERT_TRUE(image->defined);
    ASSERT_TRUE(AddCustomTransformation(CustomTransformation_New(a, image, u"镜像&")));
    target = point(300, 500);
    Selection_Clear();
    Selection_Add(target);
  }
  OpenMenu();
  const QList<QAction*> items = frame_->Menus()->Builder()->TransformationItems();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->text(), QStringLiteral("镜像&&\tCtrl+1"));
  EXPECT_EQ(items[0]->data().toUInt(), 3201u);
  EXPECT_EQ(items[0]->statusTip(), QStringLiteral("将选定对象转换为图片"));
  EXPECT_TRUE(items[0]->isEnabled());
  const size_t before = Objects().size();
  items[0]->trigger();
  Settle();
  EXPECT_EQ(Objects().size(), before + 1);
  EXPECT_EQ(Objects().back()->constraint, kReflectionRow);
  {
    SketchScope scope(Page());
    Selection_Clear();
    Selection_Add(target);
  }
  QTest::keyClick(frame_.get(), Qt::Key_1, Qt::ControlModifier);
  Settle();
  // The same image again: the core finds it and builds nothing new.
  EXPECT_EQ(Objects().size(), before + 1);
  // A number past the page's maps does nothing.
  EXPECT_TRUE(frame_->Menus()->OnCommand(3202));
  EXPECT_EQ(Objects().size(), before + 1);
}

TEST_F(FrameMenusTest, TheCloseBoxQuitsThroughTheCoresQuitCommand) {
  ResetQuitRequest();
  frame_->close();
  // The Quit command asked; nothing closes until the request is carried out.
  EXPECT_TRUE(frame_->isVisible());
  int32_t writePreferences = 0;
  EXPECT_EQ(GetQuitRequest(&writePreferences), 1);
  EXPECT_EQ(writePreferences, 1);
  ClearQuitRequest();
  frame_->CarryOutQuit();
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_TRUE(frame_->Workspace()->subWindowList().isEmpty());
  ResetQuitRequest();
}

// Exit in the bar shown while no document is open is the framework's own exit:
// the program ends, but only the Quit command asks for the preferences to be
// written, so they are left as they were.
TEST_F(FrameMenusTest, ExitInTheFramesOwnMenuEndsWithoutAskingForThePreferences) {
  for (QMdiSubWindow* window : frame_->Workspace()->subWindowList()) delete window;
  Settle();
  ASSERT_FALSE(frame_->Menus()->DocumentMenusShown());
  ResetQuitRequest();
  frame_->OnCommand(57665);
  Settle();
  EXPECT_EQ(GetQuitRequest(), 0);
  EXPECT_EQ(CurrentQuitRequest().writePreferences, 0);
  EXPECT_FALSE(frame_->isVisible());
}

// The Preferences item, with no sketch in front, names the sheet it opens:
// the advanced one while Shift is held, also when Shift goes down or up with
// the menu already open.
TEST_F(FrameMenusTest, WithoutASketchThePreferencesItemFollowsShift) {
  for (QMdiSubWindow* window : frame_->Workspace()->subWindowList()) delete window;
  Settle();
  ASSERT_EQ(FrontSketch(), nullptr);
  QMenu* edit = frame_->menuBar()->actions().value(1)->menu();
  ASSERT_NE(edit, nullptr);
  QAction* preferences = nullptr;
  for (QAction* a : edit->actions())
    if (a->data().toUInt() == 32858u) preferences = a;
  ASSERT_NE(preferences, nullptr);
  const QString plain = ListQString(kCommandNameList, 162);
  const QString advanced = ListQString(kCommandNameList, 163);
  ASSERT_NE(plain, advanced);
  frame_->Menus()->UpdatePreferencesText(true);
  EXPECT_EQ(preferences->text(), advanced);
  OpenMenu();  // no Shift held here
  EXPECT_EQ(preferences->text(), plain);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QApplication::sendEvent(edit, &down);
  EXPECT_EQ(preferences->text(), advanced);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(edit, &up);
  EXPECT_EQ(preferences->text(), plain);
  child_ = frame_->OnFileNew();
  view_ = child_->View();
  Settle();
}

// The press that closes a menu over the sketch is passed on to the view; it
// is dropped there, and the user's next press is not.
TEST_F(FrameMenusTest, ThePressThatClosesAMenuOverTheSketchIsDroppedOnlyOnce) {
  const QPoint inside = view_->mapToGlobal(view_->rect().center());
  const QPoint outside = view_->mapToGlobal(QPoint(-20, -20));
  const struct {
    bool down;
    QPoint pointer;
    bool swallowed;
  } cases[] = {{true, inside, true}, {false, inside, false}, {true, outside, false}};
  for (const auto& c : cases) {
    Document()->swallowNextClick = false;
    frame_->Menus()->OnExitMenuLoop(c.down, c.pointer);
    EXPECT_EQ(Document()->swallowNextClick, c.swallowed) << c.down << " " << c.pointer.x();
    QApplication::processEvents();
    EXPECT_FALSE(Document()->swallowNextClick);
  }
  // The replayed press right after the menu closed reaches nothing.
  Use(kPointTool);
  const size_t before = Objects(kPointKind).size();
  frame_->Menus()->OnExitMenuLoop(true, inside);
  Press(view_->rect().center());
  Release(view_->rect().center());
  Settle();
  EXPECT_EQ(Objects(kPointKind).size(), before);
  Click(view_->rect().center() + QPoint(30, 0));
  EXPECT_EQ(Objects(kPointKind).size(), before + 1);
}

// Fonts used while the Text menu is built join its recent section through
// the observer, without the menu being opened again.
TEST_F(FrameMenusTest, AFontUsedLaterJoinsTheTextMenusRecentSection) {
  RecentFontList_Clear();
  QMenu* text = frame_->Menus()->Builder()->TextMenu();
  ASSERT_NE(text, nullptr);
  OpenMenu();
  ASSERT_GT(SystemFonts().Count(), 2);
  const int32_t font = SystemFonts().Count() - 1;
  RecentFontList_Touch(SystemFonts()[font].name, font, font);
  QApplication::processEvents();
  bool found = false;
  for (QAction* a : text->actions())
    found = found || a->data().toUInt() == kFontCommandBase + static_cast<uint32_t>(font);
  int recent = 0;
  for (QAction* a : text->actions()) recent += a->objectName() == QStringLiteral("recentFont") ? 1 : 0;
  EXPECT_TRUE(found);
  EXPECT_EQ(recent, 1);
  RecentFontList_Clear();
}

}  // namespace
}  // namespace vgp::testing
