#pragma once
// A one-line English description of the running system, for support links
// and the help query: the distribution's name and the kernel's release.

#include <string>

namespace vgp {

// For example "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64 x86_64)";
// at most 255 characters. Without a distribution name, "Linux" and the kernel.
std::u16string GetSystemVersionText();

// The same from given parts, for tests: the contents of an os-release file and
// the kernel's name, release and machine.
std::u16string ComposeSystemVersionText(const std::string& osRelease, const std::string& kernelName,
                                        const std::string& kernelRelease, const std::string& machine);

}  // namespace vgp
