// hashlab-cli: the table file, the hash functions and their quality, from
// the command line.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "cli/ChartImage.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/FileMessages.h"
#include "cli/Output.h"
#include "files/TempFiles.h"
#include "hash/UHash.h"
#include "quality/KeyStream.h"
#include "text/RussianWords.h"

namespace cli {

namespace {

std::map<const CLI::App*, std::string>& Usages() {
  static std::map<const CLI::App*, std::string> usages;
  return usages;
}

// The subcommand the command line chose, or nullptr.
const CLI::App* ChosenSubcommand(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands()) return sub;
  return nullptr;
}

// "hash, new, dump, ...": the subcommands in the order of --help.
std::string SubcommandList(const CLI::App& app) {
  std::string list;
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    list += (list.empty() ? "" : ", ") + sub->get_name();
  return list;
}

// What went wrong, in words: without a subcommand, the word that is none, and
// the subcommands there are.
std::string FailureText(const CLI::App& app, const CLI::Error& e) {
  if (ChosenSubcommand(app) != nullptr) return e.what();
  const std::vector<std::string> rest = app.remaining();
  const std::string list = "Подкоманды: " + SubcommandList(app);
  if (rest.empty()) return "Нужна подкоманда. " + list;
  const std::string& word = rest.front();
  if (!word.empty() && word.front() == '-') return "Неизвестный параметр \"" + word + "\". " + list;
  return "Неизвестная подкоманда \"" + word + "\". " + list;
}

std::string UsageHint(const CLI::App& app) {
  const CLI::App* sub = ChosenSubcommand(app);
  const std::string usage = UsageOf(sub);
  if (sub == nullptr || usage.empty())
    return "Использование: hashlab-cli ПОДКОМАНДА ...  (список: hashlab-cli --help)\n";
  return "Использование: " + usage + "\nПодробнее: hashlab-cli " + sub->get_name() + " --help\n";
}

// The status, unless what was printed did not all arrive.
int Finished(int status) {
  try {
    FinishOutput();
    return status;
  } catch (const TOutputError& e) {
    std::cerr << e.what() << ".\n";
    return ExitIo;
  }
}

// Runs the chosen subcommand; what ends it becomes the exit status.
int Run(const CLI::App& app, const TCommand& run) {
  try {
    return Finished(run());
  } catch (const TUsageError& e) {
    std::cerr << e.what() << '\n' << UsageHint(app);
    return ExitUsage;
  } catch (const TMissingFile& e) {
    std::cerr << e.what() << '\n';
    return ExitIo;
  } catch (const EInOutError& e) {
    std::cerr << FileErrorText(e) << '\n';
    return ExitIo;
  } catch (const TOutputError& e) {
    std::cerr << e.what() << ".\n";
    return ExitIo;
  } catch (const EKeySetError& e) {
    // A missing dictionary, an encoding with no converter: about the input.
    std::cerr << e.what() << '\n';
    return ExitIo;
  } catch (const TChartError& e) {
    // The painting plug-in is missing or failed: the pictures alone need it.
    std::cerr << e.what() << '\n';
    return ExitIo;
  } catch (const std::bad_alloc&) {
    std::cerr << "Недостаточно памяти.\n";
    return ExitIo;
  }
}

}  // namespace

CLI::App* AddSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                        const std::string& usage) {
  CLI::App* sub = app.add_subcommand(name, description);
  Usages()[sub] = usage;
  return sub;
}

namespace {

// The subcommand named on the command line; empty: build them all.
std::string& Chosen() {
  static std::string chosen;
  return chosen;
}

}  // namespace

void ChooseSubcommandFrom(int argc, char** argv) {
  Chosen().clear();
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--help-all") return;
    if (!word.empty() && word.front() == '-') continue;
    Chosen() = word;
    return;
  }
}

bool BuildsOptionsOf(const std::string& name) { return Chosen().empty() || Chosen() == name; }

std::string UsageOf(const CLI::App* sub) {
  const auto it = Usages().find(sub);
  return it == Usages().end() ? std::string() : it->second;
}

}  // namespace cli

int main(int argc, char** argv) {
  InstallTempCleanup();
  cli::StartOutput();
  CLI::App app{
      "hashlab-cli - таблица из 71 ячейки с открытой адресацией, её файл (.dat) и оценка "
      "качества трёх хеш-функций.\n"
      "Коды завершения: 0 готово, 1 отрицательный результат (не найдено, таблица полна), "
      "2 неверный вызов, 3 ошибка ввода-вывода.",
      "hashlab-cli"};
  app.require_subcommand(1, 1);
  app.set_help_flag("-h,--help", "показать эту справку и выйти");

  cli::TCommand run;
  cli::ChooseSubcommandFrom(argc, argv);
  cli::AddTableCommands(app, run);
  cli::AddQualityCommands(app, run);
  cli::AddLabCommands(app, run);
  cli::AddPracticeCommands(app, run);
  // Set after the subcommands, which would otherwise inherit them.
  app.set_help_all_flag("--help-all", "описание всех подкоманд со всеми параметрами");
  // CLI11 ends the text with a newline of its own.
  std::string version = VersionText("hashlab-cli");
  version.pop_back();
  app.set_version_flag("--version", version, "показать версию и лицензию и выйти");
  app.footer("Параметры подкоманды: hashlab-cli ПОДКОМАНДА --help");

  app.failure_message([](const CLI::App* top, const CLI::Error& e) {
    return cli::FailureText(*top, e) + "\n" + cli::UsageHint(*top);
  });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version are a success; every other parse failure is bad usage.
    return cli::Finished(app.exit(e) == 0 ? cli::ExitDone : cli::ExitUsage);
  }
  return cli::Run(app, run);
}
