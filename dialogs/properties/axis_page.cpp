// The axis page: the generic exchange of its one choice.

#include "dialogs/properties/axis_page.h"

namespace vgp {

namespace {
constexpr CoreGroupPageForm kForm{282, 1724, kPropAxis, 1, 21};
}  // namespace

CPropAxisPage::CPropAxisPage(PropertyField* fields, GObj* object) : CoreGroupPage(kForm, fields, object) {}

}  // namespace vgp
