// The installed help folder's location.

#include "app/startup/help_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/services/link_paths.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {
constexpr int kHelpNameList = 24;
constexpr int kHelpFolderItem = 2;
}  // namespace

std::optional<std::u16string> HelpFolderUrlUnder(const QString& programFolder) {
  const QString folder =
      QDir(programFolder).filePath(QString::fromStdU16String(GetListString(kHelpNameList, kHelpFolderItem)));
  if (!QFileInfo(folder).isDir()) return std::nullopt;
  std::u16string resolved;
  if (!ResolveShortcutsInPath(resolved, QDir::cleanPath(folder).toStdU16String())) return std::nullopt;
  if (resolved.empty() || resolved.back() != u'/') resolved += u'/';
  // An absolute path brings its own first slash: "file://" and it make three.
  return u"file://" + resolved;
}

std::optional<std::u16string> InstalledHelpFolderUrl() {
  static const std::optional<std::u16string> url = HelpFolderUrlUnder(QCoreApplication::applicationDirPath());
  return url;
}

}  // namespace vgp
