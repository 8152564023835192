// Reading and writing the application's "Settings" values.

#include "app/startup/app_settings.h"

#include <QSettings>

namespace vgp {

namespace {
// The slash makes "Settings" a group in QSettings; reading and writing must both build their keys
// here.
QString Key(const QString& name) { return QStringLiteral("Settings/") + name; }
}  // namespace

bool GetProfileFlag(const QString& name, bool current) {
  const QString value = QSettings().value(Key(name)).toString();
  if (value == QLatin1String("1")) return true;
  if (value == QLatin1String("0")) return false;
  return current;
}

QString GetProfileText(const QString& name) { return QSettings().value(Key(name)).toString(); }

// Stored as text because GetProfileFlag knows only "1" and "0"; a bool would read back as "true"
// or "false" and be ignored.
void WriteProfileFlag(const QString& name, bool value) {
  QSettings().setValue(Key(name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace vgp
