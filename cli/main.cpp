// hashlab-cli: the table file, the hash functions and their quality, from
// the command line.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <new>

#include "CliSupport.h"
#include "Commands.h"
#include "UHash.h"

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

std::string UsageHint(const CLI::App& app) {
  const CLI::App* sub = ChosenSubcommand(app);
  const std::string usage = UsageOf(sub);
  if (sub == nullptr || usage.empty())
    return "Использование: hashlab-cli ПОДКОМАНДА ...  (список: hashlab-cli --help)\n";
  return "Использование: " + usage + "\nПодробнее: hashlab-cli " + sub->get_name() + " --help\n";
}

}  // namespace

CLI::App* AddSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                        const std::string& usage) {
  CLI::App* sub = app.add_subcommand(name, description);
  Usages()[sub] = usage;
  return sub;
}

std::string UsageOf(const CLI::App* sub) {
  const auto it = Usages().find(sub);
  return it == Usages().end() ? std::string() : it->second;
}

}  // namespace cli

namespace {

int Parse(CLI::App& app, const cli::TCommand& run, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version are a success; every other parse failure is bad usage.
    return app.exit(e) == 0 ? cli::ExitDone : cli::ExitUsage;
  }

  try {
    return run();
  } catch (const cli::TUsageError& e) {
    std::cerr << e.what() << '\n' << cli::UsageHint(app);
    return cli::ExitUsage;
  } catch (const cli::TMissingFile& e) {
    std::cerr << e.what() << '\n';
    return cli::ExitIo;
  } catch (const EInOutError& e) {
    std::cerr << e.what() << ".\n";
    return cli::ExitIo;
  } catch (const std::bad_alloc&) {
    std::cerr << "Недостаточно памяти.\n";
    return cli::ExitIo;
  }
}

// Output that never reached its file (a full disk, say) is no success.
int CheckOutput(int status) {
  if (std::cout.flush()) return status;
  std::cerr << "Не удалось записать стандартный вывод.\n";
  return status == cli::ExitUsage ? status : cli::ExitIo;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "hashlab-cli - таблица из 71 ячейки с открытой адресацией, её файл (.dat) и оценка "
      "качества трёх хеш-функций.\n"
      "Коды завершения: 0 готово, 1 отрицательный результат (не найдено, таблица полна), "
      "2 неверный вызов, 3 ошибка ввода-вывода.",
      "hashlab-cli"};
  app.require_subcommand(1, 1);
  app.set_help_flag("-h,--help", "показать эту справку и выйти");

  cli::TCommand run;
  cli::AddTableCommands(app, run);
  cli::AddQualityCommands(app, run);
  // Set after the subcommands, which would otherwise inherit them.
  app.set_help_all_flag("--help-all", "описание всех подкоманд со всеми параметрами");
  app.set_version_flag("--version",
                       "hashlab-cli " HASHLAB_VERSION "\n"
                       "Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later)",
                       "показать версию и лицензию и выйти");
  app.footer("Параметры подкоманды: hashlab-cli ПОДКОМАНДА --help");

  app.failure_message([](const CLI::App* top, const CLI::Error& e) {
    return std::string(e.what()) + "\n" + cli::UsageHint(*top);
  });

  return CheckOutput(Parse(app, run, argc, argv));
}
