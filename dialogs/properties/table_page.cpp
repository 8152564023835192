// The table page: the generic exchange of its one box.

#include "dialogs/properties/table_page.h"

namespace vgp {

namespace {
constexpr CoreGroupPageForm kForm{261, 1159, kPropTable, 1, 19};
}  // namespace

PropTablePage::PropTablePage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

}  // namespace vgp
