#pragma once
// The icons of the resource browser's items: the program's built-in pictures
// of a sketch, a document and a folder, for documents, other entries and
// collections.

namespace vgp {

// Installs the built-in pictures as the items' icons (once the program's
// pictures can be loaded); Remove takes them out again.
void InstallBuiltInResourceItemIcons();
void RemoveBuiltInResourceItemIcons();

}  // namespace vgp
