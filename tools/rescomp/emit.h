#pragma once
// Writing the compiled resources as one C++ source that the core links.

#include <string>

#include "resource_set.h"

namespace rescomp {

std::string EmitResources(const ResourceSet& set);

// Writes the file only when its content changed, so that an unchanged table does
// not rebuild the core.
void WriteIfChanged(const std::string& path, const std::string& content);

}  // namespace rescomp
