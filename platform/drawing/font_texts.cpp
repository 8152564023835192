// The readers of the application texts that the font code uses.

#include "platform/drawing/font_texts.h"

namespace vgp {
namespace {

FontTextSource g_source;
uint32_t g_generation = 0;

}  // namespace

void SetFontTextSource(const FontTextSource& source) {
  g_source = source;
  ++g_generation;
}

std::u16string FontText(uint16_t id) { return g_source.loadString ? g_source.loadString(id) : std::u16string(); }

std::u16string FontListText(int list, int item) {
  return g_source.listString ? g_source.listString(list, item) : std::u16string();
}

uint32_t FontTextGeneration() { return g_generation; }

}  // namespace vgp
