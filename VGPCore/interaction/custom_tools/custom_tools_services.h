#pragma once
// What the custom tools hook into at start-up: the assumed mark of tool
// givens, the scan of the tool folder that start-up asks for (through the
// core's lifecycle services), the given-by-given application of tool 16 in
// the construction-tool machine, and their release at the end of the program.

namespace vgp {

void InstallCustomToolsServices();
// Ends an application under way, frees the tool-folder list, stops a scan
// and empties the script view.
void RemoveCustomToolsServices();

}  // namespace vgp
