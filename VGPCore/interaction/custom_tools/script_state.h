#pragma once
// The script model: which tool is shown as a script, how its lines are
// counted, where matching or playback stands. One record for the program;
// the script view of the shell draws from it.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"

namespace vgp {

struct CoreDocument;
struct Sketch;

enum ScriptPlaybackState : int32_t {
  kScriptCollecting = 0,  // the construction-tool machine collects a given
  kScriptPlaying = 1,
  kScriptMatching = 2,  // the front sketch's selection is matched against the givens
};

inline constexpr int32_t kScriptTextSizeMin = 8;
inline constexpr int32_t kScriptTextSizeMax = 257;

struct ScriptState {
  Sketch* script = nullptr;
  CoreDocument* owner = nullptr;  // none for a tool of the tool folder
  int32_t headerLines = 0;
  int32_t lineCount = 0;
  int32_t widestLine = 0;  // 0: to be measured
  int32_t textSize = 12;
  int32_t state = kScriptMatching;
  int32_t currentGiven = -1;
  bool mayConstruct = false;
  bool toolFolderReported = false;
  std::u16string title;    // the script view's title
  std::u16string comment;  // what the comment field shows
  // Playback.
  ToolApplication play;
  int32_t playPosition = 0;
  Sketch* target = nullptr;
  GObj* highlighted = nullptr;
  // The object of the target sketch that a pressed line of the step list
  // highlights; its flag goes when playback stops.
  GObj* lineHighlight = nullptr;
  bool warned = false;
  // The selection a tool left behind, the objects it was made from or those
  // it made: the sketch and its selection counter then. While it stands it
  // answers no given, so it is not matched.
  Sketch* leftSketch = nullptr;
  int32_t leftCounter = 0;
};

ScriptState& Script();

}  // namespace vgp
