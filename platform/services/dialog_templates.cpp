// Reading the compiled dialog templates.

#include "platform/services/dialog_templates.h"

#include <algorithm>

#include "platform/services/compiled_resources.h"

namespace vgp {

namespace {

// The view points straight into kStringPool without copying, so it stays valid after the template
// that holds it is gone.
std::u16string_view Text(uint32_t offset, uint32_t length) {
  return std::u16string_view(resources::kStringPool + offset, length);
}

// For given 1 the result still carries x and y, but only w and h count; has_position tells the two
// cases apart.
std::optional<DialogRect> Rect(const resources::CompiledGeometry& g) {
  if (g.given == 0) return std::nullopt;
  return DialogRect{g.x, g.y, g.w, g.h};
}

}  // namespace

// The pointer leads into controls, so it dies with the template. Controls without an id share -1.
const DialogControlTemplate* DialogTemplate::Find(int32_t id) const {
  for (const auto& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

std::optional<DialogTemplate> LoadDialogTemplate(uint16_t id) {
  const auto* begin = resources::kDialogs;
  const auto* end = begin + resources::kDialogCount;
  // Binary search needs kDialogs sorted by id. A missing id lands on the next larger one or on
  // end, hence both checks.
  const auto* it =
      std::lower_bound(begin, end, id, [](const resources::CompiledDialog& d, uint16_t key) { return d.id < key; });
  if (it == end || it->id != id) return std::nullopt;
  DialogTemplate t;
  t.id = id;
  if (it->title_flags & 1) t.title = Text(it->title_offset, it->title_length);
  t.title_written = (it->title_flags & 2) != 0;
  t.font_size = it->font_size;
  t.font_face = Text(it->font_offset, it->font_length);
  t.geometry = Rect(it->geometry);
  t.has_position = it->geometry.given == 2;
  t.style = it->style;
  // With first_control 40 and control_count 3 this reads rows 40 to 42, keeping the order that
  // beside relies on.
  for (uint32_t k = 0; k < it->control_count; ++k) {
    const auto& c = resources::kDialogControls[it->first_control + k];
    DialogControlTemplate control;
    control.id = c.id;
    control.kind = static_cast<DialogControlKind>(c.kind);
    control.style = c.style;
    if (c.text_flags & 1) control.text = Text(c.text_offset, c.text_length);
    control.written = (c.text_flags & 2) != 0;
    control.geometry = Rect(c.geometry);
    // Bits 1 and 4 share the group field: hint_flags 6 sets beside and over, leaving in_group
    // empty.
    if (c.hint_flags & 1) control.in_group = c.group;
    control.beside = (c.hint_flags & 2) != 0;
    if (c.hint_flags & 4) control.over = c.group;
    t.controls.push_back(control);
  }
  return t;
}

std::vector<uint16_t> DialogTemplateIds() {
  std::vector<uint16_t> ids;
  for (size_t i = 0; i < resources::kDialogCount; ++i) ids.push_back(resources::kDialogs[i].id);
  return ids;
}

}  // namespace vgp
