#pragma once
// Who keeps a picture of a sketch's objects from one edit to the next (a
// view's layers) hears of each change by what it concerns, while the object
// is still whole and its sketch current: an object whose look changed, one
// that joined or is about to leave its category list, and a change that
// names no object (an area made dirty, or everything at once).
//
// Most of the time nobody listens, and a change costs one test.

namespace vgp {

struct GObj;
struct Sketch;

class LookListener {
 public:
  // The object's look changed or is about to (recomputed, restyled, made dirty).
  virtual void LookChanged(const GObj* object) = 0;
  // The object joined its category list in the sketch.
  virtual void Linked(const Sketch* sketch, const GObj* object) = 0;
  // The object is about to leave its category list in the sketch.
  virtual void Unlinking(const Sketch* sketch, const GObj* object) = 0;
  // Something changed that names no object.
  virtual void UnnamedChange() = 0;

 protected:
  ~LookListener() = default;
};

void AddLookListener(LookListener* listener);
void RemoveLookListener(LookListener* listener);

namespace look_listeners_detail {
inline bool g_any = false;
void TellLookChanged(const GObj* object);
void TellLinked(const Sketch* sketch, const GObj* object);
void TellUnlinking(const Sketch* sketch, const GObj* object);
void TellUnnamedChange();
}  // namespace look_listeners_detail

inline void TellLookChanged(const GObj* object) {
  if (look_listeners_detail::g_any) look_listeners_detail::TellLookChanged(object);
}
inline void TellLinked(const Sketch* sketch, const GObj* object) {
  if (look_listeners_detail::g_any) look_listeners_detail::TellLinked(sketch, object);
}
inline void TellUnlinking(const Sketch* sketch, const GObj* object) {
  if (look_listeners_detail::g_any) look_listeners_detail::TellUnlinking(sketch, object);
}
inline void TellUnnamedChange() {
  if (look_listeners_detail::g_any) look_listeners_detail::TellUnnamedChange();
}

}  // namespace vgp
