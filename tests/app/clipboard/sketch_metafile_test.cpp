// A sketch saved as a picture: an enhanced metafile of its shown objects,
// each object's drawing between its comment records, the frame in 0.01 mm,
// written through the save of kind 4 without touching the document's own
// file, name or modified mark; emf2svg-conv reads the file.

#include "app/clipboard/sketch_metafile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/drawing/gdi_comment_record.h"
#include "support/emf_record_walk.h"

namespace vgp::testing {
namespace {

// Renders the sketch to metafile bytes, directly or through SaveDocumentFile, then reads the
// records back with WalkEmf and holds them against the page's objects. The fixture adds a small
// sketch to draw and helpers for raw bytes. Tests that save switch the document's saveKind first
// and put it back before looking at the file.
class SketchMetafileTest : public ShellTest {
 protected:
  void TwoPointsAndASegment() {
    Use(kSegmentTool);
    Click({200, 200});
    Click({400, 260});
    Use(kMoveArrowTool);
    ASSERT_EQ(Objects(kPointKind).size(), 2u);
  }
  // A file that can't be opened gives the same empty vector as an empty file.
  static std::vector<uint8_t> FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
  }
  // Reads four bytes, lowest first: FE FF FF FF gives -2. The top byte is made unsigned before the
  // shift so that 0x80 and above stay clear of int's sign bit. The caller makes sure that at + 3
  // is inside the vector.
  static int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
  }
};

TEST_F(SketchMetafileTest, EachObjectIsDrawnBetweenItsCommentRecords) {
  TwoPointsAndASegment();
  const Rect16 area = SketchPictureArea(Page());
  ASSERT_FALSE(RectIsEmpty(area));
  const std::vector<uint8_t> bytes = RenderSketchToMetafile(Page(), area, 96);
  const EmfWalk walk = WalkEmf(bytes);
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_EQ(walk.description, u"Quillory");
  // An inch is 2540 hundredths of a millimetre, so 192 pixels at 96 per inch make 5080. The
  // frame's right edge is inclusive, hence 5079 there and the + 1 here.
  EXPECT_EQ(walk.frame[2] + 1, static_cast<int32_t>(std::lround((area.right - area.left) * 2540.0 / 96)));

  // Begin and end records alternate, one pair per shown object, each begin
  // with the bounds of an object inside the area.
  ASSERT_EQ(walk.comments.size(), 2 * Objects().size());
  // Positions among all records, so that commentAt[i] is where walk.comments[i] stands.
  std::vector<size_t> commentAt;
  for (size_t i = 0; i < walk.records.size(); ++i) {
    if (walk.records[i].type == kEmrComment) commentAt.push_back(i);
  }
  for (size_t i = 0; i < walk.comments.size(); i += 2) {
    const std::vector<uint8_t>& begin = walk.comments[i];
    const std::vector<uint8_t>& end = walk.comments[i + 1];
    // Both sizes are asserted before I32 indexes into the records, as it checks no bounds itself.
    ASSERT_EQ(begin.size(), kGdiCommentBeginSize);
    ASSERT_EQ(end.size(), kGdiCommentEndSize);
    EXPECT_EQ(I32(begin, 4), 2);
    EXPECT_EQ(I32(end, 4), 3);
    const Rect16 bounds{static_cast<int16_t>(I32(begin, 8)), static_cast<int16_t>(I32(begin, 12)),
                        static_cast<int16_t>(I32(begin, 16)), static_cast<int16_t>(I32(begin, 20))};
    EXPECT_TRUE(RectsOverlap(bounds, area));
    // Something is drawn between the two records.
    EXPECT_GT(commentAt[i + 1] - commentAt[i], 1u);
  }
  // One shape at least for the segment and each of its two end points, whichever of the three
  // record types draws it.
  EXPECT_GE(walk.Count(kEmrPolyline16) + walk.Count(kEmrPolygon16) + walk.Count(kEmrPolyPolygon16), 3u);
}

// Three ways to have nothing: an empty area of a real page, a real area without a page, and a page
// without objects.
TEST_F(SketchMetafileTest, NothingToDrawGivesNoMetafile) {
  EXPECT_TRUE(RenderSketchToMetafile(Page(), kEmptyRect16, 96).empty());
  EXPECT_TRUE(RenderSketchToMetafile(nullptr, Rect16{0, 0, 10, 10}, 96).empty());
  EXPECT_TRUE(RectIsEmpty(SketchPictureArea(Page()))) << "a new sketch shows nothing";
}

TEST_F(SketchMetafileTest, SavingAsAPictureWritesTheMetafileAndLeavesTheDocumentAlone) {
  TwoPointsAndASegment();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("sketch.emf"));
  const QString nameBefore = Document()->PathName();
  const bool modifiedBefore = Document()->IsModified();
  Document()->saveKind = kSaveKindPicture;
  EXPECT_EQ(SaveDocumentFile(*Document(), path), 0);
  // Put back before the first ASSERT, which would leave the test at once.
  Document()->saveKind = kSaveKindCurrent;
  const EmfWalk walk = WalkEmf(FileBytes(path));
  ASSERT_TRUE(walk.ok) << walk.error;
  EXPECT_EQ(walk.comments.size(), 2 * Objects().size());
  EXPECT_EQ(Document()->PathName(), nameBefore);
  EXPECT_EQ(Document()->IsModified(), modifiedBefore);

  const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
  // The skip comes after the checks on the metafile itself, so these still run where the converter
  // is absent.
  if (converter.isEmpty()) GTEST_SKIP() << "emf2svg-conv is not installed";
  const QString svg = dir.filePath(QStringLiteral("sketch.svg"));
  QProcess process;
  process.start(converter, {QStringLiteral("-i"), path, QStringLiteral("-o"), svg});
  ASSERT_TRUE(process.waitForFinished(20000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_GT(QFileInfo(svg).size(), 200);
}

TEST_F(SketchMetafileTest, AnEmptySketchSavesNothingAndTheOldFileStays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("old.emf"));
  // Known bytes at the target path show up a save that truncates the file before finding nothing
  // to draw.
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("keep");
  old.close();
  Document()->saveKind = kSaveKindPicture;
  EXPECT_EQ(SaveDocumentFile(*Document(), path), kResultAccessDenied);
  Document()->saveKind = kSaveKindCurrent;
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
}

}  // namespace
}  // namespace vgp::testing
