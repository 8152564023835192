#pragma once
// The running shell with a custom tool made as a user makes one: a segment
// dragged with the segment tool, everything selected, and the tool named in
// the tool-name dialog.

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "app/shell_fixture.h"
#include "dialogs/names/name_dialogs.h"

namespace vgp::testing {

class SegmentToolShellTest : public ShellTest {
 protected:
  // The tool has two givens and one step (two with the midpoint); answers its
  // script (the tool's sketch), or null.
  Sketch* MakeSegmentTool(const QString& name, bool midpoint = false) {
    Use(kSegmentTool);
    Drag(QPoint(100, 100), QPoint(300, 160));
    Use(kMoveArrowTool);
    if (midpoint) {
      FrontSketchScope scope;
      Selection_Clear();
      for (GObj* o : Objects()) {
        if (o->kind == kStraightKind) Selection_Add(o);
      }
      CommandExecuteHandlerAt(0)(static_cast<int32_t>(0xC0000000u | 10u));
    }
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
