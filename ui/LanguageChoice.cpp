#include "ui/LanguageChoice.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>
#include <memory>

#include "ui/Prompts.h"

namespace {

const char* const kKey = "language";

std::unique_ptr<QSettings> Settings() {
  // Named here rather than taken from the application, which does not exist
  // yet when the language is read.
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("hashlab"), QStringLiteral("hashlab"));
}

const char* NameOf(TLanguage language) { return language == TLanguage::English ? "en" : "ru"; }

}  // namespace

TLanguage SavedLanguage() {
  const auto named = LanguageNamed(Settings()->value(QLatin1String(kKey)).toString().toStdString());
  return named.value_or(TLanguage::Russian);
}

bool SaveLanguage(TLanguage language) {
  const auto settings = Settings();
  settings->setValue(QLatin1String(kKey), QLatin1String(NameOf(language)));
  settings->sync();
  return settings->status() == QSettings::NoError;
}

QMenu* AddLanguageMenu(QMenu* menu, QWidget* owner) {
  // In both languages: whoever cannot read the one shown finds the other.
  // In both languages, with the underlined letter each keyboard can type.
  QMenu* languages = menu->addMenu(QCoreApplication::translate("LanguageChoice", "&Язык / Language"));
  languages->setObjectName(QStringLiteral("MLanguage"));
  languages->menuAction()->setObjectName(QStringLiteral("MLanguageItem"));
  auto* group = new QActionGroup(languages);
  const TLanguage shown = Language();
  for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
    QAction* a = languages->addAction(language == TLanguage::English ? QStringLiteral("&English")
                                                                     : QStringLiteral("&Русский"));  // same in both languages
    a->setObjectName(QStringLiteral("MLanguage_%1").arg(QLatin1String(NameOf(language))));
    a->setCheckable(true);
    a->setChecked(language == shown);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, languages, [owner, language] {
      if (!SaveLanguage(language)) {
        Prompts().ShowError(owner, QCoreApplication::translate(
                                       "LanguageChoice", "Не удалось сохранить выбор языка в настройках."));
        return;
      }
      if (language == Language()) return;
      const QString english = QStringLiteral("The program will be in English from its next start.\n"  // same in both languages
                                             "Программа будет на английском со следующего запуска.");
      const QString russian = QStringLiteral("Программа будет на русском со следующего запуска.\n"  // same in both languages
                                             "The program will be in Russian from its next start.");
      Prompts().ShowMessage(owner, language == TLanguage::English ? english : russian);
    });
  }
  return languages;
}
