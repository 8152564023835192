#pragma once
// The layout of the resources that rescomp compiles into the program.

#include <cstddef>
#include <cstdint>

namespace vgp::resources {

struct CompiledString {
  uint16_t id;
  uint32_t offset;  // into kStringPool, in UTF-16 units
  uint32_t length;  // without the terminating zero
  uint8_t written;  // 1 when the text was written for us rather than quoted
};

// Sorted by id.
extern const CompiledString kStrings[];
extern const size_t kStringCount;
extern const char16_t kStringPool[];

// The grouped string lists: u16 count, then u16 first and u16 last id per list,
// little-endian.
extern const uint8_t kStringListTableImage[];
extern const size_t kStringListTableImageSize;

// The menu-command map: kMenuCommandRows[n] is the command-table row of menu
// number n, 149 for none.
extern const uint8_t kMenuCommandRows[];
extern const size_t kMenuCommandCount;

// Menus: every menu's entries in order, a pop-up's entries right after it one level
// deeper; menus follow one another in id order.
struct CompiledMenuEntry {
  uint16_t menu;     // the menu's id
  uint8_t kind;      // 0 command item, 1 separator, 2 pop-up
  uint8_t depth;     // 0 for the menu's own entries
  uint32_t command;  // window command id of an item
  uint32_t offset;   // text, into kStringPool
  uint32_t length;
  uint8_t written;
};
extern const CompiledMenuEntry kMenuEntries[];
extern const size_t kMenuEntryCount;

// Accelerator tables: entries grouped by table in id order, each table in file order.
struct CompiledAccelerator {
  uint16_t table;
  uint8_t flags;  // 0x01 virtual key, 0x04 Shift, 0x08 Ctrl, 0x10 Alt
  uint16_t key;   // virtual key, or the character for a character entry
  uint32_t command;
};
extern const CompiledAccelerator kAccelerators[];
extern const size_t kAcceleratorCount;

// The compiled menu description built into the program, in the builder's byte layout.
extern const uint8_t kBuiltInMenuDescription[];
extern const size_t kBuiltInMenuDescriptionSize;

// Dialog templates, sorted by id; each names its run of kDialogControls.
struct CompiledGeometry {
  int16_t x, y, w, h;
  uint8_t given;  // 0 none (laid out at run time), 1 size only, 2 position and size
};
struct CompiledDialog {
  uint16_t id;
  uint8_t title_flags;  // 1 has a title, 2 the title was written for us
  uint32_t title_offset;
  uint32_t title_length;
  uint16_t font_size;  // 0: the dialog framework's font
  uint32_t font_offset;
  uint32_t font_length;
  CompiledGeometry geometry;
  uint32_t style;
  uint32_t first_control;
  uint32_t control_count;
};
struct CompiledDialogControl {
  int32_t id;  // -1 for a control without an id
  uint8_t kind;
  uint32_t style;
  uint8_t text_flags;  // 1 has a text, 2 the text was written for us
  uint32_t text_offset;
  uint32_t text_length;
  CompiledGeometry geometry;
  uint8_t hint_flags;  // 1 lies inside group box `group`, 2 on the row of the control before it
  int32_t group;
};
extern const CompiledDialog kDialogs[];
extern const size_t kDialogCount;
extern const CompiledDialogControl kDialogControls[];
extern const size_t kDialogControlCount;

}  // namespace vgp::resources
