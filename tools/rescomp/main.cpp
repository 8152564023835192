// Resource compiler: turns the readable sources under resources/ into one C++
// source that the core links, so that the program carries its texts, menus and
// dialog templates without reading files at run time. A malformed source ends
// with "<file>:<line>: error: ..." and exit status 1.
//
// Usage: rescomp -o <out.cpp> -l <string_lists.txt> [-c <commands.txt>]
//                [--strings <file>...] [--menus <file>...] [--dialogs <file>...]

#include <iostream>
#include <string>
#include <vector>

#include "emit.h"
#include "source_text.h"

namespace {

struct Arguments {
  std::string out;
  std::string lists;
  std::string commands;
  std::vector<std::string> strings;
  std::vector<std::string> menus;
  std::vector<std::string> dialogs;
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
  std::vector<std::string>* files = nullptr;
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    if ((a == "-o" || a == "-l" || a == "-c") && k + 1 < argc) {
      (a == "-o" ? args.out : a == "-l" ? args.lists : args.commands) = argv[++k];
      files = nullptr;
    } else if (a == "--strings") {
      files = &args.strings;
    } else if (a == "--menus") {
      files = &args.menus;
    } else if (a == "--dialogs") {
      files = &args.dialogs;
    } else if (files != nullptr && !a.empty() && a[0] != '-') {
      files->push_back(a);
    } else {
      return false;
    }
  }
  return !args.out.empty() && !args.lists.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::cerr << "usage: rescomp -o <out.cpp> -l <string_lists.txt> [-c <commands.txt>] [--strings <file>...]"
                 " [--menus <file>...] [--dialogs <file>...]\n";
    return 2;
  }
  try {
    rescomp::ResourceSet set;
    set.lists = rescomp::ReadStringLists(args.lists);
    for (const auto& path : args.strings) rescomp::ReadStrings(path, set.lists, set.strings);
    if (!args.commands.empty()) set.commands = rescomp::ReadCommandTable(args.commands);
    if (!args.menus.empty() && !set.commands.loaded)
      throw rescomp::ResourceError("rescomp", "menus need the command table (-c <commands.txt>)");
    for (const auto& path : args.menus) rescomp::ReadMenuFile(path, set.commands, set.menus);
    rescomp::CheckMenuShortcuts(set.menus);
    for (const auto& path : args.dialogs) rescomp::ReadDialogFile(path, set.dialogs);
    rescomp::WriteIfChanged(args.out, rescomp::EmitResources(set));
  } catch (const rescomp::ResourceError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "rescomp: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
