// What the user sees made is made: over random uses of the running program
// (documents opened by every route, page switches, dialogs opened and closed
// over the view, windows brought to the front) every click of a construction
// tool on empty ground makes what it draws, and the view never shows what the
// document does not hold: after each step the view's pixels equal a paint of
// the whole sketch, and each construction adds the objects its clicks ask for.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "app/document/document_file.h"
#include "app/document/recent_files.h"
#include "app/shell_fixture.h"
#include "app/startup/single_instance.h"
#include "app/startup/startup_stages.h"
#include "app/view/picture_difference.h"

namespace vgp::testing {
namespace {

constexpr uint32_t kOpenCommand = 57601;

// What one construction of a tool adds when its clicks land on empty ground:
// the clicks before the closing one, whether a click on the first vertex
// closes it, and the objects made.
struct ToolCase {
  int32_t tool;
  int clicks;
  bool closes;
  size_t made;
};
constexpr ToolCase kToolCases[] = {
    {kPointTool, 1, false, 1},
    {kCompassTool, 2, false, 3},
    {kSegmentTool, 2, false, 3},
    {kRayTool, 2, false, 3},
    {kLineTool, 2, false, 3},
    // Polygon edges: three points and their segments; with edges: the
    // polygon besides; the polygon alone: three points and the polygon.
    {kPolygonEdgesTool, 3, true, 6},
    {kPolygonWithEdgesTool, 3, true, 7},
    {kPolygonTool, 3, true, 4},
};

enum class Route { kDoubleClick, kReturn, kOpenButton, kCommandLine, kSecondStart, kRecentList };
constexpr Route kRoutes[] = {Route::kDoubleClick, Route::kReturn,      Route::kOpenButton,
                             Route::kCommandLine, Route::kSecondStart, Route::kRecentList};
const char* RouteName(Route route) {
  switch (route) {
    case Route::kDoubleClick:
      return "double click in the open dialog";
    case Route::kReturn:
      return "Return in the open dialog";
    case Route::kOpenButton:
      return "the open dialog's button";
    case Route::kCommandLine:
      return "the command line";
    case Route::kSecondStart:
      return "a second start";
    case Route::kRecentList:
      return "the recent list";
  }
  return "";
}

QImage Shown(CVGPView* view) { return view->Port().BackBuffer().convertToFormat(QImage::Format_ARGB32); }

// Input through the window system as QTest makes it: Qt keeps the buttons'
// state and makes double clicks itself.
QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
QPoint InWindow(QWidget* widget, QPoint at) { return widget->mapTo(widget->window(), at); }
void MoveTo(QWidget* widget, QPoint at) { QTest::mouseMove(WindowOf(widget), InWindow(widget, at)); }
void ClickOn(QWidget* widget, QPoint at) {
  MoveTo(widget, at);
  QTest::mouseClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, at));
}

class MadeAsDrawnTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    SetInitialFileFolder(folder_.path());
    // The program's wiring of a second start: the files come to this copy.
    instanceName_ = QStringLiteral("quillory-made-as-drawn-%1").arg(QCoreApplication::applicationPid());
    instance_ = std::make_unique<SingleInstance>(instanceName_);
    ASSERT_TRUE(instance_->Claim({}));
    CMainFrame* frame = frame_.get();
    QObject::connect(instance_.get(), &SingleInstance::FilesReceived, frame, [frame](const QStringList& files) {
      frame->OpenFiles(files);
      frame->raise();
      frame->activateWindow();
    });
    // A document of one page and one of two, saved on its second page.
    files_ = {folder_.filePath(QStringLiteral("one.vgp")), folder_.filePath(QStringLiteral("two.vgp"))};
    ASSERT_EQ(SaveDocumentFile(*Document(), files_[0]), 0);
    ASSERT_TRUE(Document()->AddNewPage());
    ASSERT_TRUE(Document()->GoToPage(1));
    Settle();
    ASSERT_EQ(Document()->CurrentPageIndex(), 1);
    ASSERT_EQ(SaveDocumentFile(*Document(), files_[1]), 0);
    Document()->SetModifiedFlag(false);
    Activate();
  }
  void TearDown() override {
    instance_.reset();
    for (QMdiSubWindow* window : frame_->Workspace()->subWindowList()) {
      if (auto* frame = qobject_cast<CChildFrame*>(window->widget())) frame->Document()->SetModifiedFlag(false);
    }
    ShellTest::TearDown();
  }

  void Activate() {
    QApplication::setActiveWindow(frame_.get());
    Settle();
    child_ = frame_->ActiveChildFrame();
    view_ = child_ ? child_->View() : nullptr;
  }

  // The open dialog, answered by the route once its list shows the file.
  void OpenThroughDialog(Route route, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    bool answered = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      poll.stop();
      QAbstractItemView* list = nullptr;
      QModelIndex row;
      for (int tries = 0; tries < 200 && !row.isValid(); ++tries) {
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
          if (!view->isVisible() || !view->model() || view->objectName() == QStringLiteral("sidebar")) continue;
          for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            const QModelIndex index = view->model()->index(r, 0, view->rootIndex());
            if (index.data().toString() == name) {
              list = view;
              row = index;
            }
          }
        }
        if (!row.isValid()) QTest::qWait(10);
      }
      if (!row.isValid()) {
        dialog->reject();
        return;
      }
      QWidget* viewport = list->viewport();
      const QPoint at = list->visualRect(row).center();
      answered = true;
      switch (route) {
        case Route::kDoubleClick:
          // The second press opens the file, as the double click it makes;
          // its release comes only once the dialog is gone, and lands
          // elsewhere.
          ClickOn(viewport, at);
          QTest::mousePress(WindowOf(viewport), Qt::LeftButton, {}, InWindow(viewport, at));
          if (dialog->isVisible()) QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
          // Where the list took the double click for a click of its own, the
          // file is chosen as the double click would, the button still down.
          if (dialog->isVisible()) {
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
          }
          break;
        case Route::kReturn:
          if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            field->setFocus();
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return);
          }
          break;
        default: {
          if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            field->setFocus();
            QTest::keyClicks(field, name);
          }
          auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
          QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
          if (open) QTest::mouseClick(open, Qt::LeftButton);
          break;
        }
      }
      for (int i = 0; i < 20 && dialog->isVisible(); ++i) QTest::qWait(10);
      if (dialog->isVisible()) {
        ADD_FAILURE() << RouteName(route) << " left the dialog open";
        dialog->reject();
      }
    });
    poll.start();
    frame_->OnCommand(kOpenCommand);
    if (route == Route::kDoubleClick && QGuiApplication::mouseButtons() & Qt::LeftButton) {
      QWidget* bar = frame_->statusBar();
      QTest::mouseRelease(WindowOf(bar), Qt::LeftButton, {}, InWindow(bar, bar->rect().center()));
    }
    EXPECT_TRUE(answered) << "the dialog listed " << name.toStdString();
  }

  void Open(Route route, const QString& path) {
    // A file open already opens again as a copy, with a note saying so: the
    // user reads it and closes it.
    QTimer note;
    note.setInterval(20);
    QObject::connect(&note, &QTimer::timeout, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && qobject_cast<QFileDialog*>(modal) == nullptr) modal->close();
    });
    note.start();
    switch (route) {
      case Route::kDoubleClick:
      case Route::kReturn:
      case Route::kOpenButton:
        OpenThroughDialog(route, path);
        break;
      case Route::kCommandLine:
        frame_->OpenFiles({path});
        break;
      case Route::kSecondStart: {
        SingleInstance second(instanceName_);
        EXPECT_FALSE(second.Claim({path}));
        const int before = static_cast<int>(frame_->Workspace()->subWindowList().size());
        for (int i = 0; i < 100 && frame_->Workspace()->subWindowList().size() == before; ++i) QTest::qWait(10);
        break;
      }
      case Route::kRecentList: {
        // The list is the user's, shared with other runs: the file is put
        // on it when it is not there yet.
        if (!RecentFiles().contains(path)) AddRecentFile(path);
        const int index = static_cast<int>(RecentFiles().indexOf(path));
        frame_->OnCommand(kFirstRecentFileCommand + static_cast<uint32_t>(index));
        break;
      }
    }
    Activate();
  }

  // The shown picture against a paint of the whole sketch in the same state.
  void ExpectViewShowsTheSketch(const std::string& what) {
    const QImage shown = Shown(view_);
    {
      SketchScope scope(Page());
      RepaintSketchRect(view_->ClientSketchRect());
      const CVGPView::DragLayerUse use = view_->GetDragLayerUse();
      const CVGPView::EditLayerUse editUse = view_->GetEditLayerUse();
      view_->SetDragLayerUse(CVGPView::DragLayerUse::kOff);
      view_->SetEditLayerUse(CVGPView::EditLayerUse::kOff);
      Document()->RedrawDirtyArea(true);
      view_->SetDragLayerUse(use);
      view_->SetEditLayerUse(editUse);
    }
    ExpectSamePicture(shown, Shown(view_), "/tmp/made-as-drawn", what);
  }

  // A place of the view where a click meets nothing of the page.
  bool EmptyPlace(std::mt19937& random, QPoint& place) {
    const QRect inside = view_->rect().adjusted(40, 40, -40, -40);
    std::uniform_int_distribution<int> x(0, inside.width() / 40 - 1);
    std::uniform_int_distribution<int> y(0, inside.height() / 40 - 1);
    // Users click again where they last clicked, on another page or in
    // another window: half the time that place is tried first.
    const bool again = !lastClick_.isNull() && random() % 2 == 0;
    for (int tries = 0; tries < 60; ++tries) {
      const QPoint at = again && tries == 0 ? lastClick_ : inside.topLeft() + QPoint(x(random) * 40, y(random) * 40);
      SketchScope scope(Page());
      const SketchPoint sketch = view_->ClientToSketch(at);
      const Rect16 square = ToleranceSquare(sketch);
      bool clear = HitTest_AtPoint(sketch, nullptr, true, nullptr, nullptr) == nullptr;
      // Nothing within a few pixels either, so that the click is not pulled
      // onto a neighbour.
      for (GObj* o = Page()->firstObject; clear && o; o = o->nextInOrder) {
        if (o->toolStepMark == 0 && IsDefinedAndShown(o) && o->kind == kPointKind) {
          Rect16 near = square;
          Rect16_InsetSaturating(near, -12, -12);
          clear = !RectsOverlap(o->bounds, near);
        }
      }
      if (clear) {
        place = at;
        return true;
      }
    }
    return false;
  }

  // One construction of the tool on empty ground: each click at an empty
  // place, the polygons closed on their first vertex.
  void Construct(std::mt19937& random, const ToolCase& c, const std::string& what) {
    Use(c.tool);
    const size_t before = Objects().size();
    std::vector<QPoint> clicked;
    for (int i = 0; i < c.clicks; ++i) {
      QPoint at;
      if (!EmptyPlace(random, at)) return;
      ClickOn(view_, at);
      Settle();
      clicked.push_back(at);
      lastClick_ = at;
      ExpectViewShowsTheSketch(what + ", click " + std::to_string(i + 1));
    }
    if (c.closes) {
      ClickOn(view_, clicked.front());
      Settle();
    }
    EXPECT_EQ(Objects().size(), before + c.made) << what;
  }

  QTemporaryDir folder_;
  QStringList files_;
  QPoint lastClick_;
  int tool_ = -1;
  QString instanceName_;
  std::unique_ptr<SingleInstance> instance_;
};

TEST_F(MadeAsDrawnTest, EveryClickThatDrawsAnObjectMakesItAfterAnyOpenSwitchOrDialog) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int step = 0; step < 14 && !HasFailure(); ++step) {
      const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
      const int kind = pick(random);
      if (kind < 25) {
        const Route route = kRoutes[pick(random) % std::size(kRoutes)];
        const QString& path = files_[pick(random) % files_.size()];
        Open(route, path);
        ASSERT_NE(view_, nullptr) << where;
        ExpectViewShowsTheSketch(where + ": opened by " + RouteName(route));
      } else if (kind < 40) {
        // Another page by its tab.
        QTabBar* tabs = child_->PageTabs();
        if (Document()->PageCount() < 2 || !tabs->isVisible()) continue;
        const int other = Document()->CurrentPageIndex() == 0 ? 1 : 0;
        ClickOn(tabs, tabs->tabRect(other).center());
        Settle();
        EXPECT_EQ(Document()->CurrentPageIndex(), other) << where;
        ExpectViewShowsTheSketch(where + ": page switched");
      } else if (kind < 50) {
        QDialog dialog(frame_.get());
        dialog.resize(220, 160);
        dialog.move(view_->mapToGlobal(QPoint(80 + pick(random), 60 + pick(random))));
        dialog.show();
        Settle();
        dialog.close();
        Activate();
        ExpectViewShowsTheSketch(where + ": a dialog closed over the view");
      } else if (kind < 58) {
        // Another window to the front, by the Window menu's way.
        const QList<QMdiSubWindow*> windows = frame_->Workspace()->subWindowList();
        frame_->Workspace()->setActiveSubWindow(windows[pick(random) % windows.size()]);
        Activate();
        ExpectViewShowsTheSketch(where + ": another window in front");
      } else {
        // Half the time the tool of the last construction again.
        if (tool_ < 0 || pick(random) % 2 == 0) tool_ = pick(random) % static_cast<int>(std::size(kToolCases));
        const ToolCase& c = kToolCases[tool_];
        Construct(random, c, where + ": tool " + std::to_string(c.tool));
      }
    }
  }
}

}  // namespace
}  // namespace vgp::testing
