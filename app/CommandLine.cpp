/*
 * Picks the program's own options out of the argument list and leaves the rest to Qt. Help and
 * --reset-settings are flags, --set keeps its code as typed, and --seed must be a whole decimal
 * number in the 32-bit range. The first error found ends the reading: the options come back with
 * Error set and whatever was read before it.
 */
#include "app/CommandLine.h"

namespace {

// The largest value a std::uint32_t holds.
constexpr std::uint32_t kMostSeed = 4294967295u;

// A seed as typed: decimal digits only, within the range of a seed.
std::optional<std::uint32_t> SeedOf(const QString& typed) {
  // The length check comes before the number is read. "4294967296" has 10 digits and is refused
  // only by the range check below; "00000000005" has 11 and is refused here.
  if (typed.isEmpty() || typed.size() > 10) return std::nullopt;
  // Only digits pass, so a sign, a space or "0x" is refused.
  for (const QChar c : typed)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  const qulonglong v = typed.toULongLong();
  if (v > kMostSeed) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

QString BadSeed(const QString& typed) {
  return QStringLiteral("--seed: \"%1\" - нужно целое число от 0 до %2").arg(typed).arg(kMostSeed);
}

}  // namespace

TCommandLine ReadCommandLine(const QStringList& arguments) {
  TCommandLine options;
  // The loop starts at 1 because the first argument is the program itself.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      options.Help = true;
      continue;
    }
    if (a == QLatin1String("--set")) {
      if (i + 1 == arguments.size()) {
        options.Error = QStringLiteral("--set: после параметра нужен код набора, например 1-23-2-1258-5");
        return options;
      }
      // The next argument is taken as the code even when it begins with a dash.
      options.Set = arguments[++i];
      continue;
    }
    if (a.startsWith(QLatin1String("--set="))) {
      // "--set=" with nothing after it still sets Set, to an empty code.
      options.Set = a.mid(6);
      continue;
    }
    if (a == QLatin1String("--reset-settings")) {
      options.ResetSettings = true;
      continue;
    }
    QString typed;
    if (a == QLatin1String("--seed")) {
      if (i + 1 == arguments.size()) {
        options.Error = QStringLiteral("--seed: после параметра нужно число от 0 до %1").arg(kMostSeed);
        return options;
      }
      typed = arguments[++i];
    } else if (a.startsWith(QLatin1String("--seed="))) {
      typed = a.mid(7);
    } else {
      // Qt's own: -platform, -style, a display ...
      continue;
    }
    // A later --seed replaces an earlier one, and a later --set does the same.
    options.Seed = SeedOf(typed);
    if (!options.Seed) {
      options.Error = BadSeed(typed);
      return options;
    }
  }
  return options;
}

QString CommandLineHelp() {
  return QStringLiteral(
      "Использование: hashlab [--set КОД | --seed N] [--reset-settings] [--version] [параметры Qt]\n"
      "\n"
      "  --set КОД   открыть окно «Упражнения» на наборе с этим кодом от\n"
      "              преподавателя (например 1-23-2-1258-5): у всех с одним\n"
      "              кодом одни и те же задания в том же порядке\n"
      "  --seed N    набор упражнений номер N (от 0 до 4294967295): с одним\n"
      "              номером у всех одни и те же задания; без него номер\n"
      "              берётся от часов и виден в окне «Упражнения»\n"
      "  --reset-settings\n"
      "              забыть выбранное в прошлые разы (настройки, папки,\n"
      "              места и размеры окон) и начать как в первый раз\n"
      "  --version   версия программы и её лицензия\n"
      "  -h, --help  эта справка\n"
      "\n"
      "Прочие параметры принимает Qt: -platform, -style и другие.\n");
}
