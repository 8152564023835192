// The Properties command's sheet closed with Cancel or Escape, nothing
// changed, leaves the document as it was for every kind of object: no name
// given or taken from the automatic sequences, no undo step, and the next
// sheet on the object names it as the first one did.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "app/shell_fixture.h"
#include "dialogs/properties/prop_dlg.h"

namespace vgp::testing {
namespace {

constexpr int32_t kPropertiesRow = 81;
constexpr int32_t kLengthRow = 34;

// What a cancelled sheet must leave alone: every object's name and its level,
// the automatic sequences, and the undo history.
struct DocumentNames {
  std::vector<std::pair<std::u16string, int32_t>> labels;
  std::vector<std::pair<int32_t, int32_t>> sequences;
  UndoRecord* undoHead = nullptr;
  std::u16string undoItem;
  bool operator==(const DocumentNames&) const = default;
};

class ObjectPropertiesCancelTest : public ShellTest {
 protected:
  DocumentNames Names() const {
    SketchScope scope(Page());
    DocumentNames names;
    for (GObj* o : Objects()) names.labels.emplace_back(std::u16string(LabelTextOf(o)), o->label.level);
    for (const AutoLabelSequence& s : Page()->labelSequences) names.sequences.emplace_back(s.letterIndex, s.subscript);
    names.undoHead = Page()->undoHead;
    names.undoItem = DescribeUndoCommand(kUndoCommand);
    return names;
  }

  static CPropDlg* ShownSheet() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* sheet = qobject_cast<CPropDlg*>(top); sheet && sheet->isVisible()) return sheet;
    return nullptr;
  }

  // Runs the command on the object alone through its menu row; `close` acts
  // on the sheet once it shows. Answers the sheet's title.
  QString RunAndClose(GObj* object, const std::function<void(CPropDlg&)>& close) {
    {
      SketchScope scope(Page());
      Selection_Clear();
      Selection_Add(object);
    }
    Settle();
    QString title;
    bool closed = false;
    std::function<void()> poll = [&] {
      CPropDlg* sheet = ShownSheet();
      if (!sheet) {
        QTimer::singleShot(10, poll);
        return;
      }
      sheet->activateWindow();
      QApplication::setActiveWindow(sheet);
      title = sheet->windowTitle();
      close(*sheet);
      closed = !sheet->isVisible();
      if (!closed) sheet->reject();
    };
    QTimer::singleShot(0, poll);
    Row(kPropertiesRow);
    EXPECT_TRUE(closed) << "the sheet stayed open";
    return title;
  }

  static void ClickCancel(CPropDlg& sheet) {
    QPushButton* cancel = sheet.Button(CVGPPropSheet::kCancelId);
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
  }
  static void PressEscape(CPropDlg& sheet) {
    QWidget* focus = sheet.focusWidget();
    QTest::keyClick(focus ? focus : &sheet, Qt::Key_Escape);
  }
};

TEST_F(ObjectPropertiesCancelTest, ACancelledSheetNamesNothingAndRecordsNothingForEveryKind) {
  // A point, a segment with its points, a circle, and the segment's length.
  Use(kPointTool);
  Click({120, 400});
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 120});
  Use(kCompassTool);
  Click({450, 300});
  Click({520, 300});
  Use(kMoveArrowTool);
  SelectAt({200, 110});
  Row(kLengthRow);
  Use(kMoveArrowTool);
  Settle();
  const std::vector<GObj*> objects = Objects();
  std::vector<int32_t> kinds;
  for (GObj* o : objects) kinds.push_back(o->kind);
  for (int32_t kind : {kPointKind, kStraightKind, kCircleKind, kMeasurementKind})
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << "kind " << kind;

  struct Closing {
    const char* name;
    void (*close)(CPropDlg&);
  };
  for (const Closing& closing : {Closing{"cancel", &ClickCancel}, Closing{"escape", &PressEscape}}) {
    for (GObj* object : objects) {
      SCOPED_TRACE(::testing::Message() << closing.name << ", kind " << static_cast<int>(object->kind));
      const DocumentNames before = Names();
      const QString first = RunAndClose(object, closing.close);
      EXPECT_FALSE(first.isEmpty());
      EXPECT_TRUE(Names() == before) << "the sheet changed a name, a sequence or the undo history";
      // The next sheet finds the object as the first one did.
      const QString again = RunAndClose(object, closing.close);
      EXPECT_EQ(again.toStdString(), first.toStdString());
      EXPECT_TRUE(Names() == before);
    }
  }
}

}  // namespace
}  // namespace vgp::testing
