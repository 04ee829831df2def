// "Другие таблицы…": its operations, driven through its controls, leave the
// table lab/Tables makes of the same keys and say what that table's trace
// says; the steps drawn are the trace applied to the table before; growth
// is shown and counted; bad setups are refused with the core's words.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <random>

#include "lab/TableSteps.h"
#include "tests/ui_support.h"
#include "text/RussianWords.h"
#include "ui/TFormTables.h"

namespace tables_ui_test {

// A setup as the tables take it.
TTableSetup TableOf(int m, TScheme scheme, THomeFunc home = THomeFunc::Hash1, std::optional<double> grow = {},
                  std::int32_t c1 = TableQuadraticC1, std::int32_t c2 = TableQuadraticC2) {
  TTableSetup s;
  s.Size = m;
  s.Scheme = scheme;
  s.Home = home;
  s.GrowAt = grow;
  s.C1 = c1;
  s.C2 = c2;
  return s;
}

QString Sentence(const std::string& utf8) {
  QString s = QString::fromStdString(utf8);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s + QLatin1Char('.');
}

class TTablesWindow : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    QAction* item = FormMain->MResearch->findChild<QAction*>(QStringLiteral("MTables"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(FormTables, nullptr);
    w = FormTables;
  }

  // The setup chosen as a person chooses it, then "Новая таблица".
  void Choose(const TTableSetup& s) {
    w->SchemeBox->setCurrentIndex(static_cast<int>(s.Scheme));
    w->FuncBox->setCurrentIndex(static_cast<int>(s.Home));
    w->GrowBox->setCurrentIndex(s.GrowAt ? 1 : 0);
    w->SizeEdit->setText(QString::number(s.Size));
    w->C1Edit->setText(QString::number(s.C1));
    w->C2Edit->setText(QString::number(s.C2));
    if (s.GrowAt) w->GrowEdit->setText(QString::fromStdString(RussianNumber(*s.GrowAt, 2)));
    Press(w->NewButton);
    ASSERT_EQ(w->Table().Size(), s.Size) << w->MessageLabel->text().toStdString();
  }

  void Do(TTableOp op, const std::string& key) {
    w->KeyEdit->setText(QString::fromStdString(key));
    Press(op == TTableOp::Add ? w->AddButton : op == TTableOp::Find ? w->FindButton : w->DeleteButton);
  }

  TFormTables* w = nullptr;
};

TEST_F(TTablesWindow, IsAnItemOfResearchAndAWindowOfItsOwn) {
  const QList<QAction*> items = FormMain->MResearch->actions();
  const auto at = [&](const char* name) {
    for (qsizetype i = 0; i < items.size(); ++i)
      if (items[i]->objectName() == QLatin1String(name)) return i;
    return qsizetype(-1);
  };
  EXPECT_EQ(ShownText(items[at("MTables")]->text()), "Другие таблицы…");
  // Among the commands, above the line before the options.
  EXPECT_GT(at("MTables"), at("MAnalysis"));
  EXPECT_LT(at("MTables"), at("MStep"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Другие таблицы");
  EXPECT_EQ(w->parentWidget(), FormMain);
  EXPECT_LE(w->frameGeometry().width(), 1024);
  EXPECT_LE(w->frameGeometry().height(), 768);
  // It never touches the program's table.
  w->StepCheck->setChecked(false);
  Do(TTableOp::Add, "abc");
  EXPECT_EQ(w->Table().Count(), 1);
  EXPECT_LT(HTable->IndexOf(Str255::From("abc")), 0);
}

// Each scheme, with and without growth, through the window's buttons: the
// same table as lab/Tables makes of the same operations, the same words.
TEST_F(TTablesWindow, EveryOperationAgreesWithTheCore) {
  struct TCase {
    TTableSetup Setup;
  };
  const std::vector<TCase> cases{
      {TableOf(11, TScheme::Linear)},
      {TableOf(8, TScheme::Quadratic, THomeFunc::Hash1, 0.75, 1, 1)},
      {TableOf(10, TScheme::Double, THomeFunc::Fnv1a)},
      {TableOf(5, TScheme::Chaining, THomeFunc::Hash2, 1.0)},
      {TableOf(7, TScheme::RobinHood, THomeFunc::Hash3, 0.75)},
      {TableOf(4, TScheme::Cuckoo, THomeFunc::Hash1, 0.5)},
      {TableOf(3, TScheme::Cuckoo, THomeFunc::Hash2)},
  };
  w->StepCheck->setChecked(false);
  std::mt19937 rng(7);
  for (const TCase& c : cases) {
    SCOPED_TRACE(SchemeText(c.Setup) + ", m = " + std::to_string(c.Setup.Size));
    Choose(c.Setup);
    TOtherTable model(c.Setup);
    std::vector<std::string> keys;
    for (int k = 0; k < 14; ++k) keys.push_back(std::string(1, static_cast<char>('a' + k)) + "x");
    for (int k = 0; k < 60; ++k) {
      const auto op = static_cast<TTableOp>(rng() % 3 == 0 ? rng() % 3 : 0);
      const std::string& key = keys[rng() % keys.size()];
      Do(op, key);
      const TTableTrace t = op == TTableOp::Add ? model.Add(key) : op == TTableOp::Find ? model.Find(key) : model.Delete(key);
      ASSERT_EQ(ShownOf(w->Table()), ShownOf(model)) << "after operation " << k;
      ASSERT_EQ(w->View->Shown().Now, ShownOf(model));
      EXPECT_EQ(w->MessageLabel->text(), Sentence(TableOutcomeText(t, Cp1251ToUtf8)));
      ASSERT_EQ(w->StepList->count(), static_cast<int>(t.Events.size()));
      EXPECT_EQ(w->StepList->item(0)->text(), "1. " + QString::fromStdString(EventText(t, 0, Cp1251ToUtf8)));
    }
  }
}

// What is drawn at the last step of any operation is what the table holds
// after it: the trace, applied to the table before, leaves nothing out.
TEST(TablesPicture, TheLastStepIsTheTableAfter) {
  std::mt19937 rng(11);
  for (int s = 0; s < 6; ++s)
    for (const THomeFunc f : {THomeFunc::Hash2, THomeFunc::Fnv1a})
      for (const bool grow : {false, true}) {
        TTableSetup setup = TableOf(3, static_cast<TScheme>(s), f);
        if (grow) setup.GrowAt = DefaultGrowAt(setup.Scheme);
        SCOPED_TRACE(SchemeText(setup) + ", " + HomeFuncName(f) + (grow ? ", рост" : ""));
        TOtherTable table(setup);
        for (int k = 0; k < 150; ++k) {
          const TShownTable before = ShownOf(table);
          const std::string key = std::string(1, static_cast<char>('a' + rng() % 20)) +
                                  std::string(1, static_cast<char>('a' + rng() % 3));
          const unsigned op = rng() % 4;
          const TTableTrace t = op == 0 ? table.Delete(key) : op == 1 ? table.Find(key) : table.Add(key);
          const TShownStep last = ShownAt(before, t, t.Events.size() - 1);
          ASSERT_EQ(last.Now, ShownOf(table)) << "operation " << k << " on «" << key << "»";
          // The walk is marked to its end, unless the add gave up and the
          // table is as it was.
          if (t.Outcome == TTableOutcome::Failed) continue;
          ASSERT_FALSE(last.Marks.empty());
          EXPECT_EQ(last.Marks.back().Role, TProbeRole::End);
        }
      }
}

TEST_F(TTablesWindow, StepsOfChainingAndCuckooPlayAndAGrowthShowsBothTables) {
  struct TCase {
    TTableSetup Setup;
    int Keys;  // the adds before the one that grows the table
  };
  const std::vector<TCase> cases{
      {TableOf(2, TScheme::Chaining, THomeFunc::Hash1, 1.0), 2},
      {TableOf(2, TScheme::Cuckoo, THomeFunc::Fnv1a, 0.5), 2},
      {TableOf(3, TScheme::Linear, THomeFunc::Hash1, 0.75), 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(SchemeText(c.Setup));
    w->StepCheck->setChecked(false);
    Choose(c.Setup);
    TOtherTable model(c.Setup);
    for (int k = 0; k < c.Keys; ++k) {
      const std::string key(1, static_cast<char>('p' + k));
      Do(TTableOp::Add, key);
      model.Add(key);
    }
    ASSERT_EQ(model.Size(), c.Setup.Size);
    w->StepCheck->setChecked(true);
    w->PaceBox->setCurrentIndex(0);  // by key
    const TShownTable before = ShownOf(model);
    const TTableTrace t = model.Add("zz");
    ASSERT_GT(t.Cost.Growths, 0);
    Do(TTableOp::Add, "zz");
    ASSERT_TRUE(w->Playing());
    bool bothShown = false;
    for (std::size_t k = 0; k < t.Events.size(); ++k) {
      ASSERT_TRUE(w->Playing());
      ASSERT_EQ(w->StepList->count(), static_cast<int>(k + 1));
      EXPECT_EQ(w->StepList->currentItem()->text(),
                QStringLiteral("%1. ").arg(k + 1) + QString::fromStdString(EventText(t, k, Cp1251ToUtf8)));
      const TShownStep& shown = w->View->Shown();
      EXPECT_EQ(shown.Now, ShownAt(before, t, k).Now);
      if (shown.Old) {
        bothShown = true;
        EXPECT_EQ(shown.Old->M, c.Setup.Size);
        EXPECT_EQ(shown.Now.M, GrownSize(c.Setup.Size));
      }
      // The answer waits for the end of the steps.
      EXPECT_NE(w->MessageLabel->text(), Sentence(TableOutcomeText(t, Cp1251ToUtf8)));
      Press(w->NextButton);
    }
    EXPECT_TRUE(bothShown) << "the old table beside the new one while the keys move";
    EXPECT_FALSE(w->Playing());
    EXPECT_EQ(w->MessageLabel->text(), Sentence(TableOutcomeText(t, Cp1251ToUtf8)));
    EXPECT_EQ(w->View->Shown().Now, ShownOf(model));
    EXPECT_FALSE(w->View->Shown().Old);
    EXPECT_TRUE(w->StatsLabel->text().contains(QStringLiteral("Ростов таблицы: 1")));
    EXPECT_TRUE(w->StatsLabel->text().contains(QStringLiteral("при перестройках перенесено ключей: %1, проб: %2.")
                                                   .arg(t.Cost.RebuildMoves)
                                                   .arg(t.Cost.RebuildProbes)))
        << w->StatsLabel->text().toStdString();

    // Esc shows the rest at once.
    Do(TTableOp::Find, "p");
    ASSERT_TRUE(w->Playing());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->Playing());
    EXPECT_TRUE(w->isVisible());
  }
}

TEST_F(TTablesWindow, BadSetupsGetTheCoresWordsAndKeepTheTable) {
  struct TCase {
    const char* Size;
    int Scheme;
    const char* C1;
    const char* C2;
    const char* Grow;  // nullptr: growth off
    TTableSetup Core;  // the same setup as the core is given it; Size 0: not a number
  };
  const std::vector<TCase> cases{
      {"1", 0, "0", "1", nullptr, TableOf(1, TScheme::Linear)},
      {"4100", 3, "0", "1", nullptr, TableOf(4100, TScheme::Chaining)},
      {"11", 1, "0", "0", nullptr, TableOf(11, TScheme::Quadratic, THomeFunc::Hash1, {}, 0, 0)},
      {"11", 0, "0", "1", "0", TableOf(11, TScheme::Linear, THomeFunc::Hash1, 0.0)},
      {"11", 0, "0", "1", "1,5", TableOf(11, TScheme::Linear, THomeFunc::Hash1, 1.5)},
      {"11", 3, "0", "1", "4,5", TableOf(11, TScheme::Chaining, THomeFunc::Hash1, 4.5)},
      {"11", 5, "0", "1", "-0.5", TableOf(11, TScheme::Cuckoo, THomeFunc::Hash1, -0.5)},
  };
  w->StepCheck->setChecked(false);
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Size) + " " + (c.Grow ? c.Grow : "-"));
    // A table of the scheme and growth rule, then wrong fields.
    const auto scheme = static_cast<TScheme>(c.Scheme);
    Choose(TableOf(7, scheme, THomeFunc::Hash1, c.Grow ? std::optional<double>(DefaultGrowAt(scheme)) : std::nullopt));
    Do(TTableOp::Add, "kept");
    w->SizeEdit->setText(QString::fromLatin1(c.Size));
    w->C1Edit->setText(QString::fromLatin1(c.C1));
    w->C2Edit->setText(QString::fromLatin1(c.C2));
    if (c.Grow) w->GrowEdit->setText(QString::fromLatin1(c.Grow));
    Press(w->NewButton);
    const auto e = CheckSetup(c.Core);
    ASSERT_TRUE(e);
    EXPECT_EQ(w->MessageLabel->text(), Sentence(e->Message) + " Таблица осталась прежней.");
    EXPECT_EQ(w->Table().Size(), 7);
    EXPECT_EQ(w->Table().Count(), 1);
  }
  // What is no number at all.
  for (const char* size : {"abc", "", "99999999999"}) {
    w->SizeEdit->setText(QString::fromLatin1(size));
    Press(w->NewButton);
    EXPECT_TRUE(w->MessageLabel->text().startsWith("Размер таблицы должен быть целым числом от 2 до 4099"))
        << w->MessageLabel->text().toStdString();
    EXPECT_EQ(w->Table().Count(), 1);
  }
  w->SizeEdit->setText("11");
  w->GrowBox->setCurrentIndex(1);
  w->GrowEdit->setText("много");
  Press(w->NewButton);
  EXPECT_TRUE(w->MessageLabel->text().contains("а задан не числом")) << w->MessageLabel->text().toStdString();
}

// A double-hashing step that shares a factor with m reaches only some
// slots: the add that finds none of them free is refused, said and counted.
TEST_F(TTablesWindow, AStepThatMissesFreeSlotsIsToldAndCounted) {
  // Keys that leave a free slot no later key's path reaches, found with
  // the core: the window then gets the same keys.
  std::optional<TTableSetup> setup;
  std::vector<std::string> keys;
  for (const int m : {6, 8, 9, 10, 12, 15, 16}) {
    TOtherTable probe(TableOf(m, TScheme::Double, THomeFunc::Fnv1a));
    keys.clear();
    for (int k = 0; k < 60 && !setup; ++k) {
      keys.push_back("k" + std::to_string(k));
      if (probe.Add(keys.back()).Outcome == TTableOutcome::NoRoom && probe.Count() < m) setup = probe.Setup();
    }
    if (setup) break;
  }
  ASSERT_TRUE(setup);
  w->StepCheck->setChecked(false);
  Choose(*setup);
  TOtherTable model(*setup);
  TTableTrace refused;
  for (const std::string& key : keys) {
    Do(TTableOp::Add, key);
    refused = model.Add(key);
  }
  ASSERT_EQ(refused.Outcome, TTableOutcome::NoRoom);
  EXPECT_EQ(w->MessageLabel->text(), Sentence(TableOutcomeText(refused, Cp1251ToUtf8)));
  EXPECT_TRUE(w->StatsLabel->text().contains("Не добавлено: 1.")) << w->StatsLabel->text().toStdString();
  EXPECT_TRUE(w->SetupLabel->text().contains("не простое"));
  ASSERT_GT(w->StepList->count(), 0);
  EXPECT_TRUE(w->StepList->item(w->StepList->count() - 1)->text().contains("недостижимых"));
}

TEST_F(TTablesWindow, StatisticsStandBesideTheirTheory) {
  w->StepCheck->setChecked(false);
  Choose(TableOf(64, TScheme::Chaining, THomeFunc::Fnv1a));
  w->FillCount->setValue(48);
  Press(w->FillButton);
  ASSERT_EQ(w->Table().Count(), 48);
  const QString stats = w->StatsLabel->text();
  EXPECT_TRUE(stats.startsWith("n = 48, m = 64, α = n/m = 48/64 = 0,75")) << stats.toStdString();
  const double mean = static_cast<double>(w->Table().SuccessfulTotal()) / 48;
  EXPECT_TRUE(stats.contains(QString::fromStdString("Успешный поиск (ключей сравнено): " + ProbeFigure(mean) +
                                                    "; теория: " + ProbeFigure(*ChainingSuccessful(64, 48)))))
      << stats.toStdString();
  EXPECT_TRUE(stats.contains(QString::fromStdString("теория: " + ProbeFigure(*ChainingUnsuccessful(64, 48)))));
  // The limits of a table without end appear only under their name.
  Choose(TableOf(71, TScheme::Linear));
  Press(w->FillButton);
  const QString linear = w->StatsLabel->text();
  const double a = 48.0 / 71;
  EXPECT_TRUE(linear.contains(QString::fromStdString("теория: " + ProbeFigure(*LinearProbingSuccessful(71, 48)) +
                                                     "; предел при m → ∞: " +
                                                     ProbeFigure(*LinearSuccessfulEstimate(a)))))
      << linear.toStdString();
}

TEST_F(TTablesWindow, ALargeTableIsAStripThatFitsAndExportsAsDrawn) {
  w->StepCheck->setChecked(false);
  Choose(TableOf(1021, TScheme::Linear, THomeFunc::Fnv1a));
  w->FillCount->setValue(600);
  Press(w->FillButton);
  Do(TTableOp::Find, "abc");
  QApplication::processEvents();
  EXPECT_LE(w->View->PictureSize().height(), w->Scroll->viewport()->height())
      << "a strip that needs no scrolling, with the slots about the search under it";
  EXPECT_FALSE(w->Scroll->verticalScrollBar()->isVisible());

  prompts.FileNames.push_back(Path("table"));
  Press(w->SaveButton);
  const QImage png = QImage::fromData(ReadFile(Path("table.png")));
  EXPECT_EQ(png.size(), w->View->PictureSize());
  prompts.FileNames.push_back(Path("table.svg"));
  Press(w->SaveButton);
  EXPECT_EQ(ReadFile(Path("table.svg")), w->View->SvgBytes());
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

}  // namespace tables_ui_test

namespace tables_ui_test {

// Growth given up (a key of the old table finds no room in the larger one)
// leaves the add to go on in the table as it was: the trace must say where
// the key went there, so that its last step drawn holds it.
TEST(TablesPicture, AnAddAfterAFailedRebuildIsTold) {
  // Double hashing from m = 4 to 8: keys homed at slot 0 of 8 with the step
  // 4 reach two slots there, and three of them cannot all be moved.
  std::vector<std::string> stuck;
  for (int k = 0; stuck.size() < 40 && k < 200000; ++k) {
    const std::string key = "d" + std::to_string(k);
    if (HomeValue(THomeFunc::Fnv1a, key) % 8 == 0 && DoubleStepFor(key, 8) == 4) stuck.push_back(key);
  }
  ASSERT_GE(stuck.size(), 4u);
  int seen = 0;
  for (std::size_t a = 0; a + 3 < stuck.size() && seen == 0; ++a) {
    TOtherTable table(TableOf(4, TScheme::Double, THomeFunc::Fnv1a, 0.75));
    std::vector<TTableTrace> traces;
    TShownTable before;
    for (std::size_t k = a; k < stuck.size() && table.Size() == 4; ++k) {
      before = ShownOf(table);
      traces.push_back(table.Add(stuck[k]));
      const TTableTrace& t = traces.back();
      const bool failed = std::any_of(t.Events.begin(), t.Events.end(),
                                      [](const TTableEvent& e) { return e.Kind == TEventKind::RebuildFailed; });
      if (!failed || t.Outcome != TTableOutcome::Stored) continue;
      ++seen;
      EXPECT_EQ(ShownAt(before, t, t.Events.size() - 1).Now, ShownOf(table)) << "«" << stuck[k] << "»";
      const auto store = std::find_if(t.Events.begin(), t.Events.end(), [&](const TTableEvent& e) {
        return !e.InRebuild && e.Kind == TEventKind::Look && e.Act == TLookAct::Store && e.Slot == t.Slot;
      });
      EXPECT_NE(store, t.Events.end()) << "no step stores the key in slot " << t.Slot;
      break;
    }
  }
  EXPECT_GT(seen, 0);
}

}  // namespace tables_ui_test

namespace tables_ui_test {

// Every key drawn can be read whole from its tooltip, wherever it is: a
// cell, a chain node, or past the boxes a long chain shows.
TEST(TablesPicture, EveryKeyHasItsPlaceInWords) {
  for (const TScheme scheme : {TScheme::Linear, TScheme::Chaining, TScheme::RobinHood, TScheme::Cuckoo}) {
    TOtherTable table(TableOf(scheme == TScheme::Chaining ? 2 : 29, scheme, THomeFunc::Fnv1a));
    for (int k = 0; k < 20; ++k) table.Add("ключ" + std::to_string(k));
    TShownStep step;
    step.Now = ShownOf(table);
    const std::vector<TPictureSpot> spots = PictureSpots(step, 700);
    const auto said = [&](const QString& words) {
      return std::any_of(spots.begin(), spots.end(), [&](const TPictureSpot& s) { return s.Text.contains(words); });
    };
    for (int k = 0; k < 20; ++k) {
      const std::string key = "ключ" + std::to_string(k);
      QString where;
      if (scheme == TScheme::Chaining) {
        const int slot = table.HomeOf(key);
        const std::vector<std::string> chain = table.Chain(slot);
        const auto at = std::find(chain.begin(), chain.end(), key) - chain.begin();
        where = QStringLiteral("Ячейка %1, ").arg(slot) + QStringLiteral("звено %1: ").arg(at + 1);
      } else {
        for (int t = 0; t < (scheme == TScheme::Cuckoo ? 2 : 1); ++t)
          for (int s = 0; s < table.Size(); ++s)
            if (table.Cell(t, s).Key == key && table.Cell(t, s).State == TCellState::Full)
              where = scheme == TScheme::Cuckoo ? QStringLiteral("Таблица %1, ячейка %2: ").arg(t + 1).arg(s)
                                                : QStringLiteral("Ячейка %1: ").arg(s);
      }
      ASSERT_FALSE(where.isEmpty());
      EXPECT_TRUE(said(where + QStringLiteral("«%1»").arg(QString::fromStdString(Cp1251ToUtf8(key)))))
          << SchemeText(table.Setup()) << ": " << where.toStdString();
    }
  }
}

}  // namespace tables_ui_test

namespace tables_ui_test {

// Space and → play the next step wherever no text is typed, and only while
// a walk plays: else Space presses the button that has the focus.
TEST_F(TTablesWindow, SpaceAndRightPlayOnlyWhilePlaying) {
  w->StepCheck->setChecked(false);
  Choose(TableOf(2, TScheme::Linear));
  Do(TTableOp::Add, "p");
  Do(TTableOp::Add, "q");
  w->StepCheck->setChecked(true);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->KeyEdit->setText("zz");
  w->FindButton->setFocus();
  QTest::keyClick(w->FindButton, Qt::Key_Space);
  ASSERT_TRUE(w->Playing()) << "Space pressed the button";
  ASSERT_EQ(w->StepList->count(), 1);
  QTest::keyClick(w->FindButton, Qt::Key_Space);
  EXPECT_EQ(w->StepList->count(), 2);
  // In the key's field Space is a space and → moves the cursor.
  w->KeyEdit->setFocus();
  w->KeyEdit->setCursorPosition(0);
  QTest::keyClick(w->KeyEdit, Qt::Key_Right);
  QTest::keyClick(w->KeyEdit, Qt::Key_Space);
  EXPECT_EQ(w->KeyEdit->text(), "z z");
  EXPECT_EQ(w->StepList->count(), 2);
  w->FindButton->setFocus();
  QTest::keyClick(w->FindButton, Qt::Key_Right);
  EXPECT_EQ(w->StepList->count(), 3);
  for (int k = 0; k < 10 && w->Playing(); ++k) QTest::keyClick(w->FindButton, Qt::Key_Right);
  EXPECT_EQ(w->MessageLabel->text(), "Ключа «zz» в таблице нет.");
}

}  // namespace tables_ui_test
