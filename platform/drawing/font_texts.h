#pragma once
// The application texts the font code reads (the Symbol-only characters, the
// typed keywords, the interface faces). The drawing layer cannot reach the
// string table itself; the platform's start-up installs the readers.

#include <cstdint>
#include <string>

namespace vgp {

struct FontTextSource {
  std::u16string (*loadString)(uint16_t id) = nullptr;
  std::u16string (*listString)(int list, int item) = nullptr;
};

// Installs the readers; tables built from the texts are built again.
void SetFontTextSource(const FontTextSource& source);
// Empty texts while no reader is installed.
std::u16string FontText(uint16_t id);
std::u16string FontListText(int list, int item);
// Changes with every installation, so that tables know to build again.
uint32_t FontTextGeneration();

}  // namespace vgp
