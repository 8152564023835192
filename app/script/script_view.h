#pragma once
// The script view: a floating dock of the main window that shows the current
// custom tool's script as the core describes it: the tool's comment, its
// lines (headings, givens, steps, rules) in a list whose text size the "+"
// and "-" buttons change, and either the prompt of what to click or select
// next or the buttons that play the tool step by step. Its controls come from
// dialog template 259 and follow the dock's size by the view's layout table;
// the band between comment and list is a splitter. Hiding the view ends a
// stepwise playback. The core reaches it through script_view_link.h.

#include <QDockWidget>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script/script_line_drawing.h"
#include "app/script/script_view_layout.h"
#include "dialogs/framework/control_layout.h"

class QLabel;
class QMainWindow;
class QPainter;
class QPlainTextEdit;
class QPushButton;

namespace vgp {

class ScriptPrint;

struct Sketch;
class CScriptStepListBox;
class ScriptBar;

// Controls of template 259.
enum ScriptViewControl : int {
  kStepListControl = 1293,
  kCommentControl = 1253,
  kSmallerControl = 1431,
  kLargerControl = 1430,
  kApplyLabelControl = 1355,
  kNextStepControl = 1346,
  kAllStepsControl = 1356,
  kPromptControl = 1354,
  kHelpTextControl = 1361,
};

inline constexpr uint16_t kScriptViewTemplate = 259;

class CScriptView final : public QDockWidget {
  Q_OBJECT
 public:
  explicit CScriptView(QWidget* parent = nullptr);
  ~CScriptView() override;

  // Builds the bar from template 259 in the frame, floating and hidden; false
  // (and nothing more done) when the template cannot be built.
  bool CreateBar(QMainWindow* frame);
  bool InitControls();

  // count lines (0: none, the help text shows) with the comment.
  void ShowScript(int32_t count, const std::u16string& comment);
  void FillStepList(int32_t count);
  void RemeasureStepLines();
  void ApplyStepLineHeights();
  void UpdateStepControls();
  void ScrollStepIntoView(int32_t line);

  void OnNextStep();
  void OnAllSteps();
  // One step larger (+1) or smaller (-1), within 8..257.
  void ChangeTextSize(int step);
  // What timer 2 does on a tick while the view shows: the givens are matched
  // again when the front sketch's selection changed, and a held "+" or "-"
  // changes the size once more.
  void OnRepeatTick();
  // Matches the givens against the front sketch's selection when the front
  // sketch or its selection changed since the last match.
  void FollowFrontSketch();

  int32_t LineCount() const { return lineCount_; }
  const std::vector<ScriptLineSize>& LineSizes() const { return lineSizes_; }
  int32_t MarkedLine() const { return markedLine_; }
  // Marks a line (from 1; 0 none) bold and repaints the list at once.
  void SetMarkedLine(int32_t line);
  CScriptStepListBox* StepList() const { return list_; }
  QWidget* Control(int id) const;
  QWidget* Bar() const;
  std::u16string CommentText() const;
  QTimer& RepeatTimer() { return repeat_; }
  const ScriptViewSizes& Sizes() const { return sizes_; }
  QSize LayoutBase() const { return layoutBase_; }

  // Printing the script: offered once the hidden print view exists. The
  // print command hands it the lines, the comment and the caption.
  bool PrintAvailable() const { return printer_ != nullptr; }
  void PrintScript();
  // The comment as printed: none while the field shows only its invitation.
  QString PrintedComment() const;
  ScriptPrint* Printer() const { return printer_; }

  // Paints line `row` (from 0) of the list into the rectangle.
  void PaintLine(QPainter& painter, const QRect& rect, int row) const;

  // The size answered for a layout request; every answer lays the controls
  // out for it.
  QSize CalcDynamicLayout(int length, uint32_t mode);

 protected:
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class ScriptBar;
  void StopPlayback();
  void OnCommentChanged();
  void BarResized(QSize size);

  ScriptBar* bar_ = nullptr;
  QMap<int, QWidget*> controls_;
  CScriptStepListBox* list_ = nullptr;
  QPlainTextEdit* comment_ = nullptr;
  std::vector<ControlLayoutEntry> layout_;
  QSize layoutBase_;
  ScriptViewSizes sizes_;
  std::vector<ScriptLineSize> lineSizes_;
  int32_t lineCount_ = 0;
  int32_t markedLine_ = 0;
  const Sketch* matchedSketch_ = nullptr;
  int32_t matchedCounter_ = -1;
  QTimer repeat_;
  bool settingComment_ = false;
  bool created_ = false;
  ScriptPrint* printer_ = nullptr;
};

// The one live view, null before its bar is created and after it is gone.
CScriptView* ScriptViewInstance();

}  // namespace vgp
