#pragma once
// CCustToolDialog, "创建自定义变换" (template 288): the name of a new custom
// transformation. OK is offered only while the name has a character other
// than a space.

#include <QString>

#include "dialogs/framework/vgp_dialog.h"

class QLineEdit;

namespace vgp {

class CCustToolDialog : public CVGPDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 288;
  static constexpr int kNameEdit = 1442;
  static constexpr int kHelpTopic = 62;
  // The name is read back cut to this many UTF-16 units.
  static constexpr int kNameLimit = 254;

  explicit CCustToolDialog(QWidget* parent = nullptr);

  QString name;
  QLineEdit* NameEdit() const;

  // Runs the dialog over the name; the edited name comes back in it (cut to
  // 254 units on a character boundary) whatever the answer. True on OK.
  static bool Run(std::u16string& text);

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;

 private:
  void UpdateOkButton();
};

}  // namespace vgp
