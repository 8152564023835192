#pragma once
// The four most recently opened or saved documents, kept in the
// application's settings ("Recent File List", "File1" to "File4", the most
// recent first), and their items in the File menu.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QMenu;

namespace vgp {

inline constexpr int kRecentFileCount = 4;
// The commands of the four items, the first the most recent.
inline constexpr uint32_t kFirstRecentFileCommand = 57616;
inline constexpr uint32_t kLastRecentFileCommand = kFirstRecentFileCommand + kRecentFileCount - 1;

// The list as the settings hold it; empty and unreadable entries are skipped.
QStringList RecentFiles();
// Puts the file (made absolute) in front; a file already listed moves up,
// the fifth drops out.
void AddRecentFile(const QString& path);
// Takes the n-th entry out (a file that no longer opens).
void RemoveRecentFile(int index);

// The text of the n-th item: "&n " and the path, shortened to 30 characters
// by leaving out folders after the root (".../"), or to the file name alone
// when even that is longer; ampersands in the path are shown as such.
QString RecentFileItemText(int index, const QString& path);

// Rebuilds the list's items in the File menu, just before its last item
// (Exit), followed by a separator; with an empty list the menu keeps none.
// The items carry their commands as data and run them through the handler.
void UpdateRecentFileMenu(QMenu* fileMenu, const std::function<void(uint32_t)>& handler);

}  // namespace vgp
