// The listeners of look changes in force.

#include "VGPCore/construction/sketch/look_listeners.h"

#include <algorithm>
#include <vector>

namespace vgp {

namespace {

std::vector<LookListener*>& Listeners() {
  static std::vector<LookListener*> listeners;
  return listeners;
}

// A listener may go while it is told (a view dropping its layers): the
// next one then stands where it stood.
template <class Tell>
void TellEach(Tell tell) {
  const std::vector<LookListener*>& listeners = Listeners();
  for (size_t i = 0; i < listeners.size();) {
    LookListener* listener = listeners[i];
    tell(*listener);
    if (i < listeners.size() && listeners[i] == listener) ++i;
  }
}

}  // namespace

void AddLookListener(LookListener* listener) {
  std::vector<LookListener*>& listeners = Listeners();
  if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
  listeners.push_back(listener);
  look_listeners_detail::g_any = true;
}

void RemoveLookListener(LookListener* listener) {
  std::vector<LookListener*>& listeners = Listeners();
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
  look_listeners_detail::g_any = !listeners.empty();
}

namespace look_listeners_detail {

void TellLookChanged(const GObj* object) {
  TellEach([&](LookListener& listener) { listener.LookChanged(object); });
}
void TellLinked(const Sketch* sketch, const GObj* object) {
  TellEach([&](LookListener& listener) { listener.Linked(sketch, object); });
}
void TellUnlinking(const Sketch* sketch, const GObj* object) {
  TellEach([&](LookListener& listener) { listener.Unlinking(sketch, object); });
}
void TellUnnamedChange() {
  TellEach([&](LookListener& listener) { listener.UnnamedChange(); });
}

}  // namespace look_listeners_detail

}  // namespace vgp
