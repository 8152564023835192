// The property group of animate buttons: a copy of the button's settings, one
// per target, edited through the animation page's model and given back to
// the button on OK.

#include <algorithm>
#include <cstddef>
#include <new>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/values/objects/animation_settings.h"

namespace vgp {

namespace {

// Copies a button's animation settings into a page model, passes edits between that model and the
// property fields, and writes the settings back on apply. Gather parks the model in the
// kAnimationModel field, which carries it from call to call. AnimationGroup_Update moves fields to
// model, runs UpdateAnimationProperties and moves the result back. Gather has to come first, since
// without a model update and apply change no settings; apply and cancel both end by freeing it.
bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

AnimationPageModel* ModelOf(PropertyField* f) {
  return static_cast<AnimationPageModel*>(f[kAnimationModel].value.data);
}

// The targets field points into the model, so both pointers are cleared together. Calling it again
// is harmless, as the model pointer is then null.
void FreeModel(PropertyField* f) {
  delete ModelOf(f);
  f[kAnimationModel].value.data = nullptr;
  f[kAnimationTargets].value.data = nullptr;
}

// Ties a group field to its model member; `real` tells which member of the field's value is in
// use. Both copy directions walk the same table, so they agree on it.
struct ValueSlot {
  size_t field;
  AnimationField AnimationPageModel::*member;
  bool real;
};

// The model's fields in the order of the group's fields 5 to 13.
constexpr ValueSlot kSlots[] = {
    {kAnimationDirection, &AnimationPageModel::direction, false},
    {kAnimationSpeedClass, &AnimationPageModel::speedClass, false},
    {kAnimationCustomSpeed, &AnimationPageModel::customSpeed, true},
    {kAnimationOnce, &AnimationPageModel::once, false},
    {kAnimationDiscrete, &AnimationPageModel::discrete, false},
    {kAnimationRate, &AnimationPageModel::rate, true},
    {kAnimationPeriod, &AnimationPageModel::period, true},
    {kAnimationRangeLow, &AnimationPageModel::rangeLow, true},
    {kAnimationRangeHigh, &AnimationPageModel::rangeHigh, true},
};
constexpr int32_t kLastChoice = 3;

void ModelToFields(const AnimationPageModel& model, PropertyField* f) {
  f[kAnimationModel].state = kPropFieldEnabled;
  f[kAnimationAvailability].value.integer = model.availability;
  f[kAnimationAvailability].state = kPropFieldEnabled;
  // The selection counts from 1: three targets give the range 1 to 3, none gives 0 to 0.
  f[kAnimationSelected] = {0,
                           kPropFieldEnabled,
                           0,
                           {.integer = model.currentIndex},
                           static_cast<int32_t>(model.targets.size()),
                           model.targets.empty() ? 0 : 1};
  for (const ValueSlot& slot : kSlots) {
    const AnimationField& source = model.*slot.member;
    PropertyField& field = f[slot.field];
    field.state = source.state;
    if (slot.real) {
      field.value.real = source.value;
    } else {
      // The cast drops any fraction.
      field.value.integer = static_cast<int64_t>(source.value);
    }
  }
  f[kAnimationDirection].upper = kLastChoice;
  f[kAnimationSpeedClass].upper = kLastChoice;
  f[kAnimationOnce].upper = 1;
  f[kAnimationDiscrete].upper = 1;
}

void FieldsToModel(const PropertyField* f, AnimationPageModel& model) {
  const auto count = static_cast<int64_t>(model.targets.size());
  const int64_t selected = f[kAnimationSelected].value.integer;
  // With three targets, 2 stays 2 while 0 or 4 falls back to 1; with no targets it is 0.
  model.currentIndex = selected >= 1 && selected <= count ? static_cast<int32_t>(selected) : (count > 0 ? 1 : 0);
  for (const ValueSlot& slot : kSlots) {
    const PropertyField& field = f[slot.field];
    // A hidden field leaves the model's value as it was.
    if (field.state == kPropFieldHidden) continue;
    (model.*slot.member).value = slot.real ? field.value.real : static_cast<double>(field.value.integer);
  }
  // A choice outside the menus' four items is not one.
  for (AnimationField* choice : {&model.direction, &model.speedClass}) {
    choice->value = std::clamp(choice->value, 0.0, static_cast<double>(kLastChoice));
  }
}

int32_t Gather(GObj* object, PropertyField* f) {
  FreeModel(f);
  auto* model = new (std::nothrow) AnimationPageModel;
  if (!model) return 100;
  f[kAnimationModel].value.data = model;
  // On failure the model stays in its field, where the next FreeModel finds it.
  if (!Button_EnsureAnimationSettings(object)) return 100;
  size_t count = 0;
  ListItem* items = PointerList_Items(object->parents, &count);
  for (size_t i = 0; i < count; ++i) model->targets.push_back(static_cast<GObj*>(items[i]));
  size_t stored = 0;
  uint32_t* block = Button_AnimationSettings(object, &stored);
  // Pairs targets with settings by position: three parents but two stored settings keep two of
  // each.
  const size_t settings = std::min(count, block ? stored : 0);
  model->targets.resize(settings);
  model->settings.resize(settings);
  if (settings > 0) {
    // Works on the button's own block before the copy below, so the model starts from the synced
    // settings.
    SyncParameterAnimationSettings(model->targets.data(), settings, reinterpret_cast<AnimationSetting*>(block));
    const auto* stored = reinterpret_cast<const AnimationSetting*>(block);
    std::copy(stored, stored + settings, model->settings.begin());
  }
  f[kAnimationTargets].value.data = &model->targets;
  f[kAnimationTargets].state = kPropFieldEnabled;
  model->currentIndex = settings > 0 ? 1 : 0;
  model->syncedIndex = 0;
  UpdateAnimationProperties(*model);
  ModelToFields(*model, f);
  return 0;
}

}  // namespace

bool AnimationGroup_Update(PropertyField* f) {
  AnimationPageModel* model = f ? ModelOf(f) : nullptr;
  if (!model) return false;
  FieldsToModel(f, *model);
  const bool reload = UpdateAnimationProperties(*model) != 0;
  ModelToFields(*model, f);
  return reload;
}

int32_t AnimationGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  if (mode == kPropGather) return Gather(object, f);
  if (mode == kPropApply) {
    // Takes in edits made since the last update, before the settings are copied out.
    AnimationGroup_Update(f);
    const AnimationPageModel* model = ModelOf(f);
    size_t stored = 0;
    uint32_t* block = Button_AnimationSettings(object, &stored);
    if (model && block) {
      // The block is fetched anew, so the copy is held to the shorter of the two lengths.
      const size_t settings = std::min(model->settings.size(), stored);
      std::copy(model->settings.begin(), model->settings.begin() + static_cast<std::ptrdiff_t>(settings),
                reinterpret_cast<AnimationSetting*>(block));
    }
  }
  FreeModel(f);
  return 0;
}

}  // namespace vgp
