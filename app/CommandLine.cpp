#include "CommandLine.h"

#include <QCommandLineParser>

namespace {

constexpr std::uint32_t kMostSeed = 4294967295u;

// A seed as typed: decimal digits only, within the range of a seed.
std::optional<std::uint32_t> SeedOf(const QString& typed) {
  if (typed.isEmpty() || typed.size() > 10) return std::nullopt;
  for (const QChar c : typed)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  const qulonglong v = typed.toULongLong();
  if (v > kMostSeed) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

}  // namespace

TCommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("N"));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  parser.addOption(seed);
  parser.addOption(help);
  TCommandLine options;
  if (!parser.parse(arguments)) {
    options.Error = parser.errorText();
    return options;
  }
  options.Help = parser.isSet(help);
  if (parser.isSet(seed)) {
    const QString typed = parser.value(seed);
    options.Seed = SeedOf(typed);
    if (!options.Seed)
      options.Error =
          QStringLiteral("--seed: \"%1\" - нужно целое число от 0 до %2").arg(typed).arg(kMostSeed);
  }
  if (options.Error.isEmpty() && !parser.positionalArguments().isEmpty())
    options.Error = QStringLiteral("лишний аргумент \"%1\"").arg(parser.positionalArguments().first());
  return options;
}

QString CommandLineHelp() {
  return QStringLiteral(
      "Использование: hashlab [--seed N]\n"
      "\n"
      "  --seed N    набор упражнений номер N (от 0 до 4294967295): с одним\n"
      "              номером у всех одни и те же задания; без него номер\n"
      "              берётся от часов и виден в окне «Упражнения»\n"
      "  -h, --help  эта справка\n");
}
