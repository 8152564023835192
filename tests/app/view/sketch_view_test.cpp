// The shell driven by synthetic mouse events: a segment clicked into being,
// a point dragged, undone; the page tabs; the paint of what was built, also
// against a stored image (VGP_WRITE_REFERENCES=1 writes it anew).

#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/document/document_file.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/frame_bars.h"
#include "app/frame/window_arrangement.h"
#include "app/shell_fixture.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

constexpr uint32_t kUndoCommand = 57643;
constexpr uint32_t kRedoCommand = 57644;
constexpr int kTolerance = 48;

bool IsBackground(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

// Whether anything but background lies within two pixels of the point.
bool InkNear(const QImage& image, QPoint at) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (image.rect().contains(p) && !IsBackground(image.pixel(p))) return true;
    }
  }
  return false;
}

QImage Shown(CVGPView* view) { return view->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32); }

using SketchViewTest = ShellTest;

TEST_F(SketchViewTest, TheStartedCoreShowsTheNewDocumentInFront) {
  EXPECT_EQ(FrontSketch(), Page());
  // The pages live in the core's document record, which knows its shell document.
  ASSERT_NE(Document()->Core(), nullptr);
  EXPECT_EQ(Page()->document, Document()->Core());
  EXPECT_EQ(Document()->Core()->owner, static_cast<void*>(Document()));
  EXPECT_EQ(DocumentOfSketch(Page()), Document());
  EXPECT_TRUE(MenusReady());
  EXPECT_EQ(Document()->GetActiveView(), view_);
  // The active view publishes what it shows.
  EXPECT_EQ(Page()->visibleRect.left, 0);
  EXPECT_EQ(Page()->visibleRect.right, view_->width());
  EXPECT_EQ(Page()->visibleRect.bottom, view_->height());
  EXPECT_FALSE(Document()->IsModified());
}

TEST_F(SketchViewTest, TwoClicksWithTheSegmentToolMakeASegmentThatIsPaintedAndUndone) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 150});
  const std::vector<GObj*> points = Objects(kPointKind);
  const std::vector<GObj*> segments = Objects(kStraightKind);
  ASSERT_EQ(points.size(), 2u);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->constraint, kSegmentRow);
  EXPECT_EQ(PointPosition(points[0]).x, 100);
  EXPECT_EQ(PointPosition(points[1]).y, 150);
  EXPECT_TRUE(Document()->IsModified());
  EXPECT_TRUE(child_->isWindowModified());  // the title shows it

  const QImage shown = Shown(view_);
  EXPECT_TRUE(InkNear(shown, {200, 125}));  // the segment's middle
  EXPECT_TRUE(InkNear(shown, {100, 100}));
  EXPECT_FALSE(InkNear(shown, {200, 300}));

  frame_->OnCommand(kUndoCommand);
  Settle();
  EXPECT_TRUE(Objects().empty());
  EXPECT_FALSE(child_->isWindowModified());
  EXPECT_FALSE(InkNear(Shown(view_), {200, 125}));  // the repaint follows the undo
  frame_->OnCommand(kRedoCommand);
  Settle();
  EXPECT_EQ(Objects(kStraightKind).size(), 1u);
}

TEST_F(SketchViewTest, DraggingAPointMovesItAndItsSegmentAndUndoPutsItBack) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 150});
  Use(kMoveArrowTool);
  Drag({100, 100}, {160, 260});
  const std::vector<GObj*> points = Objects(kPointKind);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(PointPosition(points[0]).x, 160, 0.5);
  EXPECT_NEAR(PointPosition(points[0]).y, 260, 0.5);
  EXPECT_NEAR(PointPosition(points[1]).x, 300, 0.5);  // the other end stays
  const QImage shown = Shown(view_);
  EXPECT_TRUE(InkNear(shown, {230, 205}));   // the moved segment's middle
  EXPECT_FALSE(InkNear(shown, {200, 125}));  // the old one is gone from the screen

  frame_->OnCommand(kUndoCommand);
  Settle();
  EXPECT_NEAR(PointPosition(points[0]).x, 100, 0.5);
  EXPECT_NEAR(PointPosition(points[0]).y, 100, 0.5);
  EXPECT_TRUE(InkNear(Shown(view_), {200, 125}));
}

TEST_F(SketchViewTest, ASecondPageShowsTheTabsAndChoosingOneMakesItsPageCurrent) {
  QTabBar* tabs = child_->PageTabs();
  EXPECT_TRUE(tabs->isHidden());  // one page: no tabs
  ASSERT_TRUE(Document()->AddNewPage());
  Document()->RebuildPageTabs();
  EXPECT_FALSE(tabs->isHidden());
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("1"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("2"));
  Sketch* second = Document()->Page(1);
  tabs->setCurrentIndex(0);
  EXPECT_EQ(Document()->CurrentPageIndex(), 0);
  EXPECT_EQ(FrontSketch(), Document()->Page(0));
  tabs->setCurrentIndex(1);
  EXPECT_EQ(FrontSketch(), second);
  EXPECT_TRUE(child_->GetTitleText().endsWith(QStringLiteral(" - 2")));
}

TEST_F(SketchViewTest, AConstructedSketchLooksLikeItsStoredImage) {
  Use(kSegmentTool);
  Click({20, 20});
  Click({140, 100});
  Use(kCompassTool);
  Move({60, 300});  // away from the segment's end, so the next press starts afresh
  Click({80, 60});
  Click({110, 60});
  Use(kMoveArrowTool);
  Click({150, 110});  // a click into empty space drops the selection
  const QImage rendered = Shown(view_).copy(0, 0, 160, 120);
  const std::string path = std::string(VGP_TESTS_SOURCE_DIR) + "/app/view/reference/constructed_sketch.png";
  if (std::getenv("VGP_WRITE_REFERENCES") != nullptr) {
    ASSERT_TRUE(rendered.save(QString::fromStdString(path)));
    return;
  }
  const QImage stored = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(stored.isNull()) << "missing " << path;
  ASSERT_EQ(stored.size(), rendered.size());
  int worst = 0;
  int inked = 0;
  for (int y = 0; y < stored.height(); ++y) {
    for (int x = 0; x < stored.width(); ++x) {
      const QRgb p = stored.pixel(x, y);
      const QRgb q = rendered.pixel(x, y);
      worst = std::max(
          {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      if (!IsBackground(p)) ++inked;
    }
  }
  EXPECT_LE(worst, kTolerance);
  EXPECT_GT(inked, 200);  // the stored image is no blank page
}

// A size saved in a larger main window opens inside this one's workspace.
}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(SketchViewTest, ASavedSketchOpensAgainWithItsObjects) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 150});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("segment.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  EXPECT_FALSE(Document()->IsModified());
  CVGPAppDoc reopened;
  ASSERT_LT(LoadDocumentFile(reopened, path), kFirstReadFailure);
  ASSERT_EQ(reopened.PageCount(), 1);
  int points = 0;
  int segments = 0;
  for (GObj* o = reopened.CurrentPage()->firstObject; o; o = o->nextInOrder) {
    if (o->kind == kPointKind) ++points;
    if (o->kind == kStraightKind && o->constraint == kSegmentRow) ++segments;
  }
  EXPECT_EQ(points, 2);
  EXPECT_EQ(segments, 1);
  EXPECT_EQ(reopened.PathName(), QFileInfo(path).absoluteFilePath());
}

// An opened document is drawn once, at the size its window ends up with, and
// the picture that shows is the whole one: a full repaint changes no pixel.
TEST_F(SketchViewTest, AnOpenedDocumentIsDrawnOnceAndCompletely) {
  Use(kSegmentTool);
  Click({40, 40});
  Click({300, 200});
  Click({450, 60});
  Click({60, 330});
  Use(kMoveArrowTool);
  Click({500, 300});
  // Saved at a size other than the new window's, as a document from
  // elsewhere is: the window is resized after it is shown.
  child_->parentWidget()->resize(600, 420);
  QCoreApplication::processEvents();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("drawn.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  ASSERT_EQ(frame_->OpenFiles({path}), 1);
  Settle();
  CChildFrame* opened = frame_->ActiveChildFrame();
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, child_);
  CVGPView* view = opened->View();
  ASSERT_EQ(view->size(), view_->size());
  EXPECT_EQ(view->DrawPassCount(), 1);

  const QImage first = Shown(view);
  const QPixmap firstOnScreen = view->grab();
  EXPECT_TRUE(InkNear(first, {170, 120}));  // the first segment's middle
  EXPECT_TRUE(InkNear(first, {255, 195}));  // the second's
  view->InvalidateSketchRect(nullptr, true, true);
  EXPECT_EQ(view->DrawPassCount(), 2);
  const QImage full = Shown(view);
  EXPECT_EQ(first, full);
  EXPECT_EQ(firstOnScreen.toImage(), view->grab().toImage());
}

TEST_F(SketchViewTest, ADocumentRemembersItsSketchAreaAndOpensAtThatSize) {
  QWidget* window = child_->parentWidget();
  ASSERT_NE(window, nullptr);
  window->resize(520, 380);
  QCoreApplication::processEvents();
  const QSize area = view_->size();
  ASSERT_GE(area.width(), 50);
  EXPECT_EQ(Document()->Core()->windowWidth, area.width());
  EXPECT_EQ(Document()->Core()->windowHeight, area.height());
  // A resize alone is no change to the document.
  EXPECT_FALSE(Document()->IsModified());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("sized.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  frame_->OpenFiles({path});
  QCoreApplication::processEvents();
  CChildFrame* opened = frame_->ActiveChildFrame();
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, child_);
  EXPECT_EQ(opened->View()->size(), area);
}

TEST_F(SketchViewTest, ADocumentWithoutASavedSizeOpensAtTheWindowsOwnSize) {
  const QSize fresh = view_->size();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("unsized.vgp"));
  // As a document that never had a window writes it; it reads back as 50 by 50.
  Document()->Core()->windowWidth = 0;
  Document()->Core()->windowHeight = 0;
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  frame_->OpenFiles({path});
  QCoreApplication::processEvents();
  CChildFrame* opened = frame_->ActiveChildFrame();
  ASSERT_NE(opened, child_);
  EXPECT_EQ(opened->View()->size(), fresh);
  EXPECT_EQ(opened->Document()->Core()->windowWidth, fresh.width());
}

// A size saved in a larger main window opens inside this one's workspace.
TEST_F(SketchViewTest, ADocumentSavedWiderThanTheWorkspaceOpensInsideIt) {
  Document()->Core()->windowWidth = 2400;
  Document()->Core()->windowHeight = 1700;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("wide.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  frame_->OpenFiles({path});
  QCoreApplication::processEvents();
  CChildFrame* opened = frame_->ActiveChildFrame();
  ASSERT_NE(opened, child_);
  const QRect room = frame_->Workspace()->viewport()->rect();
  const QRect window = opened->parentWidget()->geometry();
  EXPECT_TRUE(room.contains(window)) << window.x() << "," << window.y() << " " << window.width() << "x"
                                     << window.height();
  // It takes the room there is rather than shrinking to nothing.
  EXPECT_GE(window.width(), room.width() * 3 / 4);
  EXPECT_GE(window.height(), room.height() * 3 / 4);
}

// Window > Cascade keeps the windows large and steps them down and right.
TEST_F(SketchViewTest, CascadeStepsTheWindowsAndKeepsThemLarge) {
  frame_->OnFileNew();
  frame_->OnFileNew();
  Settle();
  constexpr uint32_t kCascadeCommand = 57650;
  frame_->OnCommand(kCascadeCommand);
  Settle();
  const QRect room = frame_->Workspace()->viewport()->rect();
  const QList<QMdiSubWindow*> windows = frame_->Workspace()->subWindowList(QMdiArea::ActivationHistoryOrder);
  ASSERT_EQ(windows.size(), 3);
  for (int i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(i);
    const QRect g = windows[i]->geometry();
    EXPECT_TRUE(room.contains(g));
    EXPECT_GE(g.width(), room.width() / 2);
    EXPECT_GE(g.height(), room.height() / 2);
    if (i > 0) {
      EXPECT_GT(g.x(), windows[i - 1]->geometry().x());
      EXPECT_GT(g.y(), windows[i - 1]->geometry().y());
    }
  }
  // The last active window stays in front and active.
  EXPECT_EQ(frame_->Workspace()->activeSubWindow(), windows.back());
}

// The edge at the right of the page tabs is dragged: to the far left it
// hides the tabs on release (the document remembers it), dragged out again it
// shows them as wide as the pointer says, and never so wide that less than
// 50 pixels of scroll bar remain.
TEST_F(SketchViewTest, DraggingTheTabEdgeHidesShowsAndWidensThePageTabs) {
  ASSERT_TRUE(Document()->AddNewPage());
  Document()->RebuildPageTabs();
  Settle();
  QTabBar* tabs = child_->PageTabs();
  QWidget* edge = child_->TabEdge();
  ASSERT_NE(edge, nullptr);
  ASSERT_TRUE(tabs->isVisible());
  ASSERT_TRUE(edge->isVisible());
  QScrollBar* bar = child_->HorizontalBar();
  ASSERT_NE(bar, nullptr);
  const auto dragEdgeTo = [&](int frameX) {
    const QPoint start(edge->width() / 2, edge->height() / 2);
    QTest::mousePress(edge, Qt::LeftButton, Qt::NoModifier, start);
    const QPoint to = edge->mapFrom(child_, QPoint(frameX, edge->mapTo(child_, start).y()));
    QTest::mouseMove(edge, to);
    QTest::mouseRelease(edge, Qt::LeftButton, Qt::NoModifier, to);
    Settle();
  };

  dragEdgeTo(3);
  EXPECT_TRUE(tabs->isHidden());
  EXPECT_FALSE(Document()->showPageTabs);
  EXPECT_TRUE(edge->isVisible());  // still there to drag the tabs out again
  EXPECT_LE(edge->mapTo(child_, QPoint(0, 0)).x() + edge->width(), 7);

  dragEdgeTo(200);
  EXPECT_TRUE(tabs->isVisible());
  EXPECT_TRUE(Document()->showPageTabs);
  // The edge ends two pixels right of the pointer, and the scroll bar starts there.
  EXPECT_EQ(edge->mapTo(child_, QPoint(0, 0)).x() + edge->width(), 202);
  EXPECT_EQ(bar->mapTo(child_, QPoint(0, 0)).x(), 202);

  dragEdgeTo(child_->width() + 100);
  EXPECT_TRUE(tabs->isVisible());
  EXPECT_GE(bar->width(), 50);
  EXPECT_LE(bar->width(), 60);
}

// A maximised document of two pages reopened while the notation bar shows:
// its page tabs lie wholly inside the workspace.
TEST_F(SketchViewTest, AReopenedMaximisedDocumentShowsItsWholePageTabsBesideTheNotationBar) {
  ASSERT_TRUE(Document()->AddNewPage());
  Document()->RebuildPageTabs();
  child_->parentWidget()->showMaximized();
  Settle();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("two pages.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), path), 0);
  FrameBarsOf(frame_.get())->ToggleMathBar();
  Settle();
  ASSERT_TRUE(FrameBarsOf(frame_.get())->MathBar()->isVisible());
  frame_->OpenFiles({path});
  Settle();
  CChildFrame* opened = frame_->ActiveChildFrame();
  ASSERT_NE(opened, child_);
  QTabBar* tabs = opened->PageTabs();
  ASSERT_TRUE(tabs->isVisible());
  QWidget* area = frame_->Workspace()->viewport();
  const QRect shown(tabs->mapTo(area, QPoint(0, 0)), tabs->size());
  EXPECT_TRUE(area->rect().contains(shown)) << shown.y() << "+" << shown.height() << " in " << area->height();
}

TEST(WindowArrangement, TheCascadeWrapsAfterAThirdOfTheHeightAndWindowsFit) {
  const QSize room(900, 600);
  // 600 / (3 * 25) = 8 steps: windows 700 x 400, the ninth back at the corner.
  EXPECT_EQ(CascadeWindowRect(room, 25, 0), QRect(0, 0, 700, 400));
  EXPECT_EQ(CascadeWindowRect(room, 25, 8), QRect(200, 200, 700, 400));
  EXPECT_EQ(CascadeWindowRect(room, 25, 9), QRect(0, 0, 700, 400));
  EXPECT_EQ(FitWindowInWorkspace(QRect(100, 50, 2000, 300), room), QRect(0, 50, 900, 300));
  EXPECT_EQ(FitWindowInWorkspace(QRect(600, 500, 400, 200), room), QRect(500, 400, 400, 200));
  EXPECT_EQ(FitWindowInWorkspace(QRect(10, 10, 300, 200), room), QRect(10, 10, 300, 200));
}

}  // namespace
}  // namespace vgp::testing
