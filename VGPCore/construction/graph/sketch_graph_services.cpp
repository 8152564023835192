// The plain sketch services' answers that destroy objects and clear the undo
// history: a sketch going away hands its objects and records to the graph.
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp {

void SketchServices::DestroyObject(GObj* object) { vgp::DestroyObject(object, false, true); }

void SketchServices::ClearUndoHistory(Sketch* sketch) { vgp::ClearUndoHistory(sketch); }

}  // namespace vgp
