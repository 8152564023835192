// The recent-file list in the settings and its items in the File menu.

#include "app/document/recent_files.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "app/document/file_name_bytes.h"

namespace vgp {

namespace {

// Keeps the recent files in the settings and mirrors them as items of the File menu. Adding or
// removing a file reads the whole list with RecentFiles, edits it in memory and writes every slot
// back through Store, so the settings are the only state. The menu does not follow by itself:
// UpdateRecentFileMenu has to run after a change for the items to match.
constexpr char kSection[] = "Recent File List";
constexpr char kItemName[] = "recentFile";
constexpr char kSeparatorName[] = "recentFileSeparator";
constexpr int kShownLength = 30;

QString Key(int index) { return QStringLiteral("%1/File%2").arg(QLatin1String(kSection)).arg(index + 1); }

// A path whose name is not UTF-8 holds its odd bytes escaped as characters
// that no settings file can carry: it is kept by the system's bytes instead.
QVariant StoredForm(const QString& path) {
  // Text that survives the round trip through UTF-8 is stored as a string, other paths as a
  // QByteArray. PathOfStored picks the way back by that type alone.
  const QByteArray bytes = SystemBytesOf(path);
  if (!bytes.isEmpty() && QString::fromUtf8(bytes) != path) return bytes;
  return QDir::toNativeSeparators(path);
}

QString PathOfStored(const QVariant& value) {
  if (value.typeId() == QMetaType::QByteArray) return PathFromSystemBytes(value.toByteArray());
  return QDir::fromNativeSeparators(value.toString());
}

void Store(const QStringList& files) {
  QSettings settings;
  // Slots past the end of the list are removed, or an old entry would come back at the next read.
  for (int i = 0; i < kRecentFileCount; ++i) {
    if (i < files.size()) {
      settings.setValue(Key(i), StoredForm(files[i]));
    } else {
      settings.remove(Key(i));
    }
  }
}

bool SamePath(const QString& a, const QString& b) { return AbsolutePathOf(a) == AbsolutePathOf(b); }

// With "/home/user/projects/maths/circle.vgp" (36 characters), "maths" and then "projects" are
// kept, and "user" would make 35, so the result is "/.../projects/maths/circle.vgp", exactly 30.
QString Shortened(const QString& path) {
  if (path.size() <= kShownLength) return path;
  const QString separator = QStringLiteral("/");
  const QStringList parts = path.split(separator);
  const QString root = path.startsWith(separator) ? separator : parts.front() + separator;
  const QString name = parts.back();
  // The folders nearest the file are kept while they fit.
  QString tail = name;
  for (int i = static_cast<int>(parts.size()) - 2; i > 0; --i) {
    const QString longer = parts[i] + separator + tail;
    // The 4 is the length of ".../".
    if (root.size() + 4 + longer.size() > kShownLength) break;
    tail = longer;
  }
  const QString shortened = root + QStringLiteral(".../") + tail;
  return shortened.size() <= kShownLength ? shortened : name;
}

}  // namespace

QStringList RecentFiles() {
  QSettings settings;
  QStringList files;
  for (int i = 0; i < kRecentFileCount; ++i) {
    const QString file = PathOfStored(settings.value(Key(i)));
    // Empty slots are skipped, so a position in the result may differ from the slot number in the
    // settings.
    if (!file.isEmpty()) files.append(file);
  }
  return files;
}

void AddRecentFile(const QString& path) {
  if (path.isEmpty()) return;
  const QString absolute = AbsolutePathOf(path);
  QStringList files = RecentFiles();
  // The old entry goes before the new one is put in front, so opening a listed file again pushes
  // no other file out.
  files.removeIf([&](const QString& file) { return SamePath(file, absolute); });
  files.prepend(absolute);
  while (files.size() > kRecentFileCount) files.removeLast();
  Store(files);
}

void RemoveRecentFile(int index) {
  QStringList files = RecentFiles();
  if (index < 0 || index >= files.size()) return;
  files.removeAt(index);
  Store(files);
}

QString RecentFileItemText(int index, const QString& path) {
  QString shown = Shortened(ReadablePath(QDir::fromNativeSeparators(path)));
  // Doubled after the shortening, so that the extra ampersands do not count towards the length; a
  // single one would become a menu mnemonic.
  shown.replace(QStringLiteral("&"), QStringLiteral("&&"));
  return QStringLiteral("&%1 ").arg(index + 1) + shown;
}

void UpdateRecentFileMenu(QMenu* fileMenu, const std::function<void(uint32_t)>& handler) {
  if (fileMenu == nullptr) return;
  // actions() returns a copy of the list, so items can be removed and deleted inside the loop.
  for (QAction* action : fileMenu->actions()) {
    if (action->objectName() == QLatin1String(kItemName) || action->objectName() == QLatin1String(kSeparatorName)) {
      fileMenu->removeAction(action);
      delete action;
    }
  }
  const QStringList files = RecentFiles();
  // Asked for again after the removal, so that the insertion point cannot be an action just
  // deleted.
  const QList<QAction*> items = fileMenu->actions();
  if (files.isEmpty() || items.isEmpty()) return;
  QAction* before = items.back();
  for (int i = 0; i < files.size(); ++i) {
    auto* item = new QAction(RecentFileItemText(i, files[i]), fileMenu);
    item->setObjectName(QString::fromLatin1(kItemName));
    item->setStatusTip(ReadablePath(files[i]));
    const uint32_t command = kFirstRecentFileCommand + static_cast<uint32_t>(i);
    item->setData(command);
    QObject::connect(item, &QAction::triggered, fileMenu, [handler, command] {
      if (handler) handler(command);
    });
    fileMenu->insertAction(before, item);
  }
  auto* separator = new QAction(fileMenu);
  separator->setSeparator(true);
  separator->setObjectName(QString::fromLatin1(kSeparatorName));
  fileMenu->insertAction(before, separator);
}

}  // namespace vgp
