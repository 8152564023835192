// Saving in the older format tells the user what the file cannot keep: a
// line width or point size that the format reads back otherwise is such a
// loss, told with the same note as an object it could only fold.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSelectAllRow = 48;
constexpr int32_t kMediumLineRow = 92;
constexpr int32_t kThickLineRow = 93;
constexpr int32_t kSmallPointRow = 95;
constexpr int32_t kLargePointRow = 97;

class OlderFormatNoteTest : public ShellTest {
 protected:
  // The texts of every message shown while the save runs; each is closed.
  QStringList SaveOlderNoting(const QString& path) {
    auto shown = std::make_shared<QStringList>();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [shown] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      QString text;
      for (const QLabel* label : box->findChildren<QLabel*>()) text += label->text();
      *shown << text;
      box->close();
    });
    poll.start(20);
    Document()->saveKind = kSaveKindOlder;
    EXPECT_TRUE(frame_->DoSave(Document(), path, false));
    Settle();
    return *shown;
  }

  QTemporaryDir dir_;
};

TEST_F(OlderFormatNoteTest, AWidthOrSizeTheOlderFormatCannotKeepIsTold) {
  ASSERT_TRUE(dir_.isValid());
  const QString note = QString::fromStdU16String(Error_MessageText(kResultValueChanged));
  ASSERT_FALSE(note.isEmpty());
  const struct {
    const char* what;
    std::vector<int32_t> rows;  // applied to everything, in order
    bool told;
  } cases[] = {
      {"medium lines and small points", {kMediumLineRow, kSmallPointRow}, false},
      {"a thick line", {kThickLineRow, kSmallPointRow}, true},
      {"large points", {kMediumLineRow, kLargePointRow}, true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A segment with its two points, drawn as a user draws it.
    ASSERT_NE(frame_->OnFileNew(), nullptr);
    child_ = qobject_cast<CChildFrame*>(frame_->Workspace()->activeSubWindow()->widget());
    ASSERT_NE(child_, nullptr);
    view_ = child_->View();
    Settle();
    Use(kSegmentTool);
    Click({100, 100});
    Click({300, 150});
    Use(kMoveArrowTool);
    ASSERT_EQ(Objects().size(), 3u);
    Row(kSelectAllRow);
    for (const int32_t row : c.rows) Row(row);
    const QStringList shown = SaveOlderNoting(dir_.filePath(QStringLiteral("older%1.vgp").arg(++round)));
    const bool told = !shown.isEmpty() && shown.join(u'\n').contains(note);
    EXPECT_EQ(told, c.told) << shown.join(u'|').toStdString();
    // The note leaves the document modified: only it still holds everything.
    EXPECT_EQ(Document()->IsModified(), c.told);
  }
}

}  // namespace
}  // namespace vgp::testing
