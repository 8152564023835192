// Resource strings and string-list items as Qt text.

#include "app/frame/resource_text.h"

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {
QString FromUtf16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QString ResourceQString(uint16_t id) { return FromUtf16(LoadString(id)); }

QString ListQString(int list, int item) { return FromUtf16(GetListString(list, item)); }

}  // namespace vgp
