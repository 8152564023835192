#pragma once
// The commands the main window carries out itself, by id: what kind of
// command each id is, and the data of the math bar's commands (the template
// or symbol each inserts, the accent each toggles, the symbols of the
// other-symbols pop-up).

#include <array>
#include <cstdint>

namespace vgp {

enum class FrameCommand {
  kNone,
  kPreferences,      // 32858; the advanced sheet with Shift
  kColour,           // 32859..32874: custom colour n to the text or selection
  kAccent,           // 32800..32803: overline accents
  kMathInsert,       // 32804..32815: templates and symbols
  kSymbolPopup,      // 32819
  kMathBar,          // 33910: show or hide the math-notation bar
  kMotion,           // 1189..1197: the motion controller's buttons
  kHelpReference,    // 57667, 57670, 57671: the reference's front page
  kContextHelp,      // 57669
  kHelpLink,         // 45056..45119: the Help menu's links
  kTextStyle,        // 32881..32893
  kTextStyleDialog,  // 32894
  kFont,             // 32900..33900: fonts of the font list
  kStopAllMotions,   // 32847: in every open document
  kExportWebPage,    // 33902
  kSendMail,         // 57612
  kSelectTool,       // 34008..34024: a toolbox button's tool
  kDeleteKey,        // 57632 Delete, 33911 Backspace: the text edit's key or the selection's deletion
  kPrintSetup,       // 57606: page setup of the shared printer
  kPrint,            // 57607: the active sketch
  kPrintPreview,     // 57609
  kAbout,            // 57664: the About window over the main window
};

FrameCommand FrameCommandOf(uint32_t command);

inline constexpr uint32_t kPreferencesCommand = 32858;
inline constexpr uint32_t kFirstAccentCommand = 32800;
inline constexpr uint32_t kFirstMathInsertCommand = 32804;
inline constexpr uint32_t kSymbolPopupCommand = 32819;
inline constexpr uint32_t kMathBarCommand = 33910;
inline constexpr uint32_t kFirstHelpLinkCommand = 45056;
inline constexpr uint32_t kDeleteKeyCommand = 57632;
inline constexpr uint32_t kBackspaceKeyCommand = 33911;

// The editor's code for a math insertion command; 0 for any other id.
int32_t MathInsertCode(uint32_t command);
// The accent (2 segment, 3 ray, 4 line, 5 arc) of an accent command; 0 for any other id.
int16_t AccentOfCommand(uint32_t command);

// The other-symbols pop-up: 32 codes, eight to a column. Codes below 256 are
// characters of the symbol font; 256 to 259 symbols the styled-text engine
// draws itself.
inline constexpr int kSymbolsPerColumn = 8;
inline constexpr std::array<int16_t, 32> kOtherSymbols = {
    258, 256, 257, 94,  126, 187, 186, 185, 179, 163, 184, 259, 177, 183, 215, 165,
    242, 229, 213, 174, 222, 92,  36,  34,  97,  98,  103, 68,  100, 101, 113, 106,
};
// Items of the pop-up carry 2000 + the code; a chosen one goes to the editor
// as the code with the symbol bit.
inline constexpr int32_t kSymbolItemBase = 2000;

}  // namespace vgp
