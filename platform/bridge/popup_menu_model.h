#pragma once
// A pop-up menu described as plain data, which the host shows and answers
// with the chosen item: the core builds its content without a window.

#include <cstdint>
#include <string>
#include <vector>

namespace vgp {

struct PopupMenuItem {
  enum Kind : int32_t {
    kAction = 0,  // a choosable item with its identifier
    kHeader = 1,  // a grey section title
    kSeparator = 2,
    kSubmenuBegin = 3,  // the items up to the matching end form a submenu named by the text
    kSubmenuEnd = 4,
  };
  int32_t kind = kAction;
  int32_t id = 0;
  std::u16string text;
  bool enabled = true;
  bool checked = false;
};

using PopupMenuModel = std::vector<PopupMenuItem>;

}  // namespace vgp
