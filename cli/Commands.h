// The subcommands of hashlab-cli, each registered on the application with the
// work it does once the command line is parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cli/CliSupport.h"

namespace cli {

// The work of the chosen subcommand; returns the exit status.
using TCommand = std::function<int()>;

// Adds a subcommand whose callback, when it was chosen, sets run. usage is
// the short usage line shown after a usage error.
CLI::App* AddSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                        const std::string& usage);
// The usage line of a subcommand added above, or empty.
std::string UsageOf(const CLI::App* sub);

// Which subcommands get their options: the one the command line names
// (its first word that is no option), or all of them for --help-all or a
// command line that names none. Building a subcommand's options is most of
// what the parser costs at each start, and only the chosen one is parsed.
void ChooseSubcommandFrom(int argc, char** argv);
bool BuildsOptionsOf(const std::string& name);

// The one way a subcommand is registered: its options live in a TOptions
// that `setup` binds to the subcommand's flags and arguments (for the
// subcommands BuildsOptionsOf names); once the subcommand is chosen, run is
// set to call work with them.
template <typename TOptions, typename TSetup>
void AddCommand(CLI::App& app, TCommand& run, const std::string& name, const std::string& description,
                const std::string& usage, int (*work)(const TOptions&), TSetup setup) {
  auto o = std::make_shared<TOptions>();
  CLI::App* sub = AddSubcommand(app, name, description, usage);
  if (BuildsOptionsOf(name)) setup(sub, *o);
  sub->callback([o, work, &run] { run = [o, work] { return work(*o); }; });
}

// An option or positional taking a whole number from min to max (see
// ParseWhole), checked as the command line is parsed: anything else is bad
// usage, reported with what was typed.
template <typename T>
CLI::Option* AddWhole(CLI::App* sub, const std::string& name, T& value, std::int64_t min,
                      std::int64_t max, const std::string& description) {
  return sub->add_option_function<std::string>(
      name,
      [&value, min, max, name](const std::string& typed) {
        try {
          value = static_cast<T>(ParseWhole(typed, min, max, name));
        } catch (const TUsageError& e) {
          throw CLI::ValidationError(e.what(), CLI::ExitCodes::ValidationError);
        }
      },
      description);
}

// --json: the result as one JSON document.
inline CLI::Option* AddJsonFlag(CLI::App* sub, bool& flag) {
  return sub->add_flag("--json", flag, "результат одним документом JSON");
}

// --wait SECONDS, 0..86400, for the lock of the table file.
inline void AddLockWaitOption(CLI::App* sub) {
  sub->add_option_function<std::string>(
         "--wait",
         [](const std::string& typed) {
           try {
             SetLockWaitSeconds(static_cast<int>(ParseWhole(typed, 0, 86400, "--wait")));
           } catch (const TUsageError& e) {
             throw CLI::ValidationError(e.what(), CLI::ExitCodes::ValidationError);
           }
         },
         "сколько секунд ждать, пока файл таблицы занят другой программой, 0..86400 (по "
         "умолчанию 10; 0 - не ждать); не дождавшись - код 3")
      ->type_name("SECONDS");
}

// The positional FILE: a table file; and --wait, since every command on a
// table file takes its lock.
inline void AddFile(CLI::App* sub, std::string& file) {
  sub->add_option("FILE", file, "файл таблицы (.dat)")->required()->type_name("");
  AddLockWaitOption(sub);
}

// --strict: a key or info that the table would change (a character
// Windows-1251 lacks, more than 255 bytes) is bad usage, not a warning.
inline void AddStrictFlag(CLI::App* sub) {
  sub->add_flag_callback(
      "--strict", [] { SetStrictText(true); },
      "ключ или информацию, которые таблица изменила бы (знака нет в Windows-1251, длиннее 255 "
      "байт), не принимать: код 2, ничего не сделано; без него - предупреждение");
}

// --seed S, 0..4294967295: one seed, the same random keys; without it the
// clock gives one.
struct TSeedOption {
  std::uint32_t value = 0;
  CLI::Option* option = nullptr;
  bool Given() const { return option->count() > 0; }
};

inline void AddSeedOption(CLI::App* sub, TSeedOption& seed) {
  seed.option = AddWhole(
      sub, "--seed", seed.value, 0, 4294967295,
      "зерно генератора (0..4294967295): одно зерно - одни и те же ключи; без него - от часов")
      ->type_name("S");
}

void AddTableCommands(CLI::App& app, TCommand& run);    // hash new dump add find delete edit
void AddQualityCommands(CLI::App& app, TCommand& run);  // keys quality
void AddLabCommands(CLI::App& app, TCommand& run);      // fill experiment
void AddPracticeCommands(CLI::App& app, TCommand& run); // results exercises

}  // namespace cli
