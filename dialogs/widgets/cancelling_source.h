#pragma once
// A dialog or property page says whether the user is on the way out (Escape,
// Cancel, Help or F1 pressed, or a pick from the sketch being applied); the
// number fields inside it then keep their complaints about a bad value to
// themselves, so that leaving never gets stuck on a message.

class QWidget;

namespace vgp {

class CancellingSource {
 public:
  virtual ~CancellingSource() = default;
  virtual bool Cancelling() const = 0;
};

// The nearest ancestor of the widget (the widget itself not counted) that
// keeps the flag; null when none does. Qt nests fields in group boxes and
// frames, so the owner is looked for along the whole parent chain.
CancellingSource* FindCancellingSource(const QWidget* widget);
// The widget of that ancestor, where a field's live updates go; the widget's
// own parent when no ancestor keeps the flag.
QWidget* FieldOwnerWidget(const QWidget* widget);

}  // namespace vgp
