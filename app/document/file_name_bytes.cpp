// Paths kept by their bytes, and their names shown readably.

#include "app/document/file_name_bytes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <string>

#include "VGPCore/document/streams/file_errors.h"

namespace vgp {

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

QString CurrentFolder() {
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return QDir::currentPath();
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return FromU16(PathFromSystem(buffer));
}

// Control characters in a name (a newline, a tab) would break a title or a
// message across lines: each is shown as its sign from the control pictures.
QString Shown(const std::u16string& text) {
  constexpr char16_t kControlPictures = 0x2400;
  constexpr char16_t kDeletePicture = 0x2421;
  QString shown = FromU16(text);
  for (QChar& c : shown) {
    if (c.unicode() < 0x20) {
      c = QChar(static_cast<char16_t>(kControlPictures + c.unicode()));
    } else if (c.unicode() == 0x7F) {
      c = QChar(kDeletePicture);
    }
  }
  return shown;
}

}  // namespace

QString PathFromSystemBytes(const QByteArray& bytes) {
  return FromU16(PathFromSystem(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

QStringList ArgumentsFromBytes(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(PathFromSystemBytes(QByteArray(argv[i])));
  return arguments;
}

QByteArray SystemBytesOf(const QString& path) {
  std::string bytes;
  if (!PathToSystem(ToU16(path), bytes)) return QByteArray();
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString AbsolutePathOf(const QString& path) {
  if (path.isEmpty()) return path;
  // cleanPath works on the text alone, so escaped bytes pass through it.
  return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : CurrentFolder() + u'/' + path);
}

QString ReadableFileName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return Shown(ReadablePathText(ToU16(slash < 0 ? path : path.mid(slash + 1))));
}

QString ReadablePath(const QString& path) { return Shown(ReadablePathText(ToU16(path))); }

QString RecoverChosenPath(const QString& chosen) {
  const QByteArray bytes = SystemBytesOf(chosen);
  struct stat info;
  if (bytes.isEmpty() || ::stat(bytes.constData(), &info) == 0) return chosen;
  const qsizetype slash = chosen.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QStringLiteral(".") : chosen.left(slash + 1);
  const QString name = slash < 0 ? chosen : chosen.mid(slash + 1);
  const QByteArray folderBytes = SystemBytesOf(folder);
  DIR* dir = folderBytes.isEmpty() ? nullptr : ::opendir(folderBytes.constData());
  if (dir == nullptr) return chosen;
  QString found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    // The name as Qt decodes it (the dialog's own lists), or as the program
    // shows it (titles, the recent files), which a user may type.
    const QString entryPath = PathFromSystemBytes(QByteArray(entry->d_name));
    if (QFile::decodeName(entry->d_name) != name && ReadableFileName(entryPath) != name) continue;
    found = entryPath;
    ++matches;
  }
  ::closedir(dir);
  // Two names that read alike cannot be told apart: neither is guessed.
  if (matches != 1) return chosen;
  return (slash < 0 ? QString() : folder) + found;
}

}  // namespace vgp
