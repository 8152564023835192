#pragma once
// Compiled menu descriptions: the byte image of nested submenu records that the menu
// builder merges into a document's menu bar.

#include <string>
#include <vector>

#include "command_table.h"
#include "menu_resources.h"
#include "source_text.h"

namespace rescomp {

// Reads the lines after "description <name>" into set.descriptions. Refuses a
// command number the command table lacks or maps to another row, a number that
// binds no command, a title word outside 1 to 22 and a record title that is not
// plain ASCII.
void ReadMenuDescription(const std::vector<SourceLine>& lines, const std::string& name, const CommandTable& commands,
                         MenuSet& set);

}  // namespace rescomp
