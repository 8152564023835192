// Loading the ellipsis text once at start-up and handing it out.

#include "VGPCore/construction/sketch/ellipsis_text.h"

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kApplicationTextList = 3;
constexpr int kEllipsisItem = 30;

char16_t g_ellipsis[kEllipsisCapacity] = {};

}  // namespace

void LoadEllipsisText() { GetListString(kApplicationTextList, kEllipsisItem, g_ellipsis, kEllipsisCapacity); }

const char16_t* EllipsisText() { return g_ellipsis; }

}  // namespace vgp
