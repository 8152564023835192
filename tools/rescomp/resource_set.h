#pragma once
// Everything rescomp has read, ready to be written out.

#include "command_table.h"
#include "dialog_templates.h"
#include "menu_resources.h"
#include "string_table.h"

namespace rescomp {

struct ResourceSet {
  StringLists lists;
  StringTable strings;
  CommandTable commands;
  MenuSet menus;
  DialogSet dialogs;
};

}  // namespace rescomp
