// Moving the preference items between the core and the sheet's pageSlots.

#include "dialogs/preferences/pref_values.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/document/preferences/group_value_item.h"

namespace vgp {

namespace {

// Kinds whose value is data the item owns; the pages edit that data in place
// and the pointer never goes back.
bool OwnsData(uint32_t kind) { return kind == kItemFieldText || kind == kItemColorList || kind == kItemTextStyles; }

DialogValue SlotOf(const GroupValueItem& item) {
  DialogValue slot;
  slot.kind = static_cast<int32_t>(item.kind);
  slot.flags = static_cast<int32_t>(item.flags & (kValueEnabled | kValueVisible));
  static_assert(sizeof(slot.value) == sizeof(item.value));
  std::memcpy(&slot.value, &item.value, sizeof(slot.value));
  if (item.kind == kItemFieldText) {
    // The page shows the text, which the item keeps in a field record.
    auto* text = static_cast<FieldText81*>(item.value.data);
    slot.value.pointer = text ? text->text : nullptr;
  }
  slot.limitHigh = item.upper;
  slot.limitLow = item.lower;
  return slot;
}

}  // namespace

DialogValue* PrefValueMirror::Values(int pageKind) {
  if (!Present(pageKind)) return nullptr;
  return slots_[static_cast<size_t>(pageKind)].data();
}

bool PrefValueMirror::Present(int pageKind) const {
  return pageKind >= 0 && pageKind < kPrefPageKindCount && present_[static_cast<size_t>(pageKind)];
}

void PrefValueMirror::FromCore() {
  for (int kind = 0; kind < kPrefPageKindCount; ++kind) {
    const GroupValueRecord& group = run_.groups[kind];
    auto& pageSlots = slots_[static_cast<size_t>(kind)];
    present_[static_cast<size_t>(kind)] = group.present;
    if (!group.present) continue;
    const size_t count = std::min(group.items.size(), pageSlots.size());
    for (size_t i = 0; i < count; ++i) pageSlots[i] = SlotOf(group.items[i]);
    for (size_t i = count; i < pageSlots.size(); ++i) pageSlots[i] = DialogValue{};
  }
}

void PrefValueMirror::ToCore() {
  for (int kind = 0; kind < kPrefPageKindCount; ++kind) {
    GroupValueRecord& group = run_.groups[kind];
    if (!group.present || !present_[static_cast<size_t>(kind)]) continue;
    const auto& pageSlots = slots_[static_cast<size_t>(kind)];
    const size_t count = std::min(group.items.size(), pageSlots.size());
    for (size_t i = 0; i < count; ++i) {
      GroupValueItem& item = group.items[i];
      // A page may switch a control on or off (the code-page list follows its box).
      item.flags =
          (item.flags & ~uint32_t{kValueEnabled}) | (static_cast<uint32_t>(pageSlots[i].flags) & kValueEnabled);
      if (OwnsData(item.kind)) continue;
      std::memcpy(&item.value, &pageSlots[i].value, sizeof(item.value));
    }
  }
}

}  // namespace vgp
