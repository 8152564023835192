// The function page: the smoothness slider saves the page as it moves.

#include "dialogs/properties/function_page.h"

#include <QSlider>

namespace vgp {

namespace {

constexpr CoreGroupPageForm kForm{304, 1719, kPropFunction, 2, 23};
constexpr int kSmoothness = 1561;

}  // namespace

PropFunctionPage::PropFunctionPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropFunctionPage::OnInitDialog() {
  auto* slider = qobject_cast<QAbstractSlider*>(Control(kSmoothness));
  if (!slider) return;
  if (auto* ticks = qobject_cast<QSlider*>(slider)) {
    ticks->setTickInterval(1);
    ticks->setTickPosition(QSlider::TicksBelow);
  }
  // Every move of the user's reaches the sketch at once; loading moves it too
  // and saves nothing.
  QObject::connect(slider, &QAbstractSlider::valueChanged, this, [this] {
    if (!loading_) SaveAndNotify();
  });
}

bool PropFunctionPage::ValidateControls(ExchangeContext& context) {
  loading_ = !context.Saving();
  const bool accepted = CoreGroupPage::ValidateControls(context);
  loading_ = false;
  return accepted;
}

}  // namespace vgp
