#pragma once
// A shell test whose sketch may be left with a text being edited: the edit is
// ended before the shell goes, and the test can ask whether one is open as the
// view asks it.

#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "app/shell_fixture.h"

namespace vgp::testing {

class TextEditShellTest : public ShellTest {
 protected:
  void TearDown() override {
    if (EditOpen()) {
      FrontSketchScope scope;
      EndTextEdit(true);
    }
    ShellTest::TearDown();
  }
  // Whether the front sketch's text is being edited, asked as the view asks it.
  static bool EditOpen() {
    FrontSketchScope scope;
    return IsContentEditOpen();
  }
};

}  // namespace vgp::testing
