// Failing an exchange.

#include "dialogs/widgets/exchange_context.h"

#include <QLineEdit>

namespace vgp {

// Records the failure even when the prepared control is unset or already deleted, skipping only
// the focus.
void ExchangeContext::Fail() {
  failed_ = true;
  if (!prepared_) return;
  prepared_->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(prepared_.data())) edit->selectAll();
}

}  // namespace vgp
