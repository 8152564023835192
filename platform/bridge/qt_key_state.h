#pragma once
// Which arrow keys are held, kept from the key events as they pass through
// the application: Qt offers no asynchronous key state, and the core's nudge
// asks between the event loop's passes.

#include <QObject>
#include <cstdint>

class QEvent;

namespace vgp {

class QtKeyStateTable final : public QObject {
 public:
  // The one table, watching the application from its first use on.
  static QtKeyStateTable& Instance();

  // A key event as the table sees it (auto-repeat releases keep a key held).
  void NoteKey(int key, bool down, bool autoRepeat);
  // The step the held arrows make: -1, 0 or 1 on each axis; false when no
  // arrow is held.
  bool ArrowsHeld(int16_t& dx, int16_t& dy) const;
  // Forgets every key (a window that loses the focus sees no releases).
  void Clear();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtKeyStateTable();

  bool left_ = false;
  bool right_ = false;
  bool up_ = false;
  bool down_ = false;
};

}  // namespace vgp
