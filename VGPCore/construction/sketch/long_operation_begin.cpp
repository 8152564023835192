// Beginning a long operation by the clock and the texts list.

#include "VGPCore/construction/sketch/long_operation_begin.h"

#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

void LongOperation_Begin(int32_t messageItem, int32_t range, bool cancellable, LongOperation& out) {
  LongOperation_Start(out, GetClockTicks(), GetListString(kLongOperationTexts, messageItem), range, cancellable);
}

}  // namespace vgp
