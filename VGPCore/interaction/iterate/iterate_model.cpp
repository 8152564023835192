// The Iterate command's mapping model: set-up, preview, option states, map changes and the dialog commands.

#include "VGPCore/interaction/iterate/iterate_model.h"

#include <algorithm>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int32_t kFreeParameterForm = 4;
constexpr int32_t kDefaultDepth = 3;
constexpr int32_t kMapsShownSingly = 4;

// A value is never drawn as an iterated image: what shows the iteration of a
// parameter is its table. Until the user has chosen, the dialog offers one, so
// that a first iteration of values has a preview to confirm.
bool g_rememberedTable = true;

bool IsPointPreImage(const GObj* o) {
  return o->kind == kPointKind && (o->constraint == kFreeRow || o->constraint == kPointOnPathRow);
}

bool IsValuePreImage(const GObj* o) {
  return o->kind == kValueKind && o->constraint == kFreeRow && StateSources().valueForm(o) == kFreeParameterForm;
}

// The selection list starts with the newest object, hence the reversal. The result is a copy, so
// callers can deselect objects while they loop over it.
std::vector<GObj*> SelectionOldestFirst() {
  std::vector<GObj*> objects;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->selectionHead : nullptr; o && o != kNoLink; o = o->nextSelected) {
    objects.push_back(o);
  }
  std::reverse(objects.begin(), objects.end());
  return objects;
}

// Only the flags are reset; the captions stay owned by the cells until IterateModel_Release frees
// them.
void InvalidateCells(IterateModel& model) {
  for (IterateCell& cell : model.cells) cell.valid = 0;
  model.layoutDirty = true;
}

void SetCaption(IterateModel& model, std::u16string text) {
  model.caption = std::move(text);
  model.captionChanged = true;
}

// Stepping is kept to the last four maps: with 6 maps the lowest is 6 - 3 = 3, with 4 or fewer it
// is 1.
int32_t MapLow(const IterateModel& model) { return model.m <= kMapsShownSingly ? 1 : model.m - 3; }

// Map numbers start at 1 and wrap within the range from MapLow to m. With 6 maps a step up from 6
// gives 7 and lands on 3, and a step down from 3 gives 2 and lands on 6. The sum is formed in 32
// bits before it goes back into the 16-bit field.
void MoveMap(IterateModel& model, int32_t by) {
  const int32_t low = MapLow(model);
  const int32_t high = model.m;
  int32_t map = model.currentMap + by;
  if (map > high) map = low;
  if (map < low) map = high;
  model.currentMap = static_cast<uint16_t>(map);
}

void SelectCurrentPreImage(const IterateModel& model) {
  if (model.preImages.empty()) return;
  Selection_Clear();
  Selection_Add(model.preImages[std::min<size_t>(model.currentPreImage, model.preImages.size() - 1)]);
}

// A depth value overrides the number set in the dialog, and the number of maps enters into the
// depth derived from it.
int32_t DepthShown(const IterateDialogState& state) {
  if (state.model.depthValue) {
    return static_cast<int32_t>(IterationRule_DepthFromValue(state.model.depthValue, state.model.m));
  }
  return state.depth;
}

// The suppression serves for one call and is then used up. The options are synced after the build
// because their availability depends on what the build found.
void RebuildAndSync(IterateDialogState& state) {
  if (state.suppressRebuild) {
    state.suppressRebuild = false;
  } else {
    IterateModel_Build(state, true);
  }
  IterateDialog_SyncOptions(state);
}

}  // namespace

// Replaces the first ^A of the list text by the number; a text without it comes back unchanged.
// Digits are plain ASCII, so copying them char by char into UTF-16 is exact.
std::u16string IterateCaption(int32_t item, int32_t number) {
  std::u16string text = GetListString(kIterateTextList, item);
  const size_t at = text.find(u"^A");
  if (at != std::u16string::npos) {
    const std::string digits = std::to_string(number);
    text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
  }
  return text;
}

// The choice is kept for the program's run rather than per sketch. Command_Iterate stores it once
// the dialog is confirmed, so a cancelled dialog leaves it as it was.
bool IterateRememberedTableChoice() { return g_rememberedTable; }
void IterateRememberTableChoice(bool generate) { g_rememberedTable = generate; }

// Narrows the selection itself to valid pre-images and fills the model from what is left, oldest
// first. On an error the model's maps and cells are not yet made, but the selection stays
// narrowed.
int32_t IterateModel_Init(IterateModel& model) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return -1;
  // Only free points, points on paths and free parameters can be pre-images.
  bool removed = false;
  for (GObj* o : SelectionOldestFirst()) {
    if (!IsPointPreImage(o) && !IsValuePreImage(o)) {
      Selection_RemoveObject(o);
      removed = true;
    }
  }
  // Once anything unsuitable had to go, points on paths go as well. A free point and a point on a
  // path selected alone are both kept; with a segment selected too, only the free point remains.
  if (removed) {
    for (GObj* o : SelectionOldestFirst()) {
      if (o->constraint != kFreeRow) Selection_RemoveObject(o);
    }
  }
  std::vector<GObj*> preImages = SelectionOldestFirst();
  std::vector<GObj*> dependents;
  bool warned = false;
  GObj* offender = nullptr;
  // Each round drops the one object that the dependents test objects to and tries again, so the
  // loop ends as long as that object is among the pre-images. The warning is shown once however
  // many are dropped.
  while (!preImages.empty() && !IterationRule_CollectDependents(preImages, dependents, &offender) && offender) {
    if (!warned) Error_Show(kIterateErrorConflict, false);
    warned = true;
    Selection_RemoveObject(offender);
    std::erase(preImages, offender);
  }
  const bool points =
      std::any_of(preImages.begin(), preImages.end(), [](const GObj* o) { return o->kind == kPointKind; });
  const bool values =
      std::any_of(preImages.begin(), preImages.end(), [](const GObj* o) { return o->kind != kPointKind; });
  if (preImages.empty() || dependents.empty()) {
    // With no pre-images left both flags are false, and the error for points is reported.
    const int32_t error = points && values ? kIterateErrorBoth : (values ? kIterateErrorValues : kIterateErrorPoints);
    Error_Show(error, false);
    return error;
  }
  model.preImages = preImages;
  model.n = static_cast<uint16_t>(preImages.size());
  // The iteration starts with one map of n empty cells, where nullptr means that no image has been
  // chosen. Maps are numbered from 1 and pre-images from 0, so the current cell is maps[currentMap
  // - 1][currentPreImage].
  model.maps.assign(1, std::vector<GObj*>(model.n, nullptr));
  model.m = 1;
  model.currentPreImage = 0;
  model.currentMap = 1;
  model.promptKind = points && values ? kPromptBoth : (values ? kPromptValues : kPromptPoints);
  // The seed is kept and set again before each build, so that rebuilding a preview repeats the
  // same random positions.
  model.seed = Random_GetSeed();
  model.rowsShown = 3;
  // Each row has one cell more than there are pre-images: with n = 2 a row takes 3 cells.
  model.cells.assign(size_t{kIterateMostRows} * (model.n + 1u), IterateCell{});
  InvalidateCells(model);
  return 0;
}

// Needs a model that IterateModel_Init has filled, since it reads the depth value and the prompt
// kind from it. A depth taken from a value makes the dialog's own depth unavailable.
void IterateDialog_InitState(IterateDialogState& state) {
  state.depth = kDefaultDepth;
  state.depthMinimum = 1;
  state.depthMaximum = static_cast<int32_t>(MaximumIterationCount());
  state.depthAvailable = state.model.depthValue == nullptr;
  state.finalOnly = 0;
  for (IterateOption& option : state.options) option = IterateOption{};
  state.options[kOptionGenerateTable].value = IterateRememberedTableChoice() ? 1 : 0;
  SetCaption(state.model, GetListString(kIterateTextList, state.model.promptKind));
}

// Frees what the model owns, the cell captions and the preview. The final iteration is not
// recorded in the model and so survives this.
void IterateModel_Release(IterateModel& model) {
  for (IterateCell& cell : model.cells) {
    FreeMfsNode(cell.caption);
    cell = IterateCell{};
  }
  if (model.preview) Iteration_Destroy(model.preview);
  model.preview = nullptr;
}

// An empty cell comes to mean that the pre-image is mapped to itself.
void IterateModel_FillIdentity(IterateModel& model) {
  for (auto& map : model.maps) {
    for (size_t i = 0; i < map.size(); ++i) {
      if (!map[i]) map[i] = model.preImages[i];
    }
  }
}

// Makes the iteration the maps describe, as a preview that the model owns or as the final one that
// the caller receives. Returns nullptr if no map moves anything or the creation gives no rule; the
// old preview is gone in either case.
GObj* IterateModel_Build(IterateDialogState& state, bool preview) {
  IterateModel& model = state.model;
  if (model.preview) {
    Iteration_Destroy(model.preview);
    model.preview = nullptr;
  }
  // Empty cells count as the pre-image itself, and maps that change nothing or repeat an earlier
  // one are left out. For pre-images A, B the maps (C, empty), (C, B) and (empty, empty) leave
  // just (C, B), so the request's m is 1 while the model's stays 3.
  std::vector<std::vector<GObj*>> kept;
  for (const auto& map : model.maps) {
    std::vector<GObj*> images(map.size());
    for (size_t i = 0; i < map.size(); ++i) images[i] = map[i] ? map[i] : model.preImages[i];
    if (images == model.preImages || std::find(kept.begin(), kept.end(), images) != kept.end()) continue;
    kept.push_back(std::move(images));
  }
  if (kept.empty()) {
    SetCaption(model, GetListString(kIterateTextList, kCaptionNoNewImage));
    // Without a build the findings of the last one no longer hold, and IterateDialog_SyncOptions
    // would go on offering options by them.
    model.anyNonPointImage = model.anyPointImage = model.anyTableValue = model.imagesOnPaths = false;
    return nullptr;
  }
  IterationRequest request;
  // The mapping is one flat list, the n pre-images followed by n images for each kept map: A, B,
  // C, B for pre-images A, B and the map (C, B).
  request.mapping = model.preImages;
  for (const auto& images : kept) request.mapping.insert(request.mapping.end(), images.begin(), images.end());
  request.n = model.n;
  request.m = static_cast<uint32_t>(kept.size());
  request.depthValue = model.depthValue;
  request.depth = static_cast<uint32_t>(std::max(state.depth, 1));
  request.finalOnly = state.finalOnly != 0;
  const auto& options = state.options;
  request.nonPointOnly = options[kOptionNonPointOnly].Available() && options[kOptionNonPointOnly].value != 0;
  // The table choice is passed on without asking whether it is available, because that is known
  // only from the values a build finds.
  request.generateTable = options[kOptionGenerateTable].value != 0;
  request.random = options[kOptionRandom].Available() && options[kOptionRandom].value != 0;
  request.preview = preview;
  Random_SetSeed(model.seed);
  const IterationOutcome outcome = Iteration_Create(request);
  // The findings are copied even if no rule was made, as the options are synced from them
  // afterwards.
  model.anyNonPointImage = outcome.nonPointImages;
  model.anyPointImage = outcome.pointsFound;
  model.anyTableValue = outcome.valuesFound;
  model.imagesOnPaths = outcome.imagesOnPaths;
  if (!outcome.rule) return nullptr;
  if (preview) model.preview = outcome.rule;
  const IterationRuleObject* rule = IterationRuleOf(outcome.rule);
  // The creation may settle for less than was asked. If 10 was asked and the rule has 6, the
  // dialog goes on from 6, so that the next shallower step gives 5. A depth taken from a value is
  // left alone.
  if (!model.depthValue && static_cast<int32_t>(rule->depth) < state.depth) {
    state.depth = static_cast<int32_t>(rule->depth);
    SetCaption(model, GetListString(kIterateTextList, kCaptionLowered));
  } else {
    SetCaption(model, IterateCaption(kCaptionDepth, static_cast<int32_t>(rule->depth)));
  }
  return outcome.rule;
}

// Derives the availability of the options from the model and the last build; their values are not
// changed here.
void IterateDialog_SyncOptions(IterateDialogState& state) {
  IterateModel& model = state.model;
  auto& options = state.options;
  const auto set = [&](int32_t index, bool available) {
    options[index].state = available ? kOptionAvailable : kOptionUnavailable;
  };
  // The state before the update is needed so that the depth caption is set here only when Iterate
  // changes from unavailable to available.
  const bool wasIterable = options[kOptionIterate].Available();
  set(kOptionIterate, model.preview != nullptr);
  if (!wasIterable && model.preview) SetCaption(model, IterateCaption(kCaptionDepth, DepthShown(state)));
  // A further map can be added once the last one moves at least one pre-image. For pre-images A, B
  // the map (C, empty) is enough, while (A, empty) is not.
  bool addable = false;
  if (!model.maps.empty()) {
    const auto& last = model.maps.back();
    for (size_t i = 0; i < last.size(); ++i) addable = addable || (last[i] && last[i] != model.preImages[i]);
  }
  set(kOptionAddMap, addable);
  set(kOptionRemoveMap, model.m > 1);
  set(kOptionRandom, model.preview != nullptr && model.imagesOnPaths);
  set(kOptionNonPointOnly, model.anyPointImage && model.anyNonPointImage);
  set(kOptionGenerateTable, model.anyTableValue);
}

// Applies an added or removed map and then rebuilds the preview and syncs the options. Any other
// change, such as -1, does only the latter two.
void IterateDialog_UpdateState(IterateDialogState& state, int32_t change) {
  IterateModel& model = state.model;
  if (change == kIterateAddMap) {
    SetCaption(model, IterateCaption(kCaptionDepth, DepthShown(state)));
    // The gaps of the earlier maps are closed first, so that only the new last map has empty
    // cells.
    IterateModel_FillIdentity(model);
    model.maps.emplace_back(model.n, nullptr);
    model.m = static_cast<uint16_t>(model.maps.size());
    model.currentPreImage = 0;
    model.currentMap = model.m;
    // With a second map the images branch at each step and their number grows as a power, so the
    // depth is limited: a depth of 8 falls to 3. Going back to one map restores the maximum but
    // not the earlier depth.
    if (model.m == 2) {
      if (state.options[kOptionNonPointOnly].Available()) state.options[kOptionNonPointOnly].value = 1;
      state.depthMaximum = static_cast<int32_t>(kDeepestBranchingDepth);
      state.depth = std::min(state.depth, 3);
    }
  } else if (change == kIterateRemoveMap && model.m > 1) {
    model.maps.erase(model.maps.begin() + (model.currentMap - 1));
    model.currentPreImage = 0;
    // The count still includes the erased map here, so this tells whether the last one was
    // removed. With map 3 of 3 erased the current map becomes 2; with map 1 erased it stays 1,
    // which is now the former second.
    if (model.currentMap == model.m) --model.currentMap;
    model.m = static_cast<uint16_t>(model.maps.size());
    if (model.m == 1) {
      state.options[kOptionNonPointOnly].value = 0;
      state.depthMaximum = static_cast<int32_t>(MaximumIterationCount());
    }
    SetCaption(model, u"");
  }
  if (change == kIterateAddMap || change == kIterateRemoveMap) {
    // Two rows more than there are maps, 4 rows for 2 maps, until the fixed most is used from 5
    // maps on.
    model.rowsShown = model.m < 5 ? model.m + 2 : kIterateMostRows;
    InvalidateCells(model);
  }
  RebuildAndSync(state);
  model.layoutDirty = false;
}

// Adding and removing a map update the state at once, as they alter the maps; the other commands
// that affect the iteration set the rebuild flag and share one update at the end. Moving between
// cells needs no build.
void IterateDialog_HandleCommand(IterateDialogState& state, int32_t command) {
  IterateModel& model = state.model;
  auto& options = state.options;
  model.captionChanged = true;
  if (model.n == 0) return;
  bool rebuild = false;
  switch (command) {
    case kIterateAddMap:
      if (options[kOptionAddMap].Available()) IterateDialog_UpdateState(state, kIterateAddMap);
      break;
    case kIterateRemoveMap:
      if (options[kOptionRemoveMap].Available()) IterateDialog_UpdateState(state, kIterateRemoveMap);
      break;
    case kIterateAllImages:
    case kIterateNonPointImages:
      if (options[kOptionNonPointOnly].Available()) {
        options[kOptionNonPointOnly].value = command == kIterateNonPointImages ? 1 : 0;
        rebuild = true;
      }
      break;
    case kIterateToggleTable:
      // While the option is unavailable the toggle can only switch the table off.
      options[kOptionGenerateTable].value =
          options[kOptionGenerateTable].Available() && options[kOptionGenerateTable].value == 0 ? 1 : 0;
      rebuild = true;
      break;
    case kIterateRelativePositions:
    case kIterateRandomPositions:
      if (options[kOptionRandom].Available()) {
        // Asked again while on: the next preview draws other positions.
        if (command == kIterateRandomPositions && options[kOptionRandom].value) model.seed = Random_GetSeed();
        options[kOptionRandom].value = command == kIterateRandomPositions ? 1 : 0;
        rebuild = true;
      }
      break;
    case kIterateDeeper:
    case kIterateShallower: {
      if (model.depthValue) {
        SetCaption(model, GetListString(kIterateTextList, kCaptionDepthFromValue));
        break;
      }
      // The upper bound is raised to the lower one if need be, since std::clamp is undefined for
      // crossed bounds. At depth 1 a shallower step gives 1 again, and no rebuild follows.
      const int32_t depth = std::clamp(state.depth + (command == kIterateDeeper ? 1 : -1), state.depthMinimum,
                                       std::max(state.depthMinimum, state.depthMaximum));
      rebuild = depth != state.depth;
      state.depth = depth;
      break;
    }
    case kIterateFullDisplay:
    case kIterateFinalDisplay:
      state.finalOnly = command == kIterateFinalDisplay ? 1 : 0;
      rebuild = true;
      break;
    case kIteratePreviousPreImage:
      model.currentPreImage =
          static_cast<uint16_t>(model.currentPreImage == 0 ? model.n - 1 : model.currentPreImage - 1);
      break;
    case kIterateNextPreImage:
      model.currentPreImage = static_cast<uint16_t>((model.currentPreImage + 1) % model.n);
      break;
    case kIterateNextMap:
      MoveMap(model, 1);
      break;
    case kIteratePreviousMap:
      MoveMap(model, -1);
      break;
    // Goes through the pre-images of a map and then on to the map before it. With n = 2 and 3
    // maps, the second pre-image of map 3 is followed by the first of map 2. Retreat takes the
    // same path backwards.
    case kIterateAdvance:
      model.currentPreImage = static_cast<uint16_t>((model.currentPreImage + 1) % model.n);
      if (model.currentPreImage == 0) MoveMap(model, -1);
      break;
    case kIterateRetreat:
      if (model.currentPreImage == 0) {
        model.currentPreImage = static_cast<uint16_t>(model.n - 1);
        MoveMap(model, 1);
      } else {
        --model.currentPreImage;
      }
      break;
    case kIterateClearCell: {
      // A reference into the map, so that setting it empties the stored cell. A cell that is
      // already empty causes no rebuild.
      GObj*& cell = model.maps[model.currentMap - 1][model.currentPreImage];
      if (cell) {
        cell = nullptr;
        InvalidateCells(model);
        rebuild = true;
      }
      break;
    }
    default:
      break;
  }
  if (rebuild) IterateDialog_UpdateState(state, -1);
  // The sketch's selection shows which pre-image is waiting for its image, so it is renewed even
  // after commands that did not move.
  SelectCurrentPreImage(model);
}

// Puts a picked image into the current cell, rebuilds the preview and moves on to the next cell.
void IterateDialog_AssignImage(IterateDialogState& state, GObj* image) {
  IterateModel& model = state.model;
  if (!image || model.n == 0 || model.currentMap < 1 || model.currentMap > model.m) return;
  auto& map = model.maps[model.currentMap - 1];
  // An image stands at most once in a map, so picking it again moves it: with (C, empty) and the
  // second cell current, picking C gives (empty, C). Other maps may use the same image.
  for (GObj*& cell : map) {
    if (cell == image) cell = nullptr;
  }
  map[model.currentPreImage] = image;
  InvalidateCells(model);
  // The update comes before the advance, which itself builds nothing, so a pick costs at most one
  // build.
  IterateDialog_UpdateState(state, -1);
  IterateDialog_HandleCommand(state, kIterateAdvance);
}

}  // namespace vgp
