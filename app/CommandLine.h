// The program's own options on its command line.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct TCommandLine {
  std::optional<std::uint32_t> Seed;  // --seed N: the set of exercises
  // --set CODE: a teacher's set code as typed, for the exercises window to
  // open on; the window reads it and shows what is wrong with it.
  std::optional<QString> Set;
  bool Help = false;                  // --help: the usage, and nothing else
  bool ResetSettings = false;         // --reset-settings: start from the defaults
  QString Error;                      // what is wrong with the options; empty: nothing
};

// The program's options among its arguments, the program first; read before
// the application exists, so that a bad option or --help needs no display.
// What is not the program's is left to Qt (-platform, -style ...).
TCommandLine ReadCommandLine(const QStringList& arguments);
// What --help prints.
QString CommandLineHelp();
