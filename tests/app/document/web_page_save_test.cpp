// Save As with the web-page filter: the page goes through the temporary file
// and replace, the viewer archive is copied beside it from the support folder
// next to the program, a missing archive turns 16 into 18, the document keeps
// its own path and save kind, and the saved page works in a real browser.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <memory>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/document/web_export/web_export_table.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/records/value_records.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/services/support_files.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

const QString kSupportFolder = QStringLiteral("支持文件");

class WebPageSaveTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(program_.isValid());
    ASSERT_TRUE(pages_.isValid());
    savedProgramFolder_ = ProgramFolder();
    SetProgramFolder(program_.path().toStdU16String());
  }
  void TearDown() override {
    SetProgramFolder(savedProgramFolder_);
    ShellTest::TearDown();
  }

  // The program's support folder holding the viewer, as the build places it.
  void InstallViewer() {
    ASSERT_TRUE(QDir(program_.path()).mkpath(kSupportFolder));
    const QString source = QStringLiteral(VGP_TESTS_SOURCE_DIR "/../resources/support_files/weblet_viewer.js");
    ASSERT_TRUE(QFile::copy(source, QDir(program_.path()).filePath(kSupportFolder + QStringLiteral("/wbl5.jar"))));
  }

  static GObj* Make(int32_t row, std::vector<GObj*> parents, void* data = nullptr, ListHandle block = 0) {
    ListHandle list = 0;
    for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
    uint16_t flags = 0;
    GObj* made = CreateConstrainedObject(0, ConstraintRow{row}, list, data, block, true, false, &flags);
    EXPECT_NE(made, nullptr);
    if (made && !parents.empty()) RecomputeObject(made, nullptr, false);
    return made;
  }
  static GObj* Point(double x, double y) {
    GObj* p = Make(kFreeRow, {});
    Point_SetPosition(p, x, y, 1, nullptr, false);
    p->color = 0x0000FF;
    return p;
  }
  static GObj* OnPath(GObj* path, double t) {
    const PathMethods* methods = PathMethodsOf(path);
    EXPECT_NE(methods, nullptr);
    return Make(kPointOnPathRow, {path}, nullptr,
                MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
  }

  // A midpoint on a segment between two free points, a circle through one of
  // them, a third point and a button that hides it; points on the circle and
  // the segment, and where a line meets the circle.
  void BuildSketch() {
    SketchScope scope(Page());
    Page()->visibleRect = Rect16{0, 0, 600, 400};
    GObj* a = Point(100, 100);
    GObj* b = Point(300, 180);
    GObj* segment = Make(kSegmentRow, {a, b});
    // A named segment: its name follows it through the drags below.
    ShowObjectLabel(segment, true, nullptr, false);
    GObj* middle = Make(kMidpointRow, {segment});
    GObj* circle = Make(kCircleCentrePointRow, {b, a});
    GObj* c = Point(420, 300);
    ButtonInit init;
    init.type = kHideButton;
    init.hasPosition = true;
    init.x = 20;
    init.y = 350;
    GObj* hide = Make(kButtonRow, {c}, &init);
    ASSERT_NE(hide, nullptr);
    reinterpret_cast<ButtonObject*>(hide)->options = 0;
    ASSERT_EQ(StoreLabelText(hide->label, u"Hide C"), 0);
    GObj* line = Make(71, {a, c});
    points_ = {a, b, middle, c, OnPath(circle, 2.0), OnPath(segment, 0.3)};
    for (const int32_t row : {kLineCircleFirstRow, kLineCircleSecondRow}) points_.push_back(Make(row, {line, circle}));
    // Transformations of c with fixed parameters: a turn of 0.6 (sine and
    // cosine as the sketch keeps them), half the size, a vector (30, 40).
    TransformBlock block;
    block.angle.sin = std::sin(0.6);
    block.angle.cos = std::cos(0.6);
    block.ratio = 0.5;
    block.first.pixels = 30;
    block.second.pixels = 40;
    const auto transformed = [&](int32_t row, std::vector<GObj*> parents) {
      ListHandle list = 0;
      EXPECT_TRUE(TransformBlock_MakeList(RawValue(ConstraintRecordAt(ConstraintRow{row})->namingClass), block, &list));
      return Make(row, parents, nullptr, list);
    };
    points_.push_back(transformed(kFixedRotationRow, {c, b}));
    points_.push_back(transformed(37, {c, b}));
    points_.push_back(transformed(21, {c}));
    points_.push_back(transformed(25, {c}));
    // A reflection, where a perpendicular meets the line, where two circles meet.
    points_.push_back(Make(kReflectionRow, {b, line}));
    GObj* perpendicular = Make(5, {b, line});
    points_.push_back(Make(kLineLineRow, {line, perpendicular}));
    GObj* other = Make(kCircleCentrePointRow, {c, middle});
    for (const int32_t row : {kCircleCircleFirstRow, kCircleCircleSecondRow}) {
      points_.push_back(Make(row, {circle, other}));
    }
    // Measurements: a length, a distance, an angle and a slope.
    values_ = {Make(43, {segment}), Make(44, {a, c}), Make(48, {a, b, c}), Make(53, {line})};
    // Named points: one with lines through it, whose name the window puts
    // clear of them, and one alone, whose name stays where a name nothing
    // moved goes.
    GObj* alone = Point(520, 60);
    points_.push_back(alone);
    for (GObj* named : {c, alone}) ShowObjectLabel(named, true, nullptr, false);
  }

  // Where the sketch has its points, by the numbers of their lines, for the
  // browser check to compare with the viewer's.
  QString WriteExpectedPoints() const {
    QString json = QStringLiteral("[");
    for (const GObj* p : points_) {
      EXPECT_TRUE(p->defined) << p->constraint;
      const PointD at = PointPosition(p);
      if (json.size() > 1) json += u',';
      json += QStringLiteral("{\"number\":%1,\"x\":%2,\"y\":%3")
                  .arg(p->visitStamp - 1)
                  .arg(at.x - Page()->visibleRect.left, 0, 'g', 17)
                  .arg(at.y - Page()->visibleRect.top, 0, 'g', 17);
      Rect16 label;
      if (p->label.shown && GetLabelRect(const_cast<GObj*>(p), label)) {
        json += QStringLiteral(",\"labelX\":%1,\"labelY\":%2")
                    .arg(label.left - Page()->visibleRect.left)
                    .arg(label.top - Page()->visibleRect.top);
      }
      json += u'}';
    }
    for (const GObj* v : values_) {
      const ValuePart* part = ValuePartOf(v);
      EXPECT_TRUE(part && part->valueValid) << v->constraint;
      if (!part) continue;
      json += QStringLiteral(",{\"number\":%1,\"value\":%2}").arg(v->visitStamp - 1).arg(part->value, 0, 'g', 17);
    }
    json += u']';
    const QString path = pages_.filePath(QStringLiteral("expected.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json.toUtf8());
    return path;
  }

  int32_t SaveAsWebPage(const QString& path) {
    Document()->saveKind = kSaveKindWebPage;
    const int32_t result = SaveDocumentFile(*Document(), path);
    Document()->saveKind = kSaveKindCurrent;
    return result;
  }

  QTemporaryDir program_;
  QTemporaryDir pages_;
  std::u16string savedProgramFolder_;
  std::vector<GObj*> points_;
  std::vector<GObj*> values_;
};

TEST_F(WebPageSaveTest, ThePageAndItsViewerLieSideBySideAndTheDocumentKeepsItsPath) {
  InstallViewer();
  BuildSketch();
  const QString path = pages_.filePath(QStringLiteral("construction.htm"));
  const QString before = Document()->PathName();
  EXPECT_EQ(SaveAsWebPage(path), kWebPageWritten);
  QFile page(path);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray text = page.readAll();
  EXPECT_TRUE(text.startsWith("<!--This file created by The Quillory 5.06-->\r\n"));
  EXPECT_TRUE(text.contains("{4} Midpoint(3)"));
  EXPECT_TRUE(text.contains("{3} Segment(2,1)[label('")) << "the segment's name, shown in the window";
  EXPECT_TRUE(QFileInfo(pages_.filePath(QStringLiteral("wbl5.jar"))).isFile());
  EXPECT_EQ(Document()->PathName(), before);
  // Nothing but the page and its viewer: no temporary file is left over.
  EXPECT_EQ(QDir(pages_.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(WebPageSaveTest, WithoutTheViewerInstalledThePageIsWrittenAndTheNoteSaysSo) {
  BuildSketch();
  const QString path = pages_.filePath(QStringLiteral("alone.htm"));
  EXPECT_EQ(SaveAsWebPage(path), kWebPageArchiveMissing);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_FALSE(QFileInfo(pages_.filePath(QStringLiteral("wbl5.jar"))).exists());
  // An object without a web form makes it 19: skipped, and no archive.
  {
    SketchScope scope(Page());
    ButtonInit scroll;
    scroll.type = kScrollButton;
    scroll.hasPosition = true;
    ASSERT_NE(Make(kButtonRow, {Page()->firstObject}, &scroll), nullptr);
  }
  EXPECT_EQ(SaveAsWebPage(path), kWebPageSkippedArchiveMissing);
  // The archive the user placed there himself serves as well.
  QFile placed(pages_.filePath(QStringLiteral("wbl5.jar")));
  ASSERT_TRUE(placed.open(QIODevice::WriteOnly));
  placed.close();
  EXPECT_EQ(SaveAsWebPage(path), kWebPageObjectsSkipped);
}

TEST_F(WebPageSaveTest, TheMessageNamesTheObjectsThePageLeftOut) {
  InstallViewer();
  BuildSketch();
  GObj* scroll = nullptr;
  {
    SketchScope scope(Page());
    ButtonInit init;
    init.type = kScrollButton;
    init.hasPosition = true;
    scroll = Make(kButtonRow, {Page()->firstObject}, &init);
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(StoreLabelText(scroll->label, u"滚到这里"), 0);
  }
  const QString path = pages_.filePath(QStringLiteral("named.htm"));
  ASSERT_EQ(SaveAsWebPage(path), kWebPageObjectsSkipped);
  const QString names = SkippedObjectsText(Page());
  const QString type = QString::fromStdU16String(GetTypeNameField(scroll->genus, 0, 0));
  ASSERT_FALSE(type.isEmpty());
  // The left-out button, by its type and its caption, and nothing the page holds.
  EXPECT_EQ(names.toStdString(), (type + QStringLiteral(" 滚到这里")).toStdString());
}

TEST_F(WebPageSaveTest, AFolderThatCannotHoldThePageLeavesNothingBehind) {
  InstallViewer();
  BuildSketch();
  const QString path = pages_.filePath(QStringLiteral("missing/folder/page.htm"));
  EXPECT_GE(SaveAsWebPage(path), kFirstReadFailure);
  EXPECT_FALSE(QFileInfo(path).exists());
}

TEST_F(WebPageSaveTest, AFailedExportNeverReplacesThePageThatWasThere) {
  InstallViewer();
  BuildSketch();
  const QString path = pages_.filePath(QStringLiteral("kept.htm"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the page as it was");
  old.close();
  // An object that claims a plot's construction without being a plot stops the export.
  GObj* odd = Page()->lastObject;
  const int32_t constraint = odd->constraint;
  odd->constraint = kFunctionPlotRow;
  const int32_t result = SaveAsWebPage(path);
  odd->constraint = constraint;
  EXPECT_EQ(result, 101) << "the export's own failure";
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("the page as it was"));
  EXPECT_EQ(QDir(pages_.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.htm")});
}

// Save As from the main window: the note of the result is shown (16 asks
// whether to open the page, answered No here), and the document keeps its
// own name, path and save kind.
TEST_F(WebPageSaveTest, SaveAsWebPageKeepsTheDocumentsOwnNameAndKind) {
  InstallViewer();
  BuildSketch();
  struct Seen {
    QStringList texts;
    QStringList buttons;
    bool answered = false;
  };
  auto seen = std::make_shared<Seen>();
  // The question comes once the page is written: look for it until it is there.
  auto* poll = new QTimer(frame_.get());
  const auto answer = [seen, poll](const QString& choice) {
    QObject::connect(poll, &QTimer::timeout, [seen, poll, choice] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      poll->stop();
      for (const QLabel* label : box->findChildren<QLabel*>()) seen->texts << label->text();
      QAbstractButton* chosen = nullptr;
      if (auto* message = qobject_cast<QMessageBox*>(box)) chosen = message->button(QMessageBox::No);
      for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        seen->buttons << button->text();
        if (!chosen && button->text().contains(choice)) chosen = button;
      }
      seen->answered = chosen != nullptr;
      if (chosen) {
        chosen->click();
      } else {
        box->close();
      }
    });
    poll->start(20);
  };
  const QString title = Document()->Title();
  const QString path = pages_.filePath(QStringLiteral("asked.htm"));
  Document()->SetModifiedFlag(true);
  Document()->saveKind = kSaveKindWebPage;
  answer(QStringLiteral("(N)"));
  EXPECT_TRUE(frame_->DoSave(Document(), path, true));
  Settle();
  EXPECT_TRUE(seen->texts.join(u' ').contains(QStringLiteral("是否现在就在浏览器中预览结果")))
      << seen->texts.join(u'|').toStdString();
  EXPECT_TRUE(seen->answered) << seen->buttons.join(u'|').toStdString();
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(Document()->saveKind, kSaveKindCurrent);
  EXPECT_TRUE(Document()->PathName().isEmpty());
  EXPECT_EQ(Document()->Title(), title);
  EXPECT_TRUE(Document()->IsModified()) << "a web page is no save of the document";
}

TEST(SupportFiles, TheCopyReportsAMissingSourceAndAMissingFolderApart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("source.bin"));
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("viewer");
  file.close();
  const std::u16string folder = dir.path().toStdU16String();
  struct Case {
    std::u16string folder;
    std::u16string file;
    int32_t expected;
  };
  const Case cases[] = {
      {folder, source.toStdU16String(), 0},
      {folder, dir.filePath(QStringLiteral("absent")).toStdU16String(), kSupportSourceMissing},
      {folder + u"/no such folder", source.toStdU16String(), kSupportCopyFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyFileIntoFolder(c.folder, c.file, u"copy.bin"), c.expected);
  }
  QFile copy(dir.filePath(QStringLiteral("copy.bin")));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("viewer"));
  // Without the program's own folder there is no support path at all.
  const std::u16string saved = ProgramFolder();
  SetProgramFolder({});
  EXPECT_FALSE(GetSupportFilePath(u"wbl5.jar").has_value());
  SetProgramFolder(saved);
}

// The page in Debian's headless Chromium, driven by the script beside the
// browser tests (its packages installed there with npm ci).
TEST_F(WebPageSaveTest, TheSavedPageIsLiveInABrowser) {
  const QString script = QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/check_web_page.mjs");
  const QString modules = QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/node_modules/puppeteer-core");
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/bin/chromium"))) << "chromium is needed (scripts/ensure_deps.sh)";
  ASSERT_TRUE(QFileInfo(modules).isDir()) << "run npm ci in tests/browser";
  InstallViewer();
  BuildSketch();
  const QString path = pages_.filePath(QStringLiteral("live.htm"));
  ASSERT_EQ(SaveAsWebPage(path), kWebPageWritten);
  QProcess check;
  check.start(node, {script, path, QString(), WriteExpectedPoints()});
  ASSERT_TRUE(check.waitForFinished(60000));
  const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the midpoint moves half as far\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"a hide button hides its targets\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"every point where the sketch has it\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"every measurement as the sketch has it\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"every point's name where the window has it\",\"ok\":true")) << output.toStdString();
}

// A hand-written page of the browser folder copied into the folder with the
// viewer beside it, under the name pages load it by: the copy's path, or an
// empty one when a copy failed.
QString PageBesideTheViewer(const QTemporaryDir& dir, const QString& name) {
  const QString page = dir.filePath(name);
  const bool copied = QFile::copy(QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/") + name, page) &&
                      QFile::copy(QStringLiteral(VGP_TESTS_SOURCE_DIR "/../resources/support_files/weblet_viewer.js"),
                                  dir.filePath(QStringLiteral("wbl5.jar")));
  return copied ? page : QString();
}

// A page written by hand with a line of every keyword the export can write:
// the viewer must build each one.
TEST(WebPageViewer, BuildsALineOfEveryKeywordTheExportWrites) {
  const QString hand = QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/every_keyword.htm");
  QFile file(hand);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  for (const WebExportRow& row : kWebExportRows) {
    const QByteArray line =
        QByteArray("} ") + QByteArray(row.keyword.data(), static_cast<qsizetype>(row.keyword.size())) + "(";
    EXPECT_TRUE(text.contains(line)) << "the hand-written page lacks " << row.keyword;
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString page = PageBesideTheViewer(dir, QStringLiteral("every_keyword.htm"));
  ASSERT_FALSE(page.isEmpty());
  QProcess check;
  check.start(QStandardPaths::findExecutable(QStringLiteral("node")),
              {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/check_web_page.mjs"), page});
  ASSERT_TRUE(check.waitForFinished(60000));
  const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("\"every line was built\",\"ok\":true")) << output.toStdString();
}

// A page with lines the viewer cannot build: it still shows the sketch in
// place of the fallback text, and lists those lines with the reason for
// each in the program's language; no line's text becomes markup, and a
// caption's second row that looks like a line stays in its caption.
TEST(WebPageViewer, LinesItCannotBuildAreListedInChineseAsText) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString page = PageBesideTheViewer(dir, QStringLiteral("unbuildable_lines.htm"));
  ASSERT_FALSE(page.isEmpty());
  QProcess check;
  check.start(node, {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/check_failure_line.mjs"), page});
  ASSERT_TRUE(check.waitForFinished(60000));
  ASSERT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
  const QJsonObject report = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
  ASSERT_FALSE(report.isEmpty());
  EXPECT_EQ(report.value(QStringLiteral("built")).toArray(), QJsonArray({1, 2, 3, 9, 11}));
  EXPECT_EQ(report.value(QStringLiteral("listText")).toString(),
            QStringLiteral("此查看器无法构造的行："
                           "{4} Spiral(1,2)[red];（未知的构造）；"
                           "{5} Midpoint(9);（引用的对象不存在）；"
                           "{6} Perpendicular(1,2);（所依赖的对象不合适）；"
                           "{7} Calculate(20,40,'x = ','A0 @nope ')(1);（表达式无法识别）；"
                           "{8} Segment(2,1（无法读取）；"
                           "{10} Unknown('<img src=x onerror=alert(2)>');（未知的构造）"));
  EXPECT_TRUE(report.value(QStringLiteral("listShown")).toBool());
  EXPECT_FALSE(report.value(QStringLiteral("fallbackVisible")).toBool());
  EXPECT_EQ(report.value(QStringLiteral("texts")).toArray(),
            QJsonArray({QStringLiteral("</script><img src=x onerror=alert(1)>"),
                        QStringLiteral("two rows\n{12} Point(5,5)[red]:")}));
  EXPECT_EQ(report.value(QStringLiteral("images")).toInt(-1), 0);
  EXPECT_TRUE(report.value(QStringLiteral("alerts")).toArray().isEmpty());
  EXPECT_TRUE(report.value(QStringLiteral("errors")).toArray().isEmpty());
}

// A drag in a page of 30,000 objects (free points in pairs, their segments
// and midpoints): what the viewer leaves after the drag equals a whole
// recompute and redraw, object by object and pixel by pixel. The script also
// times a whole step and a drag step; the times are printed, not held to.
TEST(WebPageViewer, ADragInALargePageLeavesWhatAWholeRecomputeAndRedrawWould) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  ASSERT_TRUE(QFileInfo(QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/node_modules/puppeteer-core")).isDir())
      << "run npm ci in tests/browser";
  QProcess check;
  check.start(node, {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/time_drag.mjs"), QStringLiteral("--objects"),
                     QStringLiteral("30000")});
  ASSERT_TRUE(check.waitForFinished(180000));
  const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the dragged state equals a whole recompute\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the drawn page equals a whole redraw\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the drag recomputed exactly what depends on the point\",\"ok\":true"))
      << output.toStdString();
  EXPECT_TRUE(output.contains("\"moved\":3,")) << output.toStdString();
  RecordProperty("viewer_drag", output.trimmed().toStdString());
  std::printf("%s\n", output.trimmed().constData());
}

// A drag of the first point of a chain of 3,000 midpoints, on which every
// other object depends: the viewer recomputes every one of them, exactly
// what depends on the point, and leaves what a whole recompute and redraw
// would. The spread page above shows the other side: three of 30,000.
TEST(WebPageViewer, ADragOfAChainWhereEverythingMovesRecomputesEverythingThatDepends) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  QProcess check;
  check.start(node, {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/time_drag.mjs"), QStringLiteral("--objects"),
                     QStringLiteral("3000"), QStringLiteral("chain")});
  ASSERT_TRUE(check.waitForFinished(120000));
  const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the drag recomputed exactly what depends on the point\",\"ok\":true"))
      << output.toStdString();
  EXPECT_TRUE(output.contains("\"the drawn page equals a whole redraw\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"moved\":2999")) << output.toStdString();
}

// A drag that raises the tip of a thick plot with a sharp turn: the page
// after it equals a whole redraw, also where the tip's mitred corner was.
TEST(WebPageViewer, ADragOfASharpTurnLeavesWhatAWholeRedrawWould) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node is needed (scripts/ensure_deps.sh)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString page = PageBesideTheViewer(dir, QStringLiteral("sharp_turn.htm"));
  ASSERT_FALSE(page.isEmpty());
  QProcess check;
  check.start(node, {QStringLiteral(VGP_TESTS_SOURCE_DIR "/browser/time_drag.mjs"), page});
  ASSERT_TRUE(check.waitForFinished(60000));
  const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
  EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("\"the drawn page equals a whole redraw\",\"ok\":true")) << output.toStdString();
  EXPECT_TRUE(output.contains("\"moved\":4")) << output.toStdString();
}

}  // namespace
}  // namespace vgp::testing
