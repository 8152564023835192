#pragma once
// The folder picker: the program's own file dialog made to show folders only,
// with an optional check box below the folder view. OK hands back the folder
// being browsed, or the sub-folder selected in it. The sketch keeps animating
// while the picker is open.

#include <QFileDialog>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QCheckBox;

namespace vgp {

inline constexpr size_t kFolderSlotBytes = 2048;
inline constexpr int32_t kFolderCheckId = 1566;

struct FolderDialogRequest {
  std::u16string title;         // empty: the dialog's own
  std::u16string prompt;        // not shown by the picker
  std::u16string checkCaption;  // empty: no check box
  std::u16string okCaption;     // empty: the dialog's own
  // In: the first folder shown (empty: the user's home); out: the
  // chosen one. UTF-8, zero-terminated.
  std::array<char, kFolderSlotBytes> folder{};
  int32_t checkState = 0;  // in: the box's first state; out: its state on OK
};

// The slot's folder as text (up to its terminator).
std::u16string FolderOfRequest(const FolderDialogRequest& request);
// Puts the folder into the slot as UTF-8 with its terminator; a folder that
// does not fit whole is refused (false) and the slot keeps what it held.
bool StoreFolderInRequest(FolderDialogRequest& request, std::u16string_view folder);

class CVgpFolderDialog final : public QFileDialog {
  Q_OBJECT
 public:
  explicit CVgpFolderDialog(FolderDialogRequest& request, QWidget* parent = nullptr);

  // The box of the caller's caption, or null without one.
  QCheckBox* CheckBox() const { return check_; }
  // What OK would hand back now: the selected sub-folder, else the folder
  // being browsed, with links resolved where they can be.
  QString FolderToReturn() const;

 public slots:
  // Ends with OK when the folder fits the caller's slot; a folder that does
  // not fit is refused with a beep and the picker stays open.
  void accept() override;

 private:
  FolderDialogRequest& request_;
  QCheckBox* check_ = nullptr;
};

// Runs the picker modally; true when it ended with OK, the request's folder
// and check state then holding the result. Cancel leaves the request alone.
bool RunFolderDialog(FolderDialogRequest& request);

}  // namespace vgp
