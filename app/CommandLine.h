// The program's own options on its command line.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct TCommandLine {
  std::optional<std::uint32_t> Seed;  // --seed N: the set of exercises
  bool Help = false;                  // --help: the usage, and nothing else
  QString Error;                      // what is wrong with the options; empty: nothing
};

// The options among the arguments as QApplication::arguments() gives them,
// the program first.
TCommandLine ReadCommandLine(const QStringList& arguments);
// What --help prints.
QString CommandLineHelp();
