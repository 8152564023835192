#pragma once
// Resource strings as Qt text, for the shell and the dialogs.

#include <QString>
#include <cstdint>

namespace vgp {

QString ResourceQString(uint16_t id);
QString ListQString(int list, int item);

}  // namespace vgp
