#pragma once
// The seven preference pages. Each adds to the generic exchange only what its
// controls need: lists filled from the program's texts, the drawn colour
// buttons, the text styles, the code-page list, the acceleration probe and
// the reset of all preferences.

#include <functional>

#include "dialogs/preferences/pref_page.h"

class QComboBox;

namespace vgp {

class PrefValueMirror;

class PrefUnitPage : public PrefPage {
 public:
  PrefUnitPage(DialogValue* values, PreferencesRunState* run);

 protected:
  void PrepareLoad() override;
};

class PrefColorPage : public PrefPage {
 public:
  PrefColorPage(DialogValue* values, PreferencesRunState* run);
  static constexpr int kFirstColorButton = 1008;
  static constexpr int kLastColorButton = 1015;
  static constexpr int kFirstColorSlot = 4;
  static constexpr int kInteriorButton = 1011;
  static constexpr int kInteriorLabel = 1716;
  static constexpr int kRandomInteriorBox = 1262;

 protected:
  void OnCommand(int id) override;
  void AfterLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class PrefTextPage : public PrefPage {
 public:
  PrefTextPage(DialogValue* values, PreferencesRunState* run);
  static constexpr int kStylesButton = 1714;
  static constexpr int kStylesSlot = 7;
  int NeedsLargerSheet() const override { return kScopeNewSketchesBox; }

 protected:
  void OnCommand(int id) override;
};

class PrefStylusPage : public PrefPage {
 public:
  PrefStylusPage(DialogValue* values, PreferencesRunState* run);
  static constexpr int kOpacityEdit = 1252;
  static constexpr int kOpacitySlot = 3;

 protected:
  void PrepareLoad() override;
  void AfterLoad() override;
};

class PrefExportPage : public PrefPage {
 public:
  PrefExportPage(DialogValue* values, PreferencesRunState* run);

 protected:
  void PrepareLoad() override;
};

class PrefSamplePage : public PrefPage {
 public:
  PrefSamplePage(DialogValue* values, PreferencesRunState* run);
  static constexpr int kMaximumSamplesEdit = 1258;
};

class PrefSystemPage : public PrefPage {
 public:
  PrefSystemPage(DialogValue* values, PreferencesRunState* run, PrefValueMirror* mirror);
  static constexpr int kCodePageList = 1433;
  static constexpr int kUseCodePageBox = 1434;
  static constexpr int kAccelerationList = 1700;
  static constexpr int kResetButton = 1260;
  static constexpr int kColorMenuButton = 1262;
  static constexpr int kCodePageSlot = 5;
  static constexpr int kUseCodePageSlot = 6;
  static constexpr int kAccelerationSlot = 7;
  static constexpr int kColorListSlot = 4;

  bool ValidateControls(ExchangeContext& context) override;

 protected:
  void PrepareLoad() override;
  void OnCommand(int id) override;

 private:
  void AccelerationChosen(int index);
  PrefValueMirror* mirror_ = nullptr;
  int acceleration_ = 0;  // the entry shown before the current choice
};

// Whether an OpenGL context can be made on this machine. Tests put a probe
// of their own in place (null: the real one); answers the previous probe.
using OpenGLProbe = bool (*)();
OpenGLProbe SetOpenGLProbe(OpenGLProbe probe);
bool OpenGLAvailable();

}  // namespace vgp
