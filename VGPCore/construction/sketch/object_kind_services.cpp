// The plain answers of the object-kind services, and their installation.

#include "VGPCore/construction/sketch/object_kind_services.h"

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/mark_feedback_runner.h"
#include "VGPCore/construction/sketch/object_label_drawer.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Answers from the object's own fields or through separately installed label and mark routines,
// looked up at each call, so those can be installed before or after the services themselves.
ObjectKindServices g_plainServices;
ObjectKindServices* g_services = nullptr;

constexpr int32_t kParameterGenera[] = {kParameterGenus, kDistanceParameterGenus, kAngleParameterGenus};

}  // namespace

bool ObjectKindServices::IsParameter(const GObj* value) {
  // The kind is tested first, so an object of another kind with a matching genus is no parameter;
  // value must not be null.
  if (value->kind != kValueKind) return false;
  for (int32_t genus : kParameterGenera) {
    if (value->genus == genus) return true;
  }
  return false;
}

void ObjectKindServices::DrawObjectLabel(GObj* object, GraphicsPort* port, int x, int y, bool measuring,
                                         float opacity) {
  if (const ObjectLabelDrawer drawer = ObjectLabelDrawerInUse()) {
    drawer(object, port, x, y, measuring, opacity);
    return;
  }
  (void)port;
  (void)x;
  (void)y;
  (void)opacity;
  // Reached only without a drawer: measuring stores an empty size, while a drawing call leaves the
  // stored size as it was.
  if (!measuring) return;
  object->labelWidth = 0;
  object->labelHeight = 0;
}

void ObjectKindServices::ShowMarkFeedback(GObj* const* objects, size_t count, int32_t group) {
  if (const MarkFeedbackRunner runner = MarkFeedbackRunnerInUse()) runner(objects, count, group);
}

float ObjectKindServices::DrawOpacity(const GObj* object) { return object->opacity; }

ObjectKindServices& ObjectKindServicesInUse() { return g_services ? *g_services : g_plainServices; }

// Only the pointer is kept, so installed services must be replaced or reset with null before they
// are destroyed.
void InstallObjectKindServices(ObjectKindServices* services) { g_services = services; }

}  // namespace vgp
