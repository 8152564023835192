#pragma once
// The running shell with a custom tool made as a user makes one: a segment
// dragged with the segment tool, everything selected, and the tool named in
// the tool-name dialog.

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "app/shell_fixture.h"
#include "dialogs/names/name_dialogs.h"

namespace vgp::testing {

class SegmentToolShellTest : public ShellTest {
 protected:
  // The tool has two givens and one step; answers its script (the tool's
  // sketch), or null.
  Sketch* MakeSegmentTool(const QString& name) {
    Use(kSegmentTool);
    Drag(QPoint(100, 100), QPoint(300, 160));
    Use(kMoveArrowTool);
    {
      FrontSketchScope scope;
      Selection_Clear();
      for (GObj* o : Objects()) Selection_Add(o);
    }
    // The name is asked in the tool-name dialog; the user types it and
    // presses OK.
    QTimer::singleShot(0, [name] {
      if (auto* dialog = qobject_cast<CNameDialog*>(QApplication::activeModalWidget())) {
        dialog->NameEdit()->setText(name);
        dialog->accept();
      }
    });
    {
      FrontSketchScope scope;
      EXPECT_EQ(DefineToolFromSelection(), 0);
    }
    Settle();
    return CurrentScript();
  }
};

}  // namespace vgp::testing
