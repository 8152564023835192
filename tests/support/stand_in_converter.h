#pragma once
// A stand-in for the metafile converter: a shell script in a folder of the
// test's, which reads its request (or not) and answers as its body says.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vgp::testing {

inline QString WriteStandInConverter(const QTemporaryDir& folder, const char* name, const QByteArray& body) {
  const QString path = folder.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write("#!/bin/sh\n" + body + "\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

}  // namespace vgp::testing
