// The windows in English: every text a person or a screen reader meets is
// English, and the words that come from the core too.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>

#include "app/AppSetup.h"
#include "tests/ui_support.h"
#include "text/Lang.h"
#include "ui/AccessibleTexts.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormCalc.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormFill.h"

namespace {

// Russian words outside quotes: a quoted key or info is the table's data, in
// whatever letters it has.
bool Russian(QString s) {
  s.remove(QRegularExpression(QStringLiteral("“[^”]*”")));
  s.remove(QStringLiteral("ключ001, ключ002"));
  for (const QChar c : s)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
  return false;
}

// The choice of language names itself in both languages.
bool Bilingual(const QString& s) {
  const QString shown = ShownText(s);
  return shown == QStringLiteral("Язык / Language") || shown == QStringLiteral("Русский");
}

class TEnglishWindows : public TUiTest {
 protected:
  void SetUp() override {
    SetLanguage(TLanguage::English);
    ASSERT_TRUE(english_.load(QStringLiteral(":/i18n/hashlab_en.qm")));
    QApplication::installTranslator(&english_);
    TUiTest::SetUp();
  }
  void TearDown() override {
    TUiTest::TearDown();
    QApplication::removeTranslator(&english_);
    SetLanguage(TLanguage::Russian);
  }

  // Each Russian text on the widget, its actions, its items and headers.
  static void CollectRussian(QWidget* w, QStringList& found) {
    const QString where = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName();
    QStringList texts{w->windowTitle(), w->toolTip(), w->statusTip(), w->accessibleName(),
                      w->accessibleDescription()};
    if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) texts << t->tabText(i) << t->tabToolTip(i);
    if (auto* t = qobject_cast<QTableWidget*>(w))
      for (int c = 0; c < t->columnCount(); ++c)
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) texts << h->text() << h->toolTip();
    if (auto* m = qobject_cast<QMenu*>(w)) texts << m->title();
    for (const QAction* a : w->actions()) texts << a->text() << a->toolTip() << a->statusTip();
    for (const QString& t : texts)
      if (Russian(t) && !Bilingual(t)) found << where + QStringLiteral(": ") + t;
  }

  QTranslator english_;
};

TEST_F(TEnglishWindows, EveryWindowShowsEnglishOnly) {
  // Every window the program has, open at once.
  FormMain->MCalc->trigger();
  FormMain->MExperiments->trigger();
  FormMain->MExercises->trigger();
  FormMain->MAnalysis->trigger();
  FormMain->MFill->trigger();
  for (QWidget* dialog : std::initializer_list<QWidget*>{FormAdd, FormEdit, FormFind, FormDel}) dialog->show();
  ASSERT_NE(FormCalc, nullptr);
  ASSERT_NE(FormExperiments, nullptr);
  ASSERT_NE(FormExercises, nullptr);
  ASSERT_NE(FormAnalysis, nullptr);

  QStringList found;
  for (QWidget* w : QApplication::allWidgets()) CollectRussian(w, found);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();

  // The menus read in English, each with its own underlined letter.
  QStringList titles;
  for (QAction* m : FormMain->MainMenu->actions()) titles << ShownText(m->text());
  EXPECT_EQ(titles, (QStringList{"File", "Edit", "Explore", "Help"}));
  EXPECT_EQ(ShownText(FormMain->N3->text()), "Add");
  EXPECT_EQ(ShownText(FormMain->N8->text()), "Quality evaluation");
  for (QAction* m : FormMain->MainMenu->actions()) {
    QList<QChar> letters;
    for (QAction* a : m->menu()->actions()) {
      if (a->isSeparator()) continue;
      const QChar letter = MnemonicOf(a->text());
      EXPECT_FALSE(letter.isNull()) << a->text().toStdString();
      EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
      letters << letter;
    }
  }
}

TEST_F(TEnglishWindows, TheCoresWordsComeInEnglishToo) {
  const QString key = KeyHomedAt(7);
  Add(key, QStringLiteral("first"));
  Add(KeyHomedAt(7, 1), QStringLiteral("second"));
  // The status bar after an add, with the core's statistics line beside it.
  EXPECT_TRUE(ProbeText().startsWith(QStringLiteral("Added “"))) << ProbeText().toStdString();
  EXPECT_TRUE(ProbeText().contains(QStringLiteral("2 probes, slot 8"))) << ProbeText().toStdString();
  EXPECT_FALSE(Russian(ProbeText() + StatsText() + FormMain->StatsLabel->toolTip()))
      << (ProbeText() + StatsText() + FormMain->StatsLabel->toolTip()).toStdString();
  EXPECT_TRUE(StatsText().contains(QStringLiteral("succ."))) << StatsText().toStdString();
  EXPECT_TRUE(FormMain->StatsLabel->toolTip().contains(QStringLiteral("Load factor α = 2/71 = 0.03")))
      << FormMain->StatsLabel->toolTip().toStdString();

  // A grid cell as a screen reader reads it.
  EXPECT_EQ(FormMain->SGMain->item(7, 0)->data(Qt::AccessibleTextRole).toString(),
            QStringLiteral("slot 7: key %1, info first, occupied; home slot of the path").arg(key));
  EXPECT_EQ(FormMain->SGMain->item(9, 2)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("slot 9: free"));

  // An exercise's task and its kinds.
  FormMain->MExercises->trigger();
  ASSERT_NE(FormExercises, nullptr);
  for (int kind = 0; kind < FormExercises->KindBox->count(); ++kind) {
    FormExercises->KindBox->setCurrentIndex(kind);
    const QString task = FormExercises->TaskLabel->text();
    EXPECT_FALSE(task.isEmpty());
    EXPECT_FALSE(Russian(task)) << task.toStdString();
  }
}

}  // namespace
