// The saved web page opens showing what the window showed: the same part of
// the sketch (the window scrolled away from the sketch's origin), the
// measurements placed at the window's left edge whole, and every name the
// window shows, segments' included, with the page's own words in the
// program's language; a lesson's texts read on the page as in the window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_records.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/services/string_list_table.h"
#include "platform/services/support_files.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

constexpr int32_t kLengthCommandRow = 34;
constexpr int32_t kAngleCommandRow = 38;

class WebPageFirstFrameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(program_.isValid());
    ASSERT_TRUE(pages_.isValid());
    savedProgramFolder_ = ProgramFolder();
    SetProgramFolder(program_.path().toStdU16String());
    ASSERT_TRUE(QDir(program_.path()).mkpath(QStringLiteral("支持文件")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VGP_TESTS_SOURCE_DIR "/../resources/support_files/weblet_viewer.js"),
                            QDir(program_.path()).filePath(QStringLiteral("支持文件/wbl5.jar"))));
  }
  void TearDown() override {
    SetProgramFolder(savedProgramFolder_);
    ShellTest::TearDown();
  }

  QScrollBar* Bar(Qt::Orientation orientation) const {
    for (QScrollBar* bar : child_->findChildren<QScrollBar*>()) {
      if (bar->orientation() == orientation) return bar;
    }
    return nullptr;
  }

  // A triangle of three segments made with the segment tool, a point near
  // the window's far corner each time the window is scrolled to its end, so
  // that the window ends up well away from the sketch's origin; then the
  // segments' lengths, which the program places at the window's top left.
  void BuildScrolledSketch() {
    child_->showNormal();
    child_->resize(520, 440);
    Settle();
    Use(kSegmentTool);
    const QPoint a(150, 120), b(400, 160), c(300, 330);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      Click(from);
      Click(to);
    }
    for (int round = 0; round < 3; ++round) {
      Use(kPointTool);
      Click(QPoint(view_->width() - 3, view_->height() - 3));
      Use(kMoveArrowTool);
      for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = Bar(o);
        ASSERT_NE(bar, nullptr);
        bar->setValue(bar->maximum());
      }
      Settle();
    }
    ASSERT_GE(Page()->visibleRect.left, 40);
    ASSERT_GE(Page()->visibleRect.top, 40);
    std::vector<GObj*> segments = Objects(kStraightKind);
    ASSERT_EQ(segments.size(), 3u);
    {
      SketchScope scope(Page());
      for (GObj* s : segments) ShowObjectLabel(s, true, nullptr, true);
      // A point's name too, which keeps its own fixed place on the page.
      ShowObjectLabel(Objects(kPointKind)[1], true, nullptr, true);
    }
    for (GObj* s : segments) {
      FrontSketchScope front;
      Selection_Clear();
      Selection_Add(s);
      ASSERT_TRUE(ExecuteCommandRow(kLengthCommandRow));
      Settle();
    }
    {
      FrontSketchScope front;
      Selection_Clear();
    }
    Settle();
    ASSERT_EQ(Objects(kMeasurementKind).size(), 3u);
  }

  // The page saved and opened in the browser: its first frame and the report.
  QJsonObject OpenPage(QImage* frame) {
    const QString path = pages_.filePath(QStringLiteral("first.htm"));
    Document()->saveKind = kSaveKindWebPage;
    const int32_t result = SaveDocumentFile(*Document(), path);
    Document()->saveKind = kSaveKindCurrent;
    EXPECT_EQ(result, kWebPageWritten);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    EXPECT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
    const QString png = pages_.filePath(QStringLiteral("first.png"));
    QProcess run;
    run.start(node, {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/first_frame.mjs"), path, png});
    EXPECT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAllStandardOutput();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString() << run.readAllStandardError().toStdString();
    EXPECT_TRUE(frame->load(png));
    return QJsonDocument::fromJson(output).object();
  }

  QTemporaryDir program_;
  QTemporaryDir pages_;
  std::u16string savedProgramFolder_;
};

bool Ink(QRgb pixel) { return qGray(pixel) < 190; }

// Which cells of a picture cut in squares hold ink.
std::vector<std::vector<bool>> InkedCells(const QImage& picture, int cell) {
  const int columns = (picture.width() + cell - 1) / cell, rows = (picture.height() + cell - 1) / cell;
  std::vector<std::vector<bool>> inked(rows, std::vector<bool>(columns, false));
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (Ink(picture.pixel(x, y))) inked[y / cell][x / cell] = true;
    }
  }
  return inked;
}

// The cells inked in one picture that the other has no ink in or beside:
// what one shows and the other leaves out, or puts elsewhere.
QStringList CellsMissingFrom(const std::vector<std::vector<bool>>& shown, const std::vector<std::vector<bool>>& other,
                             int cell) {
  QStringList missing;
  const int rows = static_cast<int>(shown.size()), columns = rows ? static_cast<int>(shown[0].size()) : 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!shown[r][c]) continue;
      bool near = false;
      for (int dr = -1; dr <= 1 && !near; ++dr) {
        for (int dc = -1; dc <= 1 && !near; ++dc) {
          const int rr = r + dr, cc = c + dc;
          near = rr >= 0 && cc >= 0 && rr < rows && cc < columns && other[rr][cc];
        }
      }
      if (!near) missing << QStringLiteral("(%1,%2)").arg(c * cell).arg(r * cell);
    }
  }
  return missing;
}

int InkIn(const QImage& picture, const QRect& area) {
  int count = 0;
  const QRect inside = area.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += Ink(picture.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// A lesson: the triangle ABC of three segments, its points named, an angle
// and two lengths measured, a constant and a calculation on it. Its page
// shows each text as the window does: a segment's name keeps the bar the
// window draws over it, the calculation the product sign the window draws,
// and each point's name stands on the side of its point where the window
// has it.
class WebPageLessonTest : public WebPageFirstFrameTest {
 protected:
  void Run(int32_t row, const std::vector<GObj*>& selection) {
    {
      FrontSketchScope front;
      Selection_Clear();
      for (GObj* o : selection) Selection_Add(o);
    }
    ASSERT_TRUE(ExecuteCommandRow(row)) << "row " << row;
    Settle();
  }

  // The triangle ABC of three segments, its points named, ∠BAC in
  // thousandths of a degree, AB and BC, a parameter a and a·2.
  void BuildLesson() {
    Use(kSegmentTool);
    const QPoint a(160, 300), b(420, 320), c(250, 110);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      Click(from);
      Click(to);
    }
    Use(kMoveArrowTool);
    points_ = Objects(kPointKind);
    ASSERT_EQ(points_.size(), 3u);
    segments_ = Objects(kStraightKind);
    ASSERT_EQ(segments_.size(), 3u);
    {
      SketchScope scope(Page());
      for (GObj* p : points_) ShowObjectLabel(p, true, nullptr, true);
    }
    Run(kAngleCommandRow, {points_[1], points_[0], points_[2]});
    Run(kLengthCommandRow, {segments_[0]});
    Run(kLengthCommandRow, {segments_[1]});
    {
      SketchScope scope(Page());
      ValueObjectParams parameter;
      parameter.precision = 2;
      parameter.tokens = {3};
      uint16_t flags = 0;
      GObj* made = CreateFreeValueObject(&parameter, &flags);
      ASSERT_NE(made, nullptr);
      RecomputeObject(made, nullptr, false);
      ValueObjectParams twice;
      twice.precision = 2;
      twice.tokens = {token::Make(token::kParentValue, 0), token::kMultiply, 2};
      ListHandle parents = 0;
      ASSERT_TRUE(PointerList_Append(&parents, made));
      GObj* calculation =
          CreateConstrainedObject(0, ConstraintRow{kCalculationRow}, parents, &twice, 0, true, false, &flags);
      ASSERT_NE(calculation, nullptr);
      RecomputeObject(calculation, nullptr, false);
    }
    {
      FrontSketchScope front;
      Selection_Clear();
    }
    Settle();
  }

  std::vector<GObj*> points_;
  std::vector<GObj*> segments_;
};

TEST_F(WebPageFirstFrameTest, ThePageOpensWithTheWindowsPictureAndEveryShownName) {
  ASSERT_NO_FATAL_FAILURE(BuildScrolledSketch());
  const QImage window = view_->grab().toImage();
  QImage page;
  const QJsonObject report = OpenPage(&page);
  ASSERT_FALSE(report.isEmpty());
  EXPECT_TRUE(report.value(QStringLiteral("failures")).toArray().isEmpty());
  EXPECT_TRUE(report.value(QStringLiteral("errors")).toArray().isEmpty());
  // The page's own sentence is the program's.
  EXPECT_EQ(report.value(QStringLiteral("head")).toString(), QString::fromStdU16String(LoadString(1705)));
  ASSERT_EQ(page.size(), window.size());

  // Every name the window shows is on the page, by its object's line, and
  // drawn where the window has it.
  std::map<int, QString> names;
  for (const QJsonValue o : report.value(QStringLiteral("objects")).toArray()) {
    const QJsonObject object = o.toObject();
    if (object.value(QStringLiteral("label")).isString()) {
      names[object.value(QStringLiteral("number")).toInt()] = object.value(QStringLiteral("label")).toString();
    }
  }
  int shownNames = 0;
  for (GObj* o : Objects()) {
    SketchScope scope(Page());
    if (o->visibility != kObjectShown || !o->label.shown || !KindHasLabel(o)) continue;
    ++shownNames;
    const QString name = QString::fromStdU16String(LabelAsPlainText(LabelTextOf(o)));
    EXPECT_EQ(names[o->visitStamp - 1], name) << "line " << o->visitStamp - 1;
    if (o->kind == kPointKind) continue;  // a point's name has the page's fixed place beside it
    Rect16 label;
    ASSERT_TRUE(GetLabelRect(o, label));
    const QRect area(label.left - Page()->visibleRect.left - 2, label.top - Page()->visibleRect.top - 2,
                     label.right - label.left + 4, label.bottom - label.top + 4);
    const int inWindow = InkIn(window, area);
    ASSERT_GT(inWindow, 5) << name.toStdString();
    EXPECT_GT(InkIn(page, area), inWindow / 3) << name.toStdString() << " is not drawn where the window has it";
  }
  EXPECT_EQ(shownNames, 4);

  // The rest of the picture: whatever the window shows in a place, the page
  // shows there too, measurements at the left edge and the scrolled
  // objects alike, and it draws nothing the window does not.
  constexpr int kCell = 12;
  const auto windowCells = InkedCells(window, kCell);
  const auto pageCells = InkedCells(page, kCell);
  EXPECT_EQ(CellsMissingFrom(windowCells, pageCells, kCell), QStringList())
      << "shown in the window but not on the page";
  EXPECT_EQ(CellsMissingFrom(pageCells, windowCells, kCell), QStringList())
      << "drawn on the page but not in the window";
}

TEST_F(WebPageLessonTest, EveryTextReadsAsTheWindowShowsIt) {
  ASSERT_NO_FATAL_FAILURE(BuildLesson());
  QImage page;
  const QJsonObject report = OpenPage(&page);
  ASSERT_FALSE(report.isEmpty());
  EXPECT_TRUE(report.value(QStringLiteral("failures")).toArray().isEmpty());
  std::map<int, QString> texts;
  for (const QJsonValue o : report.value(QStringLiteral("objects")).toArray()) {
    const QJsonObject object = o.toObject();
    if (object.value(QStringLiteral("text")).isString())
      texts[object.value(QStringLiteral("number")).toInt()] = object.value(QStringLiteral("text")).toString();
  }
  const std::vector<GObj*> values = Objects(kMeasurementKind);
  ASSERT_EQ(values.size(), 3u);
  const std::vector<GObj*> calculations = Objects(kValueKind);
  ASSERT_EQ(calculations.size(), 2u);
  auto pageText = [&](const GObj* o) { return texts[o->visitStamp - 1].toStdString(); };
  // A segment's name keeps the bar the window draws over it, letter by letter.
  EXPECT_EQ(pageText(values[1]).rfind("A\u0305B\u0305 = ", 0), 0u) << pageText(values[1]);
  EXPECT_EQ(pageText(values[2]).rfind("B\u0305C\u0305 = ", 0), 0u) << pageText(values[2]);
  // The angle in degrees with its sign, the lengths in their unit.
  const PointD a = PointPosition(points_[0]), b = PointPosition(points_[1]), c = PointPosition(points_[2]);
  const double degrees =
      std::fabs(std::remainder(std::atan2(b.y - a.y, b.x - a.x) - std::atan2(c.y - a.y, c.x - a.x), 2 * M_PI)) * 180 /
      M_PI;
  EXPECT_EQ(pageText(values[0]), "\u2220BAC = " + QString::number(degrees, 'f', 2).toStdString() + "\u00b0");
  // The calculation's product is the dot the window draws, not the typed star.
  EXPECT_EQ(pageText(calculations[1]).find('*'), std::string::npos) << pageText(calculations[1]);
  EXPECT_NE(pageText(calculations[1]).find("3\u22192 = 6.00"), std::string::npos) << pageText(calculations[1]);

  // Each point's name stands on the side of its point where the window has it.
  const QImage window = view_->grab().toImage();
  ASSERT_EQ(page.size(), window.size());
  for (GObj* p : points_) {
    SketchScope scope(Page());
    Rect16 label;
    ASSERT_TRUE(GetLabelRect(p, label));
    const QRect area(label.left - Page()->visibleRect.left - 2, label.top - Page()->visibleRect.top - 2,
                     label.right - label.left + 4, label.bottom - label.top + 4);
    const int inWindow = InkIn(window, area);
    ASSERT_GT(inWindow, 5);
    EXPECT_GT(InkIn(page, area), inWindow / 4) << "the name of line " << p->visitStamp - 1 << " is elsewhere";
  }
}

}  // namespace
}  // namespace vgp::testing
