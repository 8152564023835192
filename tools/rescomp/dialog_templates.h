#pragma once
// Dialog templates as rescomp reads them (resources/dialogs/*.txt).

#include <map>
#include <string>
#include <vector>

namespace rescomp {

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
  int given = 0;  // 0 none, 1 size only, 2 position and size
};

struct DialogControl {
  long id = -1;
  int kind = 0;
  unsigned style = 0;
  bool has_text = false;
  bool written = false;
  std::u16string text;
  Geometry geometry;
  bool has_group = false;
  long group = 0;       // layout hint: lies inside this group box
  bool beside = false;  // layout hint: on the row of the control before it
  bool over = false;    // layout hint: in the place of the earlier control `group` names
  std::string where;
};

struct Dialog {
  long id = 0;
  std::string where;
  bool has_title = false;
  bool title_written = false;
  std::u16string title;
  int font_size = 0;
  std::u16string font_face;
  Geometry geometry;
  unsigned style = 0;
  std::vector<DialogControl> controls;
};

using DialogSet = std::map<long, Dialog>;

// Reads one dialog file; refuses an unknown class or style, a control id given twice
// (the id -1 excepted), a hint naming no group box, and a dialog id given twice.
void ReadDialogFile(const std::string& path, DialogSet& set);

}  // namespace rescomp
