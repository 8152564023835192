#include "app/startup/qt_chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdint>

#include "app/frame/resource_text.h"

namespace vgp {

namespace {

constexpr uint16_t kFolderText = 61712;
constexpr uint16_t kDriveText = 61713;
constexpr uint16_t kShortcutText = 61714;
constexpr uint16_t kUnknownText = 61715;
constexpr uint16_t kFileText = 61716;

// Qt 6 asks for the kinds of the file dialog's entries under the context
// "QAbstractFileIconProvider", while its Chinese translation still carries
// them under "QFileDialog": without this the list reads "Folder". The texts
// are read once, as the file system model asks from its own thread.
class FileKindTexts final : public QTranslator {
 public:
  explicit FileKindTexts(QObject* parent)
      : QTranslator(parent),
        folder_(ResourceQString(kFolderText)),
        drive_(ResourceQString(kDriveText)),
        shortcut_(ResourceQString(kShortcutText)),
        file_(ResourceQString(kFileText)),
        unknown_(ResourceQString(kUnknownText)) {}

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (context == nullptr || sourceText == nullptr || qstrcmp(context, "QAbstractFileIconProvider") != 0) {
      return QString();
    }
    const QByteArrayView source(sourceText);
    if (source == "Folder" || source == "File Folder") return folder_;
    if (source == "Drive") return drive_;
    if (source == "Shortcut" || source == "Alias") return shortcut_;
    if (source == "File") return file_;
    if (source == "Unknown") return unknown_;
    return QString();
  }

 private:
  const QString folder_;
  const QString drive_;
  const QString shortcut_;
  const QString file_;
  const QString unknown_;
};

}  // namespace

bool InstallQtChineseTexts() {
  // The translators live as long as the program, owned by the application.
  QCoreApplication::installTranslator(new FileKindTexts(QCoreApplication::instance()));
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace vgp
