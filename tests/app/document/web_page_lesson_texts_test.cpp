// A lesson's page shows its texts as the window does: a triangle with its
// points named, an angle and two lengths measured, a parameter and a
// calculation on it. Each measurement's and value's text on the page reads
// as the window's caption reads, names over a segment's ends keep their bar
// and the calculation its operator; each point's name sits on the side of
// its point where the window has it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_records.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/services/support_files.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

// Builds a small sketch through the shell's tools and commands, saves it as a web page and has a
// node script load that page. The script gives back two things: a JSON report with the text of
// each object, and a picture of the first frame. The texts are checked against strings worked out
// from the sketch, the picture against a grab of the live window. Order matters: the lesson must
// be built and settled before the save, and the page saved before texts are looked up by object
// number.
constexpr int32_t kLengthCommandRow = 34;
constexpr int32_t kAngleCommandRow = 38;

bool Ink(QRgb pixel) { return qGray(pixel) < 190; }

// Counts the dark pixels of the area. The area is first clipped to the picture, so a label partly
// outside never reads invalid pixels, and one wholly outside counts 0.
int InkIn(const QImage& picture, const QRect& area) {
  int count = 0;
  const QRect inside = area.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += Ink(picture.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

class WebPageLessonTextsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(program_.isValid());
    ASSERT_TRUE(pages_.isValid());
    // The program folder outlives the test, so it is kept here for TearDown to put back.
    savedProgramFolder_ = ProgramFolder();
    SetProgramFolder(program_.path().toStdU16String());
    ASSERT_TRUE(QDir(program_.path()).mkpath(QStringLiteral("支持文件")));
    // The viewer script is installed under the archive name that the export looks for; without it
    // the save would not return kWebPageWritten.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VGP_TESTS_SOURCE_DIR "/../resources/support_files/weblet_viewer.js"),
                            QDir(program_.path()).filePath(QStringLiteral("支持文件/wbl5.jar"))));
  }
  void TearDown() override {
    SetProgramFolder(savedProgramFolder_);
    ShellTest::TearDown();
  }

  // Selects the objects in the order given, then runs the command on them. That order carries
  // meaning: for an angle the vertex is the middle one. The front sketch scope is closed before
  // the command runs.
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
    // Each corner is clicked twice, once as the end of one segment and once as the start of the
    // next. The second click must take up the existing point, which is why six clicks have to
    // leave three points.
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
    // points_[0] is A, so this order, B, A, C, puts the vertex at A.
    Run(kAngleCommandRow, {points_[1], points_[0], points_[2]});
    Run(kLengthCommandRow, {segments_[0]});
    Run(kLengthCommandRow, {segments_[1]});
    {
      SketchScope scope(Page());
      ValueObjectParams parameter;
      parameter.precision = 2;
      // The single token 3 is the parameter's whole expression, so its value is 3.
      parameter.tokens = {3};
      uint16_t flags = 0;
      GObj* made = CreateFreeValueObject(&parameter, &flags);
      ASSERT_NE(made, nullptr);
      RecomputeObject(made, nullptr, false);
      ValueObjectParams twice;
      twice.precision = 2;
      // The parent token's index 0 means the first entry of the parents list, the parameter made
      // above. The expression is thus 3 times 2, shown as 6.00 with precision 2.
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

  // Uses EXPECT throughout, since gtest's ASSERT needs a function returning void. After a failure
  // it runs on, and output that is no JSON object comes back as an empty object, which the caller
  // asserts against.
  QJsonObject OpenPage(QImage* frame, QByteArray* page) {
    const QString path = pages_.filePath(QStringLiteral("lesson.htm"));
    Document()->saveKind = kSaveKindWebPage;
    const int32_t result = SaveDocumentFile(*Document(), path);
    // Put back at once, so the document is left with its ordinary save kind whatever the save
    // returned.
    Document()->saveKind = kSaveKindCurrent;
    EXPECT_EQ(result, kWebPageWritten);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    *page = file.readAll();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    EXPECT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
    const QString png = pages_.filePath(QStringLiteral("lesson.png"));
    QProcess run;
    run.start(node, {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/first_frame.mjs"), path, png});
    EXPECT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAllStandardOutput();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString() << run.readAllStandardError().toStdString();
    EXPECT_TRUE(frame->load(png));
    // The variable holds a path prefix: /tmp/x leaves x.htm, x-page.png and x-window.png for
    // comparing by eye.
    if (const QByteArray keep = qgetenv("VGP_KEEP_LESSON_PAGE"); !keep.isEmpty()) {
      // QFile::copy refuses to overwrite, so a page kept by an earlier run has to go first.
      QFile::remove(QString::fromUtf8(keep) + ".htm");
      QFile::copy(path, QString::fromUtf8(keep) + ".htm");
      frame->save(QString::fromUtf8(keep) + "-page.png");
      view_->grab().toImage().save(QString::fromUtf8(keep) + "-window.png");
    }
    return QJsonDocument::fromJson(output).object();
  }

  std::vector<GObj*> points_;
  std::vector<GObj*> segments_;
  QTemporaryDir program_;
  QTemporaryDir pages_;
  std::u16string savedProgramFolder_;
};

TEST_F(WebPageLessonTextsTest, EveryTextReadsAsTheWindowShowsIt) {
  // A fatal failure inside BuildLesson only leaves that function; this stops the test too, before
  // points_ or segments_ are indexed.
  ASSERT_NO_FATAL_FAILURE(BuildLesson());
  QImage page;
  QByteArray html;
  const QJsonObject report = OpenPage(&page, &html);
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
  // An object's number on the page is its visitStamp less one. A number without text yields an
  // empty string from the map, so the comparison fails instead of crashing.
  auto pageText = [&](const GObj* o) { return texts[o->visitStamp - 1].toStdString(); };
  // A segment's name keeps the bar the window draws over it, letter by letter.
  EXPECT_EQ(pageText(values[1]).rfind("A\u0305B\u0305 = ", 0), 0u) << pageText(values[1]);
  // U+0305 is a combining overline and follows the letter it covers. The escape takes exactly four
  // hex digits, so the C after it is a letter of its own.
  EXPECT_EQ(pageText(values[2]).rfind("B\u0305C\u0305 = ", 0), 0u) << pageText(values[2]);
  // The angle in degrees with its sign, the lengths in their unit.
  const PointD a = PointPosition(points_[0]), b = PointPosition(points_[1]), c = PointPosition(points_[2]);
  // The difference of the two directions is folded into -180° to 180° before its size is taken, so
  // 350° would give 10°. With corners at the clicked places, AB points to about 4.4° and AC to
  // about -64.7°, giving about 69°.
  const double degrees =
      std::fabs(std::remainder(std::atan2(b.y - a.y, b.x - a.x) - std::atan2(c.y - a.y, c.x - a.x), 2 * M_PI)) * 180 /
      M_PI;
  EXPECT_EQ(pageText(values[0]), "\u2220BAC = " + QString::number(degrees, 'f', 2).toStdString() + "\u00b0");
  // The calculation's product is the dot the window draws, not the typed star.
  EXPECT_EQ(pageText(calculations[1]).find('*'), std::string::npos) << pageText(calculations[1]);
  // Reads as 3, U+2219, 2: the last digit is the factor and no part of the escape.
  EXPECT_NE(pageText(calculations[1]).find("3\u22192 = 6.00"), std::string::npos) << pageText(calculations[1]);

  // Each point's name stands on the side of its point where the window has it.
  const QImage window = view_->grab().toImage();
  // Equal sizes let one rectangle address the same spot in both pictures.
  ASSERT_EQ(page.size(), window.size());
  for (GObj* p : points_) {
    SketchScope scope(Page());
    Rect16 label;
    ASSERT_TRUE(GetLabelRect(p, label));
    // Moves the label from sketch to window coordinates and widens it by 2 pixels on each side:
    // edges 100 and 112, with the view at 0, give a start of 98 and a width of 16.
    const QRect area(label.left - Page()->visibleRect.left - 2, label.top - Page()->visibleRect.top - 2,
                     label.right - label.left + 4, label.bottom - label.top + 4);
    const int inWindow = InkIn(window, area);
    // Proves that the window really draws a name here; with no ink the limit below would drop to 0
    // and mean little.
    ASSERT_GT(inWindow, 5);
    // A quarter leaves room for text drawn differently by the browser: 40 dark pixels in the
    // window ask for more than 10 on the page.
    EXPECT_GT(InkIn(page, area), inWindow / 4) << "the name of line " << p->visitStamp - 1 << " is elsewhere";
  }
}

}  // namespace
}  // namespace vgp::testing
