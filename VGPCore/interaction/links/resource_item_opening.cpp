// Opening resource browser items one after the other.

#include "VGPCore/interaction/links/resource_item_opening.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

constexpr int32_t kCollectionKind = 2;

}  // namespace

bool OpenResourceItem(const ResourceCollection& collection, std::span<const size_t> selected) {
  Sketch* const chosenFrom = CurrentSketch();
  bool allOpened = true;
  for (const size_t index : selected) {
    if (index >= collection.items.size()) {
      allOpened = false;
      continue;
    }
    // A collection opens only when it is the only choice.
    if (selected.size() > 1 && ResourceItem_Kind(collection, index) == kCollectionKind) continue;
    // Opening a document makes its sketch current; every item opens against
    // the sketch the choice was made in.
    Sketch* previous = nullptr;
    SetCurrentSketch(chosenFrom, &previous);
    const int32_t result = Host().OpenLink(nullptr, ResourceItem_Location(collection, index));
    SetCurrentSketch(previous);
    if (IsFailure(result)) {
      if (result != kResultCancelled) Error_Show(result, false);
      allOpened = false;
    }
  }
  return allOpened;
}

}  // namespace vgp
