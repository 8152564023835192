// The folder picker on the program's own (not the desktop's) file dialog.

#include "dialogs/widgets/folder_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "platform/services/platform_services.h"

namespace vgp {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The controls of the dialog's file name and file type, which a folder
// picker has no use for.
constexpr const char* kHiddenControls[] = {"fileNameLabel", "fileNameEdit", "fileTypeLabel", "fileTypeCombo"};

}  // namespace

std::u16string FolderOfRequest(const FolderDialogRequest& request) {
  const size_t length = strnlen(request.folder.data(), request.folder.size());
  return QString::fromUtf8(request.folder.data(), static_cast<qsizetype>(length)).toStdU16String();
}

bool StoreFolderInRequest(FolderDialogRequest& request, std::u16string_view folder) {
  const QByteArray bytes = ToQString(folder).toUtf8();
  if (static_cast<size_t>(bytes.size()) >= request.folder.size()) return false;
  request.folder.fill(0);
  std::memcpy(request.folder.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

CVgpFolderDialog::CVgpFolderDialog(FolderDialogRequest& request, QWidget* parent)
    : QFileDialog(parent), request_(request) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::ShowDirsOnly, true);
  setFileMode(QFileDialog::Directory);
  setAcceptMode(QFileDialog::AcceptOpen);
  const std::u16string initial = FolderOfRequest(request);
  // Without a folder of its own the picker starts in the user's home, not in
  // whatever folder the program was started from.
  setDirectory(initial.empty() ? QDir::homePath() : ToQString(initial));
  if (!request.title.empty()) setWindowTitle(ToQString(request.title));
  if (!request.okCaption.empty()) setLabelText(QFileDialog::Accept, ToQString(request.okCaption));
  for (const char* name : kHiddenControls) {
    if (QWidget* control = findChild<QWidget*>(QLatin1String(name))) control->hide();
  }
  if (!request.checkCaption.empty()) {
    check_ = new QCheckBox(ToQString(request.checkCaption), this);
    check_->setObjectName(QStringLiteral("control%1").arg(kFolderCheckId));
    check_->setChecked(request.checkState != 0);
    // Below the folder view, across the dialog, as the child template places it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      grid->addWidget(check_, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
}

QString CVgpFolderDialog::FolderToReturn() const {
  const QString browsed = directory().absolutePath();
  QString chosen = browsed;
  const QStringList selected = selectedFiles();
  if (!selected.isEmpty() && QFileInfo(selected.first()).isDir()) chosen = selected.first();
  const QString resolved = QFileInfo(chosen).canonicalFilePath();
  return QDir::toNativeSeparators(resolved.isEmpty() ? chosen : resolved);
}

void CVgpFolderDialog::accept() {
  const QString folder = FolderToReturn();
  FolderDialogRequest result = request_;
  if (!StoreFolderInRequest(result, folder.toStdU16String())) {
    Platform().MessageBeep(0);
    return;
  }
  if (check_) result.checkState = check_->isChecked() ? 1 : 0;
  request_ = result;
  QDialog::accept();
}

bool RunFolderDialog(FolderDialogRequest& request) {
  CVgpFolderDialog dialog(request, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vgp
