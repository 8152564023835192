#pragma once
// The mapping model of the Iterate command: which image each pre-image maps
// to in each map, the live preview built from it, the dialog's options and
// the commands the dialog sends (0 to 17).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct MfsNode;

// String list 17: the table's texts, prompts and captions.
inline constexpr int kIterateTextList = 17;
inline constexpr int32_t kPromptPoints = 62;
inline constexpr int32_t kPromptValues = 63;
inline constexpr int32_t kPromptBoth = 64;
inline constexpr int32_t kCaptionDepth = 65;
inline constexpr int32_t kHintImagePoint = 66;
inline constexpr int32_t kHintImageValue = 67;
inline constexpr int32_t kCaptionLowered = 68;
inline constexpr int32_t kCaptionNoNewImage = 69;
inline constexpr int32_t kCaptionDepthFromValue = 70;

// The most rows the table shows: pre-images, arrows, four maps and a summary.
inline constexpr int32_t kIterateMostRows = 7;

struct IterateCell {
  int32_t valid = 0;
  int32_t width = 0;
  int32_t ascent = 0;
  int32_t height = 0;
  int32_t mode = 0;            // 0 normal size, 1 reduced, 2 reduced and cut
  MfsNode* caption = nullptr;  // owned
};

struct IterateModel {
  std::vector<GObj*> preImages;
  std::vector<std::vector<GObj*>> maps;  // null: not assigned yet
  uint16_t n = 0;
  uint16_t m = 0;
  int32_t promptKind = kPromptPoints;
  GObj* depthValue = nullptr;
  uint16_t currentPreImage = 0;
  uint16_t currentMap = 1;  // 1 .. m
  bool pickActive = false;
  bool layoutDirty = true;
  bool captionChanged = false;
  std::u16string caption;
  GObj* preview = nullptr;
  bool anyNonPointImage = false;
  bool anyPointImage = false;
  bool anyTableValue = false;
  bool imagesOnPaths = false;
  uint32_t seed = 0;
  // The table's layout.
  int16_t fontStyle = 0;
  int16_t normalSize = 0;
  int16_t reducedSize = 0;
  int32_t tableWidth = 0;
  int32_t tableHeight = 0;
  int32_t rowsShown = 3;
  // Row r (1 .. rows), column c (1 .. n + 1) at (r - 1) x (n + 1) + c - 1.
  std::vector<IterateCell> cells;
};

enum IterateOptionIndex : int32_t {
  kOptionIterate = 0,
  kOptionNonPointOnly = 1,
  kOptionGenerateTable = 2,
  kOptionRandom = 3,
  kOptionAddMap = 4,
  kOptionRemoveMap = 5,
  kIterateOptionCount = 6,
};
inline constexpr int32_t kOptionUnavailable = 2;
inline constexpr int32_t kOptionAvailable = 3;

struct IterateOption {
  int32_t state = kOptionUnavailable;
  int32_t value = 0;
  bool Available() const { return state == kOptionAvailable; }
};

struct IterateDialogState {
  IterateModel model;
  std::array<IterateOption, kIterateOptionCount> options{};
  int32_t finalOnly = 0;
  int32_t depth = 3;
  bool depthAvailable = true;  // hidden when a value gives the depth
  int32_t depthMaximum = 0;
  int32_t depthMinimum = 1;
  bool suppressRebuild = false;
};

// Dialog commands.
enum IterateCommand : int32_t {
  kIterateAddMap = 0,
  kIterateRemoveMap = 1,
  kIterateAllImages = 2,
  kIterateNonPointImages = 3,
  kIterateToggleTable = 4,
  kIterateRelativePositions = 5,
  kIterateRandomPositions = 6,
  kIterateDeeper = 7,
  kIterateShallower = 8,
  kIterateFullDisplay = 9,
  kIterateFinalDisplay = 10,
  kIteratePreviousPreImage = 11,
  kIterateNextPreImage = 12,
  kIterateNextMap = 13,
  kIteratePreviousMap = 14,
  kIterateAdvance = 15,
  kIterateRetreat = 16,
  kIterateClearCell = 17,
};

// Errors of the set-up.
inline constexpr int32_t kIterateErrorPoints = 145;
inline constexpr int32_t kIterateErrorValues = 146;
inline constexpr int32_t kIterateErrorBoth = 147;
inline constexpr int32_t kIterateErrorConflict = 148;

// Takes the pre-images from the selection (deselecting what cannot be one),
// sets up one map of unassigned images and the prompt. 0, or the error
// shown (145 to 147) when nothing depends on the pre-images.
int32_t IterateModel_Init(IterateModel& model);
// The dialog state around a fresh model: depth 3 within [1, maximum], the
// table choice remembered from the last use, the other options off.
void IterateDialog_InitState(IterateDialogState& state);
// Frees the captions and, unless kept, destroys the preview.
void IterateModel_Release(IterateModel& model);

// Fills every unassigned image with its pre-image.
void IterateModel_FillIdentity(IterateModel& model);
// Builds the preview (or, with preview false, the final iteration with its
// undo step); answers the rule.
GObj* IterateModel_Build(IterateDialogState& state, bool preview);
// Sets the options' availability from the model and the last preview.
void IterateDialog_SyncOptions(IterateDialogState& state);
// After an add (0) or remove (1) of a map: the maps, the rows and the preview.
void IterateDialog_UpdateState(IterateDialogState& state, int32_t change);
// Applies a dialog command; the current pre-image becomes the only selected object.
void IterateDialog_HandleCommand(IterateDialogState& state, int32_t command);
// A picked object becomes the image of the current pre-image in the current map.
void IterateDialog_AssignImage(IterateDialogState& state, GObj* image);

// The caption of string list 17's item, "^A" standing for the number.
std::u16string IterateCaption(int32_t item, int32_t number);

// The generate-table choice kept between runs of the command.
bool IterateRememberedTableChoice();
void IterateRememberTableChoice(bool generate);

}  // namespace vgp
