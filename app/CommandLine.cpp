#include "app/CommandLine.h"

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

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString BadSeed(const QString& typed) {
  return Text(Tr("CommandLine", "--seed: \"%1\" - нужно целое число от 0 до %2")).arg(typed).arg(kMostSeed);
}

QString BadLanguage(const QString& typed) {
  return Text(Tr("CommandLine", "--lang: \"%1\" - нужно ru или en")).arg(typed);
}

}  // namespace

TCommandLine ReadCommandLine(const QStringList& arguments) {
  TCommandLine options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      options.Help = true;
      continue;
    }
    if (a == QLatin1String("--lang") || a.startsWith(QLatin1String("--lang="))) {
      QString typed;
      if (a == QLatin1String("--lang")) {
        if (i + 1 == arguments.size()) {
          options.Error = Text(Tr("CommandLine", "--lang: после параметра нужно ru или en"));
          return options;
        }
        typed = arguments[++i];
      } else {
        typed = a.mid(7);
      }
      options.Language = LanguageNamed(typed.toStdString());
      if (!options.Language) {
        options.Error = BadLanguage(typed);
        return options;
      }
      continue;
    }
    if (a == QLatin1String("--set")) {
      if (i + 1 == arguments.size()) {
        options.Error = Text(Tr("CommandLine", "--set: после параметра нужен код набора, например 1-23-2-1258-5"));
        return options;
      }
      options.Set = arguments[++i];
      continue;
    }
    if (a.startsWith(QLatin1String("--set="))) {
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
        options.Error = Text(Tr("CommandLine", "--seed: после параметра нужно число от 0 до %1")).arg(kMostSeed);
        return options;
      }
      typed = arguments[++i];
    } else if (a.startsWith(QLatin1String("--seed="))) {
      typed = a.mid(7);
    } else {
      // Qt's own: -platform, -style, a display ...
      continue;
    }
    options.Seed = SeedOf(typed);
    if (!options.Seed) {
      options.Error = BadSeed(typed);
      return options;
    }
  }
  return options;
}

std::optional<TLanguage> LanguageOfCommandLine(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--lang") && i + 1 < arguments.size())
      return LanguageNamed(arguments[i + 1].toStdString());
    if (a.startsWith(QLatin1String("--lang="))) return LanguageNamed(a.mid(7).toStdString());
  }
  return std::nullopt;
}

QString CommandLineHelp() {
  return Text(Tr("CommandLine", "Использование: hashlab [--set КОД | --seed N] [--lang L] [--reset-settings] [--version] [параметры Qt]\n"
      "\n"
      "  --set КОД   открыть окно «Упражнения» на наборе с этим кодом от\n"
      "              преподавателя (например 1-23-2-1258-5): у всех с одним\n"
      "              кодом одни и те же задания в том же порядке\n"
      "  --seed N    набор упражнений номер N (от 0 до 4294967295): с одним\n"
      "              номером у всех одни и те же задания; без него номер\n"
      "              берётся от часов и виден в окне «Упражнения»\n"
      "  --lang L    язык на этот запуск: ru - русский, en - английский; без\n"
      "              него - выбранный в меню «Исследование» → «Язык / Language»,\n"
      "              а если не выбран, русский\n"
      "  --reset-settings\n"
      "              забыть выбранное в прошлые разы (настройки, папки,\n"
      "              места и размеры окон) и начать как в первый раз\n"
      "  --version   версия программы и её лицензия\n"
      "  -h, --help  эта справка\n"
      "\n"
      "Прочие параметры принимает Qt: -platform, -style и другие.\n"));
}
