#pragma once
// The program's command line: its own options beside the file names that go
// on to the document manager.
//
// A flag is an argument that begins with '/' or '-'. Each flag is entered as
// "TRUE" and waits for a value: the next plain argument becomes its value,
// and when the flag is one of the value-taking options ("t", "pref", "f") that
// argument is consumed; after any other flag it is also taken as a file name.
// Names are compared exactly, so "PREF" is not "pref".

#include <QMap>
#include <QString>
#include <QStringList>

namespace vgp {

struct CommandLineInfo {
  QMap<QString, QString> options;  // OptionMap
  QString lastFlag;                // LastFlag: a flag still waiting for a value
  QStringList files;               // what reaches the document manager
  bool embedding = false;          // the embedding or automation switch
};

bool IsValueTakingOption(const QString& flag);
// One argument, as the parser meets it.
void ParseParam(CommandLineInfo& info, const QString& text, bool isFlag);
// Every argument after the program's name.
CommandLineInfo ParseCommandLine(const QStringList& arguments);
bool HasCommandLineOption(const CommandLineInfo& info, const QString& name);

}  // namespace vgp
