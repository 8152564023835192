#pragma once
// Files named by bytes that are not UTF-8 (names made under other code pages,
// as zip files and memory sticks from Chinese systems carry them): the shell
// keeps such a path with its odd bytes escaped (see file_errors.h), opens and
// saves the file by its very bytes, and shows the name as a person reads it.
// Qt's own file classes would turn those bytes into replacement characters,
// so the checks here go to the system directly.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vgp {

// A path from the system's bytes (an argument, a folder entry).
QString PathFromSystemBytes(const QByteArray& bytes);
// The program's arguments after its name, each taken by its bytes.
QStringList ArgumentsFromBytes(int argc, const char* const* argv);
// The bytes the system knows the path by; empty for a path that names no file.
QByteArray SystemBytesOf(const QString& path);

// The path made absolute against the current folder and cleaned of "." and
// ".." segments, its bytes kept.
QString AbsolutePathOf(const QString& path);
// The last segment of the path and the whole path, for titles and messages;
// control characters (a newline in a name) show as their signs.
QString ReadableFileName(const QString& path);
QString ReadablePath(const QString& path);

// What a file dialog hands back for a name that is not UTF-8 has lost its
// bytes to replacement characters, or was typed as the program shows the
// name: the one entry of its folder that reads the same either way is the
// file meant. A path that names a file, or that nothing matches, comes back
// as it is.
QString RecoverChosenPath(const QString& chosen);

}  // namespace vgp
