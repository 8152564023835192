// Parsing the program's command line.

#include "app/startup/command_line.h"

#include <array>

namespace vgp {

namespace {
const std::array<const char*, 3> kValueTakingOptions = {"t", "pref", "f"};
}  // namespace

bool IsValueTakingOption(const QString& flag) {
  for (const char* name : kValueTakingOptions) {
    if (flag == QLatin1String(name)) return true;
  }
  return false;
}

void ParseParam(CommandLineInfo& info, const QString& text, bool isFlag) {
  if (isFlag) {
    info.options.insert(text, QStringLiteral("TRUE"));
    info.lastFlag = text;
    // The switches by which a container or an automation client starts the
    // program ask for no window.
    if (text.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0) {
      info.embedding = true;
    }
    return;
  }
  if (!info.lastFlag.isEmpty()) {
    info.options.insert(info.lastFlag, text);
    const bool consumed = IsValueTakingOption(info.lastFlag);
    info.lastFlag.clear();
    if (consumed) return;
  }
  info.files.append(text);
}

CommandLineInfo ParseCommandLine(const QStringList& arguments) {
  CommandLineInfo info;
  for (const QString& argument : arguments) {
    const bool isFlag = argument.size() > 1 && (argument.startsWith(u'-') || argument.startsWith(u'/'));
    // An absolute path on this system begins with '/', and is a file, not a flag.
    const bool isPath = argument.startsWith(u'/') && argument.indexOf(u'/', 1) > 0;
    if (isFlag && !isPath) {
      ParseParam(info, argument.mid(1), true);
    } else {
      ParseParam(info, argument, false);
    }
  }
  return info;
}

bool HasCommandLineOption(const CommandLineInfo& info, const QString& name) { return info.options.contains(name); }

}  // namespace vgp
