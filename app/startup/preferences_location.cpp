// The preferences file's place on this machine.

#include "app/startup/preferences_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vgp {

QString DefaultPreferencesPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(folder).filePath(QString::fromStdU16String(std::u16string(kPreferencesFileName)));
}

// A relative value such as "my.dat" given in /home/u becomes /home/u/my.dat, so a later change of
// the current folder cannot move the file.
QString PreferencesPathFromOption(const QString& value) { return QFileInfo(value).absoluteFilePath(); }

bool AppPreferencesStorage::Write(const PreferencesRecord& prefs) {
  const QString path = QString::fromStdU16String(PreferencesFilePath());
  // mkpath also makes missing parents and succeeds when the folder exists, so it can run before
  // every write.
  if (!path.isEmpty()) QDir().mkpath(QFileInfo(path).absolutePath());
  return PreferencesFileStorage::Write(prefs);
}

}  // namespace vgp
