// The label page.

#include "dialogs/properties/label_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <algorithm>

#include "dialogs/sheets/edit_text_helpers.h"
#include "dialogs/sheets/prop_sheet.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr CoreGroupPageForm kForm{169, 1100, kPropLabel, 5, 8};
constexpr int kLabelEdit = 1064;
constexpr int kOptionBox = 1100;
constexpr size_t kOptionTextSlot = 4;
constexpr int kPropertyTextList = 17;

}  // namespace

PropLabelPage::PropLabelPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

void PropLabelPage::OnInitDialog() {
  auto* edit = qobject_cast<QLineEdit*>(Control(kLabelEdit));
  if (!edit) return;
  QObject::connect(edit, &QLineEdit::textChanged, this, [this, edit] {
    if (loading_) return;
    ConvertTypedKeywordsInEdit(edit);
    // The sheet saves the page and runs the core's live update.
    if (CVGPPropSheet* sheet = OwningSheet(); sheet && sheet->ActivePage() == this) {
      sheet->ExchangeAndNotify(true);
    } else {
      SaveAndNotify();
    }
  });
}

bool PropLabelPage::ValidateControls(ExchangeContext& context) {
  loading_ = !context.Saving();
  const bool accepted = CoreGroupPage::ValidateControls(context);
  loading_ = false;
  return accepted;
}

void PropLabelPage::AfterLoad() {
  PropertyField* fields = Fields();
  if (!fields) return;
  if (auto* option = qobject_cast<QAbstractButton*>(Control(kOptionBox))) {
    const auto item = static_cast<int>(fields[kOptionTextSlot].value.integer);
    option->setText(DialogText(GetListString(kPropertyTextList, item)));
    // The template's box is as wide as its plain caption; the captions of a
    // tool's script are longer and would be cut, so the box grows to its
    // text, keeping the margin on its left free on its right too.
    const int wanted = option->sizeHint().width();
    if (option->width() < wanted) {
      const QWidget* page = option->parentWidget();
      const int room = page ? page->width() - 2 * option->x() : 0;
      option->resize(room > option->width() ? std::min(wanted, room) : wanted, option->height());
    }
  }
  if (QWidget* edit = Control(kLabelEdit)) RefreshControlTextForFont(edit);
}

}  // namespace vgp
