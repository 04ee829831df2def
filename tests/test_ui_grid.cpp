// The grid as a teaching aid: the probe paths marked in it and told in the
// status bar, its options (slot numbers and state colours), and each row's
// tooltip.
#include <QHeaderView>
#include <cmath>
#include <functional>
#include <map>

#include "tests/Contrast.h"
#include "tests/ui_support.h"
#include "ui/StatusTexts.h"

namespace grid_ui_test {

using TRoles = std::map<int, TProbeRole>;

// Every row carries the role it should, in its colours, and no other row is
// marked.
void ExpectMarks(const TRoles& roles) {
  // A row with no role must carry no background or foreground data, so the palette colours it. A
  // marked row must show its role's colours in all three columns.
  TStringGrid* g = FormMain->SGMain;
  for (int r = 0; r < TableSize; ++r) {
    const auto want = roles.find(r);
    if (want == roles.end()) {
      ASSERT_FALSE(g->ProbeRole(r).has_value()) << "row " << r;
      // No colour of its own: the palette's, whatever it is.
      for (int c = 0; c < 3; ++c) {
        ASSERT_FALSE(g->item(r, c)->data(Qt::BackgroundRole).isValid()) << "row " << r;
        ASSERT_FALSE(g->item(r, c)->data(Qt::ForegroundRole).isValid()) << "row " << r;
      }
      continue;
    }
    ASSERT_EQ(g->ProbeRole(r), want->second) << "row " << r;
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(g->item(r, c)->background().color(), TStringGrid::ProbeBackground(want->second))
          << "row " << r;
      ASSERT_EQ(g->item(r, c)->foreground().color(), TStringGrid::ProbeText()) << "row " << r;
    }
  }
}

// Home, then passed, then the end, as a trace gives them.
TRoles RolesOf(const TProbeTrace& trace) {
  // The same order as the fill test's marks: Passed in the middle, then Home and End overwrite, so
  // a one-slot trace yields only End.
  TRoles roles;
  for (std::size_t k = 1; k + 1 < trace.size(); ++k) roles[trace[k]] = TProbeRole::Passed;
  roles[trace.front()] = TProbeRole::Home;
  roles[trace.back()] = TProbeRole::End;
  return roles;
}

// ---------------------------------------------------------------------------
// Probe paths

class TProbeMarks : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    k7a = "abc";
    // k7b is the first key homed at 7 that is not "abc". The asserts below make sure the three
    // keys differ.
    k7b = KeyHomedAt(7, 0) == "abc" ? KeyHomedAt(7, 1) : KeyHomedAt(7, 0);
    k7c = KeyHomedAt(7, 2);
    ASSERT_NE(k7b, k7a);
    ASSERT_NE(k7c, k7a);
    ASSERT_NE(k7c, k7b);
  }
  QString k7a, k7b, k7c;  // three keys of home slot 7
};

TEST_F(TProbeMarks, EachOperationMarksItsPathAndSaysSo) {
  struct TStep {
    const char* What;
    std::function<void()> Do;
    TRoles Marks;
    QString Message;
  };
  // The steps run in order on one table, each relying on the last. abc sits at 7 and k7b collides
  // into 8. The absent k7c probes 7, 8 and stops at free 9. Deleting abc leaves 7 deleted; a find
  // passes it to reach 8, and k7c's add reuses it in one probe.
  const std::vector<TStep> steps{
      {"add at home", [&] { Add(k7a, "1"); }, {{7, TProbeRole::End}},
       "Добавлен «abc»: хеш 7, 1 проба, ячейка 7"},
      {"add after a collision", [&] { Add(k7b, "2"); }, {{7, TProbeRole::Home}, {8, TProbeRole::End}},
       "Добавлен «" + k7b + "»: хеш 7, 2 пробы, ячейка 8"},
      {"find the second", [&] { Find(k7b); }, {{7, TProbeRole::Home}, {8, TProbeRole::End}},
       "Найден «" + k7b + "»: хеш 7, 2 пробы, ячейка 8"},
      {"find an absent key", [&] { Find(k7c); },
       {{7, TProbeRole::Home}, {8, TProbeRole::Passed}, {9, TProbeRole::End}},
       "Не найден «" + k7c + "»: хеш 7, 3 пробы, до свободной 9"},
      {"delete the first", [&] { Delete(k7a); }, {{7, TProbeRole::End}},
       "Удалён «abc»: хеш 7, 1 проба, ячейка 7"},
      {"find past the deleted slot", [&] { Find(k7b); }, {{7, TProbeRole::Home}, {8, TProbeRole::End}},
       "Найден «" + k7b + "»: хеш 7, 2 пробы, ячейка 8"},
      {"delete an absent key", [&] { Delete(k7c); },
       {{7, TProbeRole::Home}, {8, TProbeRole::Passed}, {9, TProbeRole::End}},
       "Не удалён «" + k7c + "»: хеш 7, 3 пробы, до свободной 9"},
      {"add into the deleted slot", [&] { Add(k7c, "3"); }, {{7, TProbeRole::End}},
       "Добавлен «" + k7c + "»: хеш 7, 1 проба, ячейка 7"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    // Cleared each step so prompts left by one step do not carry into the next.
    prompts.Calls.clear();
    s.Do();
    ExpectMarks(s.Marks);
    EXPECT_EQ(ProbeText(), s.Message);
    ExpectGridShowsTable();
  }
  // The tooltip says it in full.
  Delete(k7b);
  EXPECT_EQ(FormMain->ProbeLabel->toolTip(),
            "Удаление ключа «" + k7b + "»: начальная ячейка (Hash1) 7, 2 пробы:\n7 → 8\n"
            "Запись в ячейке 8 помечена удалённой.");
  Find(k7b);
  // After k7b is deleted, its search passes 7 (k7c) and deleted 8 and stops at free 9: three
  // probes.
  EXPECT_EQ(FormMain->ProbeLabel->toolTip(),
            "Поиск ключа «" + k7b + "»: начальная ячейка (Hash1) 7, 3 пробы:\n7 → 8 → 9\n"
            "Ключа нет: поиск остановила свободная ячейка 9.");
  Add(k7b, "2");
  // The marks follow the core's own trace.
  TProbeTrace trace;
  // The trace is taken from the core for the same key, so the grid's marks are compared with the
  // table's own probing, not with a hand-written path.
  HTable->IndexOf(ToStr255(k7b), &trace);
  Find(k7b);
  ExpectMarks(RolesOf(trace));
}

TEST_F(TProbeMarks, AChangeOfTheTableClearsThemAndSavingDoesNot) {
  struct TCommand {
    const char* What;
    std::function<void()> Do;
    bool Clears;
    QString Says;  // what the status line says after, when not the probes
  };
  // The same file is written by the save commands and later read by the open command.
  const QString file = Path("t.dat");
  // Each command runs on a fresh table whose last operation left Home at 7 and End at 8. Commands
  // marked as clearing must remove both the marks and the probe text. The others keep the marks,
  // and only the saves replace the status text.
  const std::vector<TCommand> commands{
      // A save keeps the marks and says where the table went.
      {"save as", [&] { prompts.FileNames.push_back(file); FormMain->MSaveAs->trigger(); }, false, SavedLine(file)},
      {"save", [&] { FormMain->MSave->trigger(); }, false, SavedLine(file)},
      {"find nothing typed", [] { FormMain->N5->trigger(); FormFind->Edit1->clear(); Press(FormFind->Button1); },
       false, {}},
      {"switch to the chart", [] { FormMain->N8->trigger(); FormMain->N8->trigger(); }, false, {}},
      {"edit", [] { FormMain->SGMain->setCurrentCell(7, 1); FormMain->N4->trigger();
                    Type(FormEdit->Edit1, "new"); Press(FormEdit->Button1); }, true, {}},
      {"clear", [] { FormMain->N6->trigger(); }, true, {}},
      {"new", [] { FormMain->MNew->trigger(); }, true, {}},
      {"open", [&] { prompts.FileNames.push_back(file); FormMain->MOpen->trigger(); }, true, {}},
  };
  for (const TCommand& c : commands) {
    SCOPED_TRACE(c.What);
    FormMain->N6->trigger();
    Add(k7a, "1");
    Add(k7b, "2");
    Modified = false;
    const QString message = ProbeText();
    ASSERT_FALSE(message.isEmpty());
    c.Do();
    if (c.Clears) {
      ExpectMarks({});
      EXPECT_EQ(ProbeText(), "") << "the words go with the marks";
    } else {
      ExpectMarks({{7, TProbeRole::Home}, {8, TProbeRole::End}});
      // An empty Says means the probe text from before the command must still stand.
      EXPECT_EQ(ProbeText(), c.Says.isEmpty() ? message : c.Says);
    }
  }
  // Checked once after every command has run: none of them may show an error.
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TProbeMarks, AFullTableShowsEveryProbeTheCoreMade) {
  // Fills all 71 slots, so the next add has nowhere to go.
  for (int i = 0; i < TableSize; ++i) Add(QString("k%1").arg(i), "v");
  prompts.Calls.clear();
  const QString key = "one more";
  const int home = THTable::Hash1(ToStr255(key));
  Add(key, "v");
  EXPECT_EQ(prompts.Messages(), QStringList{"Не удалось добавить"});
  // Every slot looked at once: home, 69 passed, and the end just before home.
  const int end = (home + TableSize - 1) % TableSize;
  TRoles roles;
  for (int r = 0; r < TableSize; ++r) roles[r] = TProbeRole::Passed;
  roles[home] = TProbeRole::Home;
  roles[end] = TProbeRole::End;
  ExpectMarks(roles);
  EXPECT_EQ(ProbeText(), QString("Не добавлен «one more»: хеш %1, 71 проба, мест нет").arg(home));
  // Every slot in the tooltip, a dozen a row.
  const QStringList tip = FormMain->ProbeLabel->toolTip().split('\n');
  // One header line, six path lines and one closing line. 71 slots at twelve a line give five full
  // lines of 12 arrows, and a last line of 11 slots with 10 arrows.
  ASSERT_EQ(tip.size(), 1 + 6 + 1);
  EXPECT_TRUE(tip[0].contains("71 проба")) << tip[0].toStdString();
  EXPECT_EQ(tip[1].count("→"), 12);
  EXPECT_EQ(tip[6].count("→"), 10);
  EXPECT_TRUE(tip[6].endsWith(" " + QString::number(end))) << tip[6].toStdString();
  EXPECT_EQ(tip[7], "Ни свободной, ни удалённой ячейки не нашлось: таблица полна.");
  // The statistics count a miss in the full table the same way.
  EXPECT_TRUE(StatsText().contains("неусп. 71,00")) << StatsText().toStdString();

  // A search in a table without a free slot gives up after 71 slots.
  Delete("k0");
  Find(key);
  TProbeTrace trace;
  HTable->IndexOf(ToStr255(key), &trace);
  ASSERT_EQ(trace.size(), 71u);
  ExpectMarks(RolesOf(trace));
  EXPECT_EQ(ProbeText(), QString("Не найден «one more»: хеш %1, 71 проба, свободных нет").arg(home));
}

TEST_F(TProbeMarks, ColoursAreDistinctAndReadableOnAnyPalette) {
  const auto contrast = Contrast;
  const std::vector<TProbeRole> roles{TProbeRole::Home, TProbeRole::Passed, TProbeRole::End,
                                      TProbeRole::Current};
  for (const TProbeRole r : roles) {
    // Each mark colour must reach a 7:1 contrast with the mark text. It must also stand apart from
    // a white and from a black ground, so it reads on any palette.
    EXPECT_GE(contrast(TStringGrid::ProbeBackground(r), TStringGrid::ProbeText()), 7.0);
    // Set apart from a white and from a black ground.
    EXPECT_GE(contrast(TStringGrid::ProbeBackground(r), Qt::white), 1.2);
    EXPECT_GE(contrast(TStringGrid::ProbeBackground(r), Qt::black), 7.0);
  }
  // Every pair of roles must differ in hue by more than 40 degrees.
  for (std::size_t i = 0; i < roles.size(); ++i)
    for (std::size_t j = i + 1; j < roles.size(); ++j) {
      const QColor a = TStringGrid::ProbeBackground(roles[i]), b = TStringGrid::ProbeBackground(roles[j]);
      EXPECT_GT(std::abs(a.hue() - b.hue()), 40) << i << " " << j;
    }
}

TEST_F(TProbeMarks, EmptyFieldsRunNoOperationAndLeaveTheMarks) {
  Add(k7a, "1");
  Add(k7b, "2");
  const QString message = ProbeText();
  // An add with an empty key must run nothing; the add form is hidden by hand afterwards.
  Add("", "x");
  FormAdd->hide();
  FormMain->N7->trigger();
  FormDel->Edit1->clear();
  Press(FormDel->Button1);
  // Neither empty-field attempt may disturb the marks or the words left by the last real add.
  ExpectMarks({{7, TProbeRole::Home}, {8, TProbeRole::End}});
  EXPECT_EQ(ProbeText(), message);
}

bool RowInView(int row) {
  TStringGrid* g = FormMain->SGMain;
  // True only when the row's first cell lies wholly inside the viewport.
  return g->viewport()->rect().contains(g->visualItemRect(g->item(row, 0)));
}

TEST_F(TProbeMarks, TheEndComesIntoView) {
  // Starting from the top makes sure the end row at 65 has to be scrolled into view.
  FormMain->SGMain->scrollToTop();
  const QString key = KeyHomedAt(65);
  Add(key, "x");
  EXPECT_TRUE(RowInView(65));
}

TEST_F(TProbeMarks, TheWholePathComesIntoViewWhereItFits) {
  TStringGrid* g = FormMain->SGMain;
  // Keys homed at 30 fill slots 30 to 33, so a fifth such key probes 30 to 34 and stops at free
  // 34.
  for (int n = 0; n < 4; ++n) Add(KeyHomedAt(30, n), "x");
  // From below and from above, a path of five rows, 30 to 34.
  for (const bool fromBelow : {true, false}) {
    SCOPED_TRACE(fromBelow ? "from below" : "from above");
    fromBelow ? g->scrollToBottom() : g->scrollToTop();
    ASSERT_FALSE(RowInView(30) && RowInView(34));
    Find(KeyHomedAt(30, 4));
    // A missed search leaves the find dialog open. It is closed so the view check concerns only
    // the grid.
    ASSERT_EQ(FormFind->isVisible(), true);
    FormFind->close();
    for (int r = 30; r <= 34; ++r) EXPECT_TRUE(RowInView(r)) << r;
  }
  // A path longer than the view: its end.
  for (int i = 0; i < TableSize; ++i) Add(QString("k%1").arg(i), "v");
  g->scrollToTop();
  const QString key = KeyHomedAt(40, 9);
  Add(key, "v");
  ASSERT_EQ(prompts.Messages().last(), "Не удалось добавить");
  // When the whole path cannot fit, the end row must be visible: for home 40 that is (40+70)%71 =
  // 39.
  EXPECT_TRUE(RowInView((40 + TableSize - 1) % TableSize));
}

TEST_F(TProbeMarks, OpenAndNewShowTheFirstRowsAtTheTop) {
  Add("abc", "x");
  // Saves a file first, so the open command has a table to read.
  prompts.FileNames.push_back(Path("t"));
  FormMain->MSaveAs->trigger();
  const std::vector<std::pair<const char*, std::function<void()>>> commands{
      {"new", [] { FormMain->MNew->trigger(); }},
      {"open", [&] { prompts.FileNames.push_back(Path("t.dat")); FormMain->MOpen->trigger(); }},
  };
  for (const auto& [what, run] : commands) {
    SCOPED_TRACE(what);
    FormMain->SGMain->scrollToBottom();
    ASSERT_FALSE(RowInView(0));
    run();
    // After scrolling to the bottom, both new and open must put row 0 back at the top.
    EXPECT_EQ(FormMain->SGMain->rowAt(0), 0);
    EXPECT_TRUE(RowInView(0));
  }
}

// ---------------------------------------------------------------------------
// The grid's options and row tooltips

using TGridOptions = TProbeMarks;

TEST_F(TGridOptions, BothAreOffAtStart) {
  TStringGrid* g = FormMain->SGMain;
  EXPECT_FALSE(FormMain->MSlotNumbers->isChecked());
  EXPECT_FALSE(FormMain->MStateColours->isChecked());
  EXPECT_TRUE(FormMain->MSlotNumbers->isCheckable() && FormMain->MStateColours->isCheckable());
  EXPECT_FALSE(g->SlotNumbersShown());
  EXPECT_TRUE(g->verticalHeader()->isHidden());
  EXPECT_FALSE(g->StateColoursShown());
  Add(k7a, "1");
  Delete(k7a);
  FormMain->N6->trigger();
  Add(k7a, "1");
  Delete(k7a);
  FormMain->SGMain->setCurrentCell(0, 0);
  // A redraw drops the marks left by the delete, and with state colours off it adds no tint.
  HTable->Display();  // the marks go; no tint comes
  ExpectMarks({});
}

TEST_F(TGridOptions, SlotNumbersStandBeforeTheRows) {
  TStringGrid* g = FormMain->SGMain;
  FormMain->MSlotNumbers->trigger();
  EXPECT_TRUE(g->SlotNumbersShown());
  EXPECT_TRUE(g->verticalHeader()->isVisible());
  // Each header shows its own slot number, 0 to 70.
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(g->verticalHeaderItem(r)->text(), QString::number(r));
  // The three columns still fit beside them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->verticalHeader()->width() > 0; }));
  EXPECT_LE(g->columnViewportPosition(2) + g->columnWidth(2), g->viewport()->width());
  EXPECT_EQ(g->rowHeight(5), 13);
  FormMain->MSlotNumbers->trigger();
  EXPECT_FALSE(g->SlotNumbersShown());
}

TEST_F(TGridOptions, StateColoursTintDeletedRowsUnderTheMarksAndKeepTheWords) {
  TStringGrid* g = FormMain->SGMain;
  Add(k7a, "1");
  Add(k7b, "2");
  Delete(k7a);
  // Turning state colours on does not redraw, so the delete's End mark at 7 stays until something
  // does.
  FormMain->MStateColours->trigger();
  ASSERT_TRUE(g->StateColoursShown());
  // The delete's marks stay over the tint until the next redraw.
  ExpectMarks({{7, TProbeRole::End}});
  g->setCurrentCell(8, 0);
  FormMain->N4->trigger();
  Type(FormEdit->Edit1, "new");
  Press(FormEdit->Button1);
  // After the edit redraws the grid, only deleted row 7 has a background of its own: the tint,
  // with the palette text left as it is.
  for (int r = 0; r < TableSize; ++r) {
    SCOPED_TRACE(r);
    const bool deleted = r == 7;
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(g->item(r, c)->data(Qt::BackgroundRole).isValid(), deleted);
      ASSERT_FALSE(g->item(r, c)->data(Qt::ForegroundRole).isValid());
    }
    if (deleted) {
      ASSERT_EQ(g->item(r, 0)->background().color(), g->DeletedTint());
    }
  }
  EXPECT_EQ(Row(7), (QStringList{"abc", "1", "deleted"})) << "the word stays";
  ExpectGridShowsTable();
  // A search marks the path over the tint; a later redraw gives it back.
  Find(k7b);
  EXPECT_EQ(g->ProbeRole(7), TProbeRole::Home);
  EXPECT_EQ(g->item(7, 0)->background().color(), TStringGrid::ProbeBackground(TProbeRole::Home));
  // Switching the option off and on and redrawing clears the search marks, so row 7 shows the tint
  // again.
  FormMain->MStateColours->trigger();
  FormMain->MStateColours->trigger();
  HTable->Display();
  EXPECT_EQ(g->item(7, 0)->background().color(), g->DeletedTint());
  // A re-used slot is full again and plain.
  Add(k7c, "3");
  HTable->Display();
  EXPECT_FALSE(g->item(7, 0)->data(Qt::BackgroundRole).isValid());
  // Off: no colours of our own anywhere.
  Delete(k7c);
  // With the option off and after a redraw, the deleted row 7 must be as plain as every other row.
  FormMain->MStateColours->trigger();
  HTable->Display();
  ExpectMarks({});
}

TEST_F(TGridOptions, TheTintReadsInALightAndADarkPalette) {
  TStringGrid* g = FormMain->SGMain;
  Add(k7a, "1");
  Delete(k7a);
  FormMain->MStateColours->trigger();
  HTable->Display();
  QPalette dark = g->palette();
  dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  QPalette light = g->palette();
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  // The tint must follow each palette: readable against that palette's text, set apart from its
  // base, and red rather than green.
  for (const QPalette& p : {light, dark}) {
    g->setPalette(p);
    const QColor tint = g->DeletedTint();
    EXPECT_EQ(g->item(7, 1)->background().color(), tint) << "follows the palette";
    EXPECT_GE(Contrast(tint, p.color(QPalette::Text)), 4.5) << tint.name().toStdString();
    EXPECT_GE(Contrast(tint, p.color(QPalette::Base)), 1.25) << tint.name().toStdString();
    EXPECT_GT(tint.red(), tint.green()) << "a red tint";
  }
}

TEST_F(TGridOptions, EveryRowSaysItsSlotHomeAndSearch) {
  TStringGrid* g = FormMain->SGMain;
  Add(k7a, "1");
  Add(k7b, "2");
  // A second abc goes after k7b, into slot 9.
  Add(k7a, "twice");
  const auto tip = [g](int r) {
    const QString t = g->item(r, 0)->toolTip();
    EXPECT_EQ(g->item(r, 1)->toolTip(), t);
    EXPECT_EQ(g->item(r, 2)->toolTip(), t);
    return t;
  };
  EXPECT_EQ(tip(0), "Ячейка 0: свободна");
  EXPECT_EQ(tip(7), "Ячейка 7: запись с ключом «abc»\nНачальная ячейка (Hash1): 7\n"
                    "Поиск ключа: 1 проба, находит эту ячейку");
  EXPECT_EQ(tip(8), "Ячейка 8: запись с ключом «" + k7b + "»\nНачальная ячейка (Hash1): 7\n"
                    "Поиск ключа: 2 пробы, находит эту ячейку");
  // The second record of a key is never what a search finds.
  EXPECT_EQ(tip(9), "Ячейка 9: запись с ключом «abc»\nНачальная ячейка (Hash1): 7\n"
                    "Поиск ключа: 1 проба, находит ячейку 7");
  Delete(k7b);
  // Searching for the deleted k7b probes 7, deleted 8, 9 and then free 10: four probes, without
  // finding it.
  EXPECT_EQ(tip(8), "Ячейка 8: удалённая запись с ключом «" + k7b + "»\nНачальная ячейка (Hash1): 7\n"
                    "Поиск ключа: 4 пробы, ключа не находит");
  // Every row of every kind, as the table is now: the count is the core's.
  for (int r = 0; r < TableSize; ++r) {
    if (Slot(r).State == ssFree) continue;
    TProbeTrace trace;
    HTable->IndexOf(Slot(r).Key, &trace);
    EXPECT_TRUE(tip(r).contains("Поиск ключа: " + ProbeCount(static_cast<int>(trace.size())))) << r;
  }
  // A key is quoted as typed, placeholders and all.
  Add("%1%2", "x");
  const int at = HTable->IndexOf(ToStr255("%1%2"));
  ASSERT_GE(at, 0);
  EXPECT_TRUE(tip(at).startsWith("Ячейка " + QString::number(at) + ": запись с ключом «%1%2»\n"))
      << tip(at).toStdString();
  FormMain->N6->trigger();
  EXPECT_EQ(tip(7), "Ячейка 7: свободна");
}

}  // namespace grid_ui_test
