#pragma once
// The small text-entry dialogs the core asks for by name: the name of a new
// custom tool (with the script view shown or hidden from it at once) and the
// address of a lesson server or the key of a published file collection to
// open documents from.

#include <QString>
#include <cstddef>
#include <string>

#include "dialogs/framework/vgp_dialog.h"

class QCheckBox;
class QLineEdit;

namespace vgp {

// The core's name buffer: 255 units with the terminator.
inline constexpr size_t kToolNameCapacity = 255;

class CNameDialog final : public CAnimationFriendlyDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 152;
  static constexpr int kName = 1059;
  static constexpr int kScriptView = 1362;

  explicit CNameDialog(const QString& name, QWidget* parent = nullptr);

  // The edited text after OK; the given text otherwise.
  const QString& Name() const { return name_; }
  QLineEdit* NameEdit() const;
  QCheckBox* ScriptViewBox() const;

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;
  void done(int result) override;

 private:
  QString name_;
};

class CCWLDialog final : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kAddressTemplate = 301;
  static constexpr int kExchangeTemplate = 314;
  static constexpr int kText = 1442;

  // mode 0: a lesson server's address; otherwise an exchange key. capacity:
  // of the caller's buffer, terminator included.
  CCWLDialog(int mode, const QString& text, size_t capacity, QWidget* parent = nullptr);

  const QString& Text() const { return text_; }
  int Mode() const { return mode_; }
  QLineEdit* TextEdit() const;
  // OK only for a text with something besides spaces that fits the buffer.
  virtual void UpdateOkButton();

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;

 private:
  int mode_;
  QString text_;
  size_t capacity_;
};

// The host bridge's entries: run the dialog, copy the text back (within the
// buffer, never half a character) and answer whether the user chose OK.
bool RunToolNameDialog(std::u16string& name);
bool RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity);

}  // namespace vgp
