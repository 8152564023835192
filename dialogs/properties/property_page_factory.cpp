// The pages of the object-properties sheet by aspect.

#include <memory>

#include "dialogs/properties/animation_page.h"
#include "dialogs/properties/axis_page.h"
#include "dialogs/properties/button_pages.h"
#include "dialogs/properties/function_page.h"
#include "dialogs/properties/iteration_page.h"
#include "dialogs/properties/label_page.h"
#include "dialogs/properties/layer_page.h"
#include "dialogs/properties/link_page.h"
#include "dialogs/properties/locus_page.h"
#include "dialogs/properties/marker_page.h"
#include "dialogs/properties/measure_page.h"
#include "dialogs/properties/object_page.h"
#include "dialogs/properties/parameter_page.h"
#include "dialogs/properties/presentation_page.h"
#include "dialogs/properties/prop_dlg.h"
#include "dialogs/properties/table_page.h"

namespace vgp {

namespace {

// Makes the page of an aspect and hands it over only when it has been built. NewPage maps the
// aspect to its page class and gives null for an aspect it does not know; MakePropertyPage then
// builds the controls and passes the page to the sheet. An aspect added to the sheet's page order
// needs a case here as well, or the sheet passes over it without a message.
std::unique_ptr<CoreGroupPage> NewPage(int aspect, PropertyField* fields, GObj* object) {
  switch (aspect) {
    case kPropObject:
      return std::make_unique<PropObjectPage>(fields, object);
    case kPropLabel:
      return std::make_unique<PropLabelPage>(fields, object);
    case kPropLayer:
      return std::make_unique<PropLayerPage>(fields, object);
    case kPropPlot:
      return std::make_unique<PropLocusPage>(fields, object);
    case kPropValue:
      return std::make_unique<PropMeasurePage>(fields, object);
    case kPropHideShowButton:
      return std::make_unique<PropHideShowButtonPage>(fields, object);
    case kPropMoveButton:
      return std::make_unique<PropMoveButtonPage>(fields, object);
    case kPropScrollButton:
      return std::make_unique<PropButtonPage>(fields, object);
    case kPropParameter:
      return std::make_unique<PropParameterPage>(fields, object);
    case kPropTable:
      return std::make_unique<PropTablePage>(fields, object);
    case kPropAxis:
      return std::make_unique<CPropAxisPage>(fields, object);
    case kPropMarker:
      return std::make_unique<CPropMarkerPage>(fields, object);
    case kPropAnimateButton:
      return std::make_unique<PropAnimationPage>(fields, object);
    case kPropLinkButton:
      return std::make_unique<PropLinkButtonPage>(fields, object);
    case kPropPresentationButton:
      return std::make_unique<PropPresentButtonPage>(fields, object);
    case kPropIteration:
      return std::make_unique<PropIterationPage>(fields, object);
    case kPropFunction:
      return std::make_unique<PropFunctionPage>(fields, object);
    default:
      return nullptr;
  }
}

}  // namespace

// The caller owns the page it gets; the sheet deletes its pages when it takes them down or closes.
// Null fields end the call before a page is constructed, so the page classes are not given a null
// group from here.
CoreGroupPage* MakePropertyPage(int aspect, PropertyField* fields, GObj* object) {
  if (!fields) return nullptr;
  std::unique_ptr<CoreGroupPage> page = NewPage(aspect, fields, object);
  // The page stays in the unique_ptr until Build succeeds, so a page whose build fails is freed on
  // return. The release below comes last for that reason.
  if (!page || !page->Build()) return nullptr;
  return page.release();
}

}  // namespace vgp
