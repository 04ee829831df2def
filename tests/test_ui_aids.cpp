// The teaching aids of the main window: probe paths marked in the grid and
// told in the status bar, the table's statistics, the hash calculator, and
// the chart copied and saved for a report.
#include <sys/stat.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTableWidget>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "hash/HashSteps.h"
#include "tests/Contrast.h"
#include "tests/ui_support.h"
#include "ui/ElidedLabel.h"
#include "ui/ImageView.h"
#include "ui/StatusTexts.h"
#include "ui/TFormCalc.h"

namespace {

// The n-th short lowercase key (by length, then alphabet) whose home slot
// is h; 'abc' is the home of slot 7.
QString KeyHomedAt(int h, int n = 0) {
  // Tries every key of one to three letters. Each key spells `code` in base 26 with 'a' as zero,
  // last letter lowest: code 27 gives "bb". `n--` counts matches down, so the n-th match from zero
  // is returned.
  const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
  for (int len = 1; len <= 3; ++len) {
    int total = 1;
    for (int k = 0; k < len; ++k) total *= 26;
    for (int code = 0; code < total; ++code) {
      QString key;
      for (int k = 0, c = code; k < len; ++k, c /= 26) key.prepend(letters[c % 26]);
      if (THTable::Hash1(ToStr255(key)) == h && n-- == 0) return key;
    }
  }
  // No key of up to three letters has that home, so the test fails here and gets an empty key.
  ADD_FAILURE() << "no key homed at " << h;
  return {};
}

using TRoles = std::map<int, TProbeRole>;

// Every row carries the role it should, in its colours, and no other row is
// marked.
void ExpectMarks(const TRoles& roles) {
  TStringGrid* g = FormMain->SGMain;
  for (int r = 0; r < TableSize; ++r) {
    const auto want = roles.find(r);
    if (want == roles.end()) {
      // An unmarked row carries no background or foreground data of its own, so the palette
      // colours show through.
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
      // Every one of the three columns of a marked row has the role's background and the shared
      // probe text colour.
      ASSERT_EQ(g->item(r, c)->background().color(), TStringGrid::ProbeBackground(want->second))
          << "row " << r;
      ASSERT_EQ(g->item(r, c)->foreground().color(), TStringGrid::ProbeText()) << "row " << r;
    }
  }
}

// Home, then passed, then the end, as a trace gives them.
TRoles RolesOf(const TProbeTrace& trace) {
  TRoles roles;
  // Middle entries are written first, then the home, then the end. For a one-slot trace the end
  // overwrites the home, so a hit at home shows only the end mark.
  for (std::size_t k = 1; k + 1 < trace.size(); ++k) roles[trace[k]] = TProbeRole::Passed;
  roles[trace.front()] = TProbeRole::Home;
  roles[trace.back()] = TProbeRole::End;
  return roles;
}

QString ProbeText() { return FormMain->ProbeLabel->text(); }
QString StatsText() { return FormMain->StatsLabel->text(); }
QString FileText() { return FormMain->FileLabel->text(); }

// ---------------------------------------------------------------------------
// Probe paths

class TProbeMarks : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    k7a = "abc";
    // k7b is the first key homed at 7 other than "abc", whichever place "abc" holds in the search
    // order. The asserts stop the test if two of the three keys coincide.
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
  // The steps share one table, so each depends on the ones before. After the first two adds slot 7
  // holds k7a and slot 8 holds k7b. A miss then walks 7, 8 and stops at free 9, and the deleted
  // slot 7 is walked past but taken by the last add.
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
    // The recorded prompts are cleared so each step sees only its own.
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
  EXPECT_EQ(FormMain->ProbeLabel->toolTip(),
            "Поиск ключа «" + k7b + "»: начальная ячейка (Hash1) 7, 3 пробы:\n7 → 8 → 9\n"
            "Ключа нет: поиск остановила свободная ячейка 9.");
  // The add puts k7b back into the deleted slot 8. The marks of the next find must match the trace
  // IndexOf reports for the same key.
  Add(k7b, "2");
  // The marks follow the core's own trace.
  TProbeTrace trace;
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
  const QString file = Path("t.dat");
  // Save as must come first: save reuses its name, and the last command opens the file it wrote.
  // Commands marked false keep the marks. Save as and save replace the status words with their
  // saved line, and the others leave the words as they were.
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
    // Each command starts from the same table: cleared, then k7a and k7b, which leaves the marks
    // home 7 and end 8.
    FormMain->N6->trigger();
    Add(k7a, "1");
    Add(k7b, "2");
    // The changed flag is reset before each command, so new and open do not face a table marked as
    // changed.
    Modified = false;
    const QString message = ProbeText();
    ASSERT_FALSE(message.isEmpty());
    c.Do();
    if (c.Clears) {
      ExpectMarks({});
      EXPECT_EQ(ProbeText(), "") << "the words go with the marks";
    } else {
      ExpectMarks({{7, TProbeRole::Home}, {8, TProbeRole::End}});
      EXPECT_EQ(ProbeText(), c.Says.isEmpty() ? message : c.Says);
    }
  }
  // The open found the file written by save as, so no error was shown.
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TProbeMarks, AFullTableShowsEveryProbeTheCoreMade) {
  // The keys "k0" to "k70" fill every slot, so the next add has nowhere to go.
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
  // One heading line, six path lines and one closing line. The 70 arrows between 71 slots fall as
  // twelve on each of the first five path lines and ten on the last.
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
  // Each role's background is checked against the probe text colour, against white and black, and
  // its hue against the other roles'.
  const auto contrast = Contrast;
  const std::vector<TProbeRole> roles{TProbeRole::Home, TProbeRole::Passed, TProbeRole::End,
                                      TProbeRole::Current};
  for (const TProbeRole r : roles) {
    EXPECT_GE(contrast(TStringGrid::ProbeBackground(r), TStringGrid::ProbeText()), 7.0);
    // Set apart from a white and from a black ground.
    EXPECT_GE(contrast(TStringGrid::ProbeBackground(r), Qt::white), 1.2);
    EXPECT_GE(contrast(TStringGrid::ProbeBackground(r), Qt::black), 7.0);
  }
  for (std::size_t i = 0; i < roles.size(); ++i)
    for (std::size_t j = i + 1; j < roles.size(); ++j) {
      const QColor a = TStringGrid::ProbeBackground(roles[i]), b = TStringGrid::ProbeBackground(roles[j]);
      // The hue difference is taken straight, without wrapping round the colour circle, so hues
      // near the two ends of the circle count as far apart.
      EXPECT_GT(std::abs(a.hue() - b.hue()), 40) << i << " " << j;
    }
}

TEST_F(TProbeMarks, EmptyFieldsRunNoOperationAndLeaveTheMarks) {
  Add(k7a, "1");
  Add(k7b, "2");
  const QString message = ProbeText();
  // An add with an empty key leaves its dialog open; it is hidden before the delete dialog is
  // opened.
  Add("", "x");
  FormAdd->hide();
  FormMain->N7->trigger();
  FormDel->Edit1->clear();
  // The delete dialog is pressed with an empty field; the marks and words of the second add must
  // survive it.
  Press(FormDel->Button1);
  ExpectMarks({{7, TProbeRole::Home}, {8, TProbeRole::End}});
  EXPECT_EQ(ProbeText(), message);
}

// True only when the row's first cell lies wholly inside the grid's viewport, not just partly.
bool RowInView(int row) {
  TStringGrid* g = FormMain->SGMain;
  return g->viewport()->rect().contains(g->visualItemRect(g->item(row, 0)));
}

TEST_F(TProbeMarks, TheEndComesIntoView) {
  FormMain->SGMain->scrollToTop();
  // In an empty table the key lands at its home, so the end of its path is row 65.
  const QString key = KeyHomedAt(65);
  Add(key, "x");
  EXPECT_TRUE(RowInView(65));
}

TEST_F(TProbeMarks, TheWholePathComesIntoViewWhereItFits) {
  TStringGrid* g = FormMain->SGMain;
  // Four keys homed at 30 fill 30 to 33. The fifth key's search walks 30 to 34 and stops at free
  // slot 34.
  for (int n = 0; n < 4; ++n) Add(KeyHomedAt(30, n), "x");
  // From below and from above, a path of five rows, 30 to 34.
  for (const bool fromBelow : {true, false}) {
    SCOPED_TRACE(fromBelow ? "from below" : "from above");
    fromBelow ? g->scrollToBottom() : g->scrollToTop();
    ASSERT_FALSE(RowInView(30) && RowInView(34));
    Find(KeyHomedAt(30, 4));
    // A search that finds nothing leaves the find dialog open, so it is closed before the rows are
    // checked.
    ASSERT_EQ(FormFind->isVisible(), true);
    FormFind->close();
    for (int r = 30; r <= 34; ++r) EXPECT_TRUE(RowInView(r)) << r;
  }
  // A path longer than the view: its end.
  for (int i = 0; i < TableSize; ++i) Add(QString("k%1").arg(i), "v");
  g->scrollToTop();
  const QString key = KeyHomedAt(40, 9);
  Add(key, "v");
  // The failed add walks all 71 slots from home 40, so its end, slot 39, is the row that must be
  // visible.
  ASSERT_EQ(prompts.Messages().last(), "Не удалось добавить");
  EXPECT_TRUE(RowInView((40 + TableSize - 1) % TableSize));
}

TEST_F(TProbeMarks, OpenAndNewShowTheFirstRowsAtTheTop) {
  Add("abc", "x");
  prompts.FileNames.push_back(Path("t"));
  // Save as given "t" writes "t.dat", the name the open command asks for.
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
    // rowAt(0) is the row at the top edge of the viewport, so row 0 must be scrolled back to the
    // top.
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
  // Adding and deleting twice, with a clear between, leaves a deleted slot 7; with state colours
  // off the redraw must leave it untinted.
  FormMain->SGMain->setCurrentCell(0, 0);
  HTable->Display();  // the marks go; no tint comes
  ExpectMarks({});
}

TEST_F(TGridOptions, SlotNumbersStandBeforeTheRows) {
  TStringGrid* g = FormMain->SGMain;
  FormMain->MSlotNumbers->trigger();
  EXPECT_TRUE(g->SlotNumbersShown());
  EXPECT_TRUE(g->verticalHeader()->isVisible());
  for (int r = 0; r < TableSize; ++r) ASSERT_EQ(g->verticalHeaderItem(r)->text(), QString::number(r));
  // The three columns still fit beside them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->verticalHeader()->width() > 0; }));
  EXPECT_LE(g->columnViewportPosition(2) + g->columnWidth(2), g->viewport()->width());
  // Rows stay 13 pixels high with the numbers shown.
  EXPECT_EQ(g->rowHeight(5), 13);
  FormMain->MSlotNumbers->trigger();
  EXPECT_FALSE(g->SlotNumbersShown());
}

TEST_F(TGridOptions, StateColoursTintDeletedRowsUnderTheMarksAndKeepTheWords) {
  TStringGrid* g = FormMain->SGMain;
  Add(k7a, "1");
  Add(k7b, "2");
  Delete(k7a);
  FormMain->MStateColours->trigger();
  ASSERT_TRUE(g->StateColoursShown());
  // The delete's marks stay over the tint until the next redraw.
  ExpectMarks({{7, TProbeRole::End}});
  g->setCurrentCell(8, 0);
  // Editing row 8 changes the table and redraws it. The marks go, and only the deleted slot 7 gets
  // the tint.
  FormMain->N4->trigger();
  Type(FormEdit->Edit1, "new");
  Press(FormEdit->Button1);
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
  // Toggling the option off and on and redrawing drops the search marks, and the tint comes back
  // on slot 7.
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
  // A dark and a light palette differ only in Base and Text. The tint is read from the grid after
  // each palette change, so it is derived from the palette in force.
  QPalette dark = g->palette();
  dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  QPalette light = g->palette();
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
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
  // A second record with key "abc" is added, and it goes to slot 9 behind the first two.
  Add(k7a, "twice");
  // Reads the tooltip of the row's first cell and checks that the other two cells carry the same
  // one.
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
  // With k7b deleted, a search for it walks 7, passes the deleted 8 and the second "abc" in 9, and
  // stops at free 10, which is four probes.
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

// ---------------------------------------------------------------------------
// Statistics

class TStatusStats : public TUiTest {
 protected:
  // A table file of the slots given: each key stored at its own home.
  QString WriteTable(const QString& name, const std::vector<int>& fullSlots) {
    // The table is built in a grid of its own, so the window under test is untouched until the
    // file is opened.
    TStringGrid scratch(3, TableSize);
    THTable t(scratch, 1, 0);
    for (const int s : fullSlots) {
      const QString key = KeyHomedAt(s);
      // Each given slot gets the first key homed there. With distinct slots each key meets its
      // home empty, so the file holds exactly those slots full.
      t.Insert(THRecord{ToStr255(key), Str255::From("i")});
    }
    const QString path = Path(name);
    t.SaveToFile(QFile::encodeName(path).toStdString());
    return path;
  }
  void Open(const QString& path) {
    // The file name is queued before the command, and the open dialog takes it from the queue.
    prompts.FileNames.push_back(path);
    FormMain->MOpen->trigger();
  }
};

TEST_F(TStatusStats, FollowEveryChange) {
  const QString k7b = KeyHomedAt(7, 0) == "abc" ? KeyHomedAt(7, 1) : KeyHomedAt(7, 0);
  struct TStep {
    const char* What;
    std::function<void()> Do;
    QString Stats;
    QString File;
  };
  const std::vector<TStep> steps{
      {"start", [] {}, "0/0/71 · α 0,00 · усп. — (1,00) · неусп. 1,00 (1,00)", "без имени"},
      // 7 and 8 full: from home 7 a miss walks 3 slots, from 8 two, else one.
      {"add", [] { Add("abc", "x"); }, "1/0/70 · α 0,01 · усп. 1,00 (1,01) · неусп. 1,01 (1,01)",
       "без имени *"},
      {"add a collision", [&] { Add(k7b, "y"); }, "2/0/69 · α 0,03 · усп. 1,50 (1,01) · неусп. 1,04 (1,03)",
       "без имени *"},
      {"save as", [&] { prompts.FileNames.push_back(Path("t")); FormMain->MSaveAs->trigger(); },
       "2/0/69 · α 0,03 · усп. 1,50 (1,01) · неусп. 1,04 (1,03)", "t.dat"},
      // A deleted slot still lengthens searches; the one left needs 2.
      {"delete", [] { Delete("abc"); }, "1/1/69 · α 0,01 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "t.dat *"},
      {"save", [] { FormMain->MSave->trigger(); }, "1/1/69 · α 0,01 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)",
       "t.dat"},
      {"edit", [] { FormMain->SGMain->setCurrentCell(8, 0); FormMain->N4->trigger();
                    Type(FormEdit->Edit1, "z"); Press(FormEdit->Button1); },
       "1/1/69 · α 0,01 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "t.dat *"},
      {"clear keeps the mark", [] { FormMain->N6->trigger(); },
       "0/0/71 · α 0,00 · усп. — (1,00) · неусп. 1,00 (1,00)", "t.dat *"},
      {"open", [&] { prompts.SaveChangesAnswers.push_back(TAnswer::No); Open(Path("t.dat")); },
       "1/1/69 · α 0,01 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "t.dat"},
      {"open a missing file", [&] { Open(Path("gone.dat")); },
       "1/1/69 · α 0,01 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "gone.dat"},
      {"new", [] { FormMain->MNew->trigger(); }, "0/0/71 · α 0,00 · усп. — (1,00) · неусп. 1,00 (1,00)",
       "без имени"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    s.Do();
    EXPECT_EQ(StatsText(), s.Stats);
    EXPECT_EQ(FileText(), s.File);
    EXPECT_FALSE(FormMain->StatsLabel->Elided());
  }
}

TEST_F(TStatusStats, HandMadeTablesFromFiles) {
  std::vector<int> all(TableSize), allButLast(TableSize - 1);
  for (int i = 0; i < TableSize; ++i) all[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i + 1 < TableSize; ++i) allButLast[static_cast<std::size_t>(i)] = i;
  struct TCase {
    const char* Name;
    std::vector<int> Full;
    QString Stats;
  };
  const std::vector<TCase> cases{
      // Every key at home; with no free slot a miss walks all 71, and
      // there is no estimate.
      {"full", all, "71/0/0 · α 1,00 · усп. 1,00 (—) · неусп. 71,00 (—)"},
      // One free slot, 70: a miss from home h walks 71 − h slots, 36 on
      // average; the estimates are 36 and 2521.
      {"one free", allButLast, "70/0/1 · α 0,99 · усп. 1,00 (36,00) · неусп. 36,00 (2521)"},
      {"one record", {70}, "1/0/70 · α 0,01 · усп. 1,00 (1,01) · неусп. 1,01 (1,01)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(WriteTable(QString(c.Name) + ".dat", c.Full));
    EXPECT_EQ(StatsText(), c.Stats);
    EXPECT_EQ(FileText(), QString(c.Name) + ".dat");
    EXPECT_FALSE(FormMain->StatsLabel->Elided()) << "fits the window's width";
  }
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TStatusStats, TooltipsGiveTheFullWording) {
  Add("abc", "x");
  const QString tip = FormMain->StatsLabel->toolTip();
  for (const char* words : {"Занято 1, удалено 0, свободно 70 из 71", "α = 1/71 = 0,01",
                            "Успешный поиск: в среднем 1,00 пробы", "Неудачный поиск: в среднем 1,01 пробы",
                            "½(1 + 1/(1 − α′)) = 1,01", "½(1 + 1/(1 − α′)²) = 1,01",
                            "α′ = (занято + удалено)/71 = 1/71"})
    EXPECT_TRUE(tip.contains(QString::fromUtf8(words))) << words << "\n" << tip.toStdString();
  EXPECT_TRUE(FormMain->FileLabel->toolTip().contains("несохранённые")) << FormMain->FileLabel->toolTip().toStdString();
  prompts.FileNames.push_back(Path("t"));
  FormMain->MSaveAs->trigger();
  EXPECT_EQ(FormMain->FileLabel->toolTip(), "Файл: " + Path("t.dat"));
}

TEST_F(TStatusStats, TheStatusBarLeavesTheGridItsRowsAndFitsTheWindow) {
  // Two lines of the small font, under a grid that still shows most rows.
  const int line = QFontMetrics(FormMain->StatsLabel->font()).height();
  // The status bar holds two lines of its font plus a 12-pixel allowance.
  EXPECT_LE(FormMain->StatusBar1->height(), 2 * line + 12);
  EXPECT_EQ(FormMain->StatsLabel->font().pointSize(), 8);
  // At 13 pixels a row the grid still has room for at least 15 rows.
  EXPECT_GE(FormMain->SGMain->height() / 13, 15);
  // A long file name is cut in the middle and the window keeps its width.
  const QString name = Path(QString(60, 'n') + ".dat");
  prompts.FileNames.push_back(name);
  FormMain->MSaveAs->trigger();
  EXPECT_EQ(FileText(), QString(60, 'n') + ".dat");
  // The window keeps its width of 411; the long name is shortened in the label instead.
  EXPECT_EQ(FormMain->frameGeometry().width(), 411);
  EXPECT_TRUE(FormMain->FileLabel->Elided());
  EXPECT_LE(FormMain->FileLabel->width(), 150);
}

TEST(StatusTexts, ProbeCountsAgreeWithTheirNumber) {
  // The noun follows the Russian number agreement: one ending after 1, another after 2 to 4, and a
  // third after 5 to 20. 11 to 14 take the third form whatever their last digit, so 21 and 71 take
  // the first form again and 111 the third.
  const std::vector<std::pair<int, QString>> cases{
      {1, "1 проба"},   {2, "2 пробы"},  {4, "4 пробы"},  {5, "5 проб"},   {11, "11 проб"},
      {12, "12 проб"},  {21, "21 проба"}, {22, "22 пробы"}, {71, "71 проба"}, {72, "72 пробы"},
      {111, "111 проб"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(ProbeCount(n), text) << n;
}

TEST(StatusTexts, LongKeysAndPathsAreCut) {
  EXPECT_EQ(QuoteKey("abc"), "«abc»");
  // Keys of more than 16 characters keep their first 15 and end in an ellipsis; 16 exactly are
  // quoted whole.
  EXPECT_EQ(QuoteKey(QString(30, 'x')), "«" + QString(15, 'x') + "…»");
  EXPECT_EQ(QuoteKey(QString(16, 'x')), "«" + QString(16, 'x') + "»");
  EXPECT_EQ(ProbePath({7, 8, 9}, true), "7 → 8 → 9");
  TProbeTrace longPath;
  for (int i = 0; i < 72; ++i) longPath.push_back((5 + i) % TableSize);
  // The short form keeps the first six slots, then an ellipsis and the last three; the full form
  // keeps all 72 slots, joined by 71 arrows.
  EXPECT_EQ(ProbePath(longPath, true), "5 → 6 → 7 → 8 → 9 → 10 → … → 3 → 4 → 5");
  EXPECT_EQ(ProbePath(longPath, false).count("→"), 71);
}

// ---------------------------------------------------------------------------
// The hash calculator

struct TWorkedKey {
  const char* Key;
  int H1, H2, H3;
};

const std::vector<TWorkedKey>& WorkedKeys() {
  // Each key's last-row values. Hash2 sums the bytes modulo 256 and then takes the sum modulo 71,
  // so "abc" and "cba" share 38, and "AAAA" gives 4·65 = 260 → 4. "a" gives 97 mod 71 = 26 for
  // Hash1 and Hash2.
  static const std::vector<TWorkedKey> keys{
      {"", 0, 0, 0}, {"a", 26, 26, 33}, {"abc", 7, 38, 21}, {"cba", 3, 38, 9}, {"AAAA", 67, 4, 67},
  };
  return keys;
}

class TCalculator : public TUiTest {
 protected:
  static QString Cell(int row, int col) {
    const QTableWidgetItem* it = FormCalc->Steps->item(row, col);
    // A cell with no item reads as empty text, so blank cells of the last row compare equal to "".
    return it ? it->text() : QString();
  }
  static QStringList RowOf(int row) {
    QStringList out;
    for (int c = 0; c < 6; ++c) out << Cell(row, c);
    return out;
  }
  static void Open() {
    FormMain->MCalc->trigger();
    ASSERT_TRUE(FormCalc->isVisible());
  }
};

TEST_F(TCalculator, IsAModelessWindowOfItsOwn) {
  // The calculator window does not exist until the first request, which is made through
  // ToolButton12.
  EXPECT_EQ(FormCalc, nullptr) << "made when first asked for, not at start-up";
  FormMain->ToolButton12->click();
  ASSERT_NE(FormCalc, nullptr);
  EXPECT_TRUE(FormCalc->isVisible());
  EXPECT_TRUE(FormCalc->isWindow());
  EXPECT_FALSE(FormCalc->isModal());
  EXPECT_EQ(FormCalc->windowTitle(), "Калькулятор хеша");
  EXPECT_EQ(FormCalc->parentWidget(), FormMain);
  // No modal widget is active, so the add below can run while the calculator is shown.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The main window and the dialogs stay usable beside it.
  Add("abc", "x");
  EXPECT_GE(HTable->IndexOf(Str255::From("abc")), 0);
  QStringList heads;
  for (int c = 0; c < 6; ++c) heads << FormCalc->Steps->horizontalHeaderItem(c)->text();
  EXPECT_EQ(heads, (QStringList{"i", "Символ", "Код", "Hash1", "Hash2", "Hash3"}));
  // The close box hides it and keeps the key.
  Type(FormCalc->Edit1, "abc");
  FormCalc->close();
  EXPECT_FALSE(FormCalc->isVisible());
  Open();
  EXPECT_EQ(FormCalc->Edit1->text(), "abc");
}

TEST_F(TCalculator, ShowsTheStepsOfTheWorkedKeysAsTyped) {
  Open();
  for (const TWorkedKey& w : WorkedKeys()) {
    SCOPED_TRACE(w.Key);
    Type(FormCalc->Edit1, w.Key);
    const int n = static_cast<int>(std::strlen(w.Key));
    // One row per byte of the key, plus a last row that takes the sums modulo 71; an empty key
    // gives only that last row, all zeros.
    ASSERT_EQ(FormCalc->Steps->rowCount(), n + 1);
    EXPECT_EQ(RowOf(n), (QStringList{"mod 71", "", "", QString::number(w.H1), QString::number(w.H2),
                                     QString::number(w.H3)}));
    EXPECT_EQ(FormCalc->ResultLabel->text(), QString("Hash1 = %1 · Hash2 = %2 · Hash3 = %3")
                                                 .arg(w.H1).arg(w.H2).arg(w.H3));
    const THashSteps& st = FormCalc->Shown();
    for (int k = 0; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(w.Key[k]);
      EXPECT_EQ(Cell(k, 0), QString::number(k + 1));
      EXPECT_EQ(Cell(k, 1), QString(QChar(c)));
      EXPECT_EQ(Cell(k, 2), QString::number(c));
      for (int f = 0; f < 3; ++f)
        EXPECT_EQ(Cell(k, 3 + f), QString::number(st.Sums[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)]));
    }
  }
  // The steps of 'abc', each one, as worked by hand.
  Type(FormCalc->Edit1, "abc");
  EXPECT_EQ(RowOf(0), (QStringList{"1", "a", "97", "97", "97", "163"}));
  EXPECT_EQ(RowOf(1), (QStringList{"2", "b", "98", "37", "195", "239"}));
  // The Hash2 column runs 97, 195, then 294 mod 256 = 38. The last row takes 38 mod 71 = 38, and
  // the Hash1 and Hash3 sums 78 and 234 give 7 and 21.
  EXPECT_EQ(RowOf(2), (QStringList{"3", "c", "99", "78", "38", "234"}));
  EXPECT_EQ(FormCalc->BytesEdit->text(), "61 62 63");
  EXPECT_EQ(FormCalc->LengthLabel->text(), "Длина: 3 байта");
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mx = 99")) << FormCalc->Hash3Label->text().toStdString();
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mn = 97"));
  // Here 99 · 97 = 9603, and 9603 − 37·256 = 131.
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mx·mn mod 256 = 131"));
  Type(FormCalc->Edit1, "");
  // For an empty key the largest and smallest byte keep their starting values 0 and 255.
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mx = 0, mn = 255")) << FormCalc->Hash3Label->text().toStdString();
}

TEST_F(TCalculator, ACyrillicKeyIsHashedInWindows1251) {
  Open();
  Type(FormCalc->Edit1, "ключ");
  EXPECT_EQ(FormCalc->BytesEdit->text(), "EA EB FE F7");
  // The same four bytes are hashed directly, so the calculator's result is compared with the
  // table's own hash functions.
  const Str255 k = Str255::From("\xEA\xEB\xFE\xF7");
  EXPECT_EQ(FormCalc->ResultLabel->text(),
            QString("Hash1 = %1 · Hash2 = %2 · Hash3 = %3")
                .arg(THTable::Hash1(k)).arg(THTable::Hash2(k)).arg(THTable::Hash3(k)));
  EXPECT_EQ(RowOf(0).mid(0, 3), (QStringList{"1", "к", "234"}));
  EXPECT_EQ(RowOf(3).mid(0, 3), (QStringList{"4", "ч", "247"}));
  // Hash2 by hand: 234 + 235 + 254 + 247 = 970 → 202; 202 mod 71 = 60.
  EXPECT_EQ(Cell(3, 4), "202");
  EXPECT_EQ(Cell(4, 4), "60");
  // The same key through the add dialog lands where the calculator says.
  Add("ключ", "x");
  // In an empty table the key lands at its home, so its slot equals Hash1 of the encoded bytes.
  EXPECT_EQ(HTable->IndexOf(k), THTable::Hash1(k));
  // A character Windows-1251 cannot hold is a '?', as in the table.
  Type(FormCalc->Edit1, "a\u4E2D");
  EXPECT_EQ(FormCalc->BytesEdit->text(), "61 3F");
  EXPECT_TRUE(FormCalc->LengthLabel->text().contains("«?»")) << FormCalc->LengthLabel->text().toStdString();
}

TEST_F(TCalculator, ShowsWhereALongKeyIsCut) {
  Open();
  FormCalc->Edit1->setText(QString(255, 'a') + "XYZ");
  // Only the first 255 bytes are hashed; the three bytes past them are listed after the scissors
  // mark and counted as dropped.
  EXPECT_EQ(FormCalc->LengthLabel->text(), "Длина: 258 байт; в хеш идут первые 255, отброшено 3 байта");
  EXPECT_TRUE(FormCalc->BytesEdit->text().endsWith("61 61 ✂ 58 59 5A")) << FormCalc->BytesEdit->text().right(30).toStdString();
  // 255 byte rows, one row for the dropped bytes, then the result row; the result is that of the
  // first 255 bytes alone.
  ASSERT_EQ(FormCalc->Steps->rowCount(), 255 + 2);
  EXPECT_EQ(Cell(254, 0), "255");
  EXPECT_EQ(Cell(255, 0), "256…258");
  EXPECT_TRUE(Cell(255, 1).contains("отброшены"));
  const Str255 k = Str255::From(std::string(255, 'a'));
  EXPECT_EQ(Cell(256, 3), QString::number(THTable::Hash1(k)));
  EXPECT_EQ(Cell(256, 5), QString::number(THTable::Hash3(k)));
  // Back to a short key: no cut row is left behind.
  Type(FormCalc->Edit1, "ab");
  EXPECT_EQ(FormCalc->Steps->rowCount(), 3);
  // The result row's label spans the first three columns; a normal byte row has no span, so
  // nothing of the cut row stays behind.
  EXPECT_EQ(FormCalc->Steps->columnSpan(2, 0), 3);
  EXPECT_EQ(FormCalc->Steps->columnSpan(1, 1), 1);
}

TEST_F(TCalculator, ProbePathsFollowTheTableAsItChanges) {
  const QString k7b = KeyHomedAt(7, 0) == "abc" ? KeyHomedAt(7, 1) : KeyHomedAt(7, 0);
  const QString k7c = KeyHomedAt(7, 2);
  Open();
  Type(FormCalc->Edit1, k7c);
  // With an empty table, the search and the insert both stop at free home 7.
  EXPECT_EQ(FormCalc->SearchTrace(), (TProbeTrace{7}));
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (1 проба): 7 — не найден, ячейка 7 свободна");
  EXPECT_EQ(FormCalc->InsertLabel->text(), "Вставка (1 проба): 7 — в ячейку 7");

  // The table changes while the calculator is open.
  Add("abc", "x");
  Add(k7b, "y");
  // The labels follow the table without retyping: with 7 and 8 full, both paths walk 7, 8, 9.
  EXPECT_EQ(FormCalc->SearchTrace(), (TProbeTrace{7, 8, 9}));
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (3 пробы): 7 → 8 → 9 — не найден, ячейка 9 свободна");
  EXPECT_EQ(FormCalc->InsertLabel->text(), "Вставка (3 пробы): 7 → 8 → 9 — в ячейку 9");
  Delete("abc");
  // A deleted slot does not stop a search, so the path stays 7, 8, 9, but an insert takes the
  // deleted slot 7.
  EXPECT_EQ(FormCalc->SearchTrace(), (TProbeTrace{7, 8, 9}));
  EXPECT_EQ(FormCalc->InsertLabel->text(), "Вставка (1 проба): 7 — в ячейку 7") << "a deleted slot is reused";
  Type(FormCalc->Edit1, k7b);
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (2 пробы): 7 → 8 — найден в ячейке 8");
  FormMain->N6->trigger();
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (1 проба): 7 — не найден, ячейка 7 свободна");

  // Asking changes nothing in the table or the grid, and the paths are the
  // core's own.
  Add("abc", "x");
  Add(k7b, "y");
  // The table's image and changed flag are kept before typing, so it can be checked that asking
  // the calculator writes nothing.
  const auto image = HTable->Image();
  const bool modified = Modified;
  Type(FormCalc->Edit1, k7c);
  EXPECT_EQ(HTable->Image(), image);
  EXPECT_EQ(Modified, modified);
  ExpectGridShowsTable();
  TProbeTrace search;
  HTable->IndexOf(ToStr255(k7c), &search);
  EXPECT_EQ(FormCalc->SearchTrace(), search);
}

TEST_F(TCalculator, AFullTableHasNoPlaceForAnInsert) {
  for (int i = 0; i < TableSize; ++i) Add(QString("k%1").arg(i), "v");
  Open();
  Type(FormCalc->Edit1, "one more");
  const int home = THTable::Hash1(ToStr255("one more"));
  // A search and an insert look at the same 71 slots, each once.
  EXPECT_EQ(FormCalc->InsertTrace().size(), 71u);
  EXPECT_EQ(FormCalc->InsertLabel->text(),
            "Вставка (71 проба): " + ProbePath(FormCalc->InsertTrace(), true) + " — свободной ячейки нет");
  EXPECT_EQ(FormCalc->InsertTrace().back(), (home + TableSize - 1) % TableSize);
  EXPECT_EQ(FormCalc->SearchTrace().size(), 71u);
  EXPECT_EQ(FormCalc->InsertTrace(), FormCalc->SearchTrace());
  EXPECT_TRUE(FormCalc->SearchLabel->text().startsWith("Поиск (71 проба): "));
  EXPECT_TRUE(FormCalc->SearchLabel->text().endsWith("не найден, свободных ячеек нет"));
  // The tooltip gives the insert path in full: 71 slots, 70 arrows.
  EXPECT_EQ(FormCalc->InsertLabel->toolTip().count("→"), 70);
}

// ---------------------------------------------------------------------------
// The chart for a report

class TChartExport : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    // The first trigger switches the window to the chart, after which the same command's text
    // reads as the way back to the table.
    FormMain->N8->trigger();
    ASSERT_EQ(ShownText(FormMain->N8->text()), "К таблице");
    // The shown picture is kept in RGB32 at a pixel ratio of 1, so later copies and saved PNGs can
    // be compared with it pixel by pixel.
    picture = FormMain->Image1->Picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.devicePixelRatio(), 1.0);
    ASSERT_EQ(picture.size(), FormMain->centralWidget()->size());
  }
  static void PressCopy() {
    ActivateMain();
    QTest::keyClick(FormMain, Qt::Key_C, Qt::ControlModifier);
  }
  void SaveAs(const QString& name, const QString& filter) {
    prompts.FileNames.push_back(Path(name));
    prompts.Filters.push_back(filter);
    FormMain->MChartSave->trigger();
  }

  QImage picture;  // the chart as shown
  const QString png = "Рисунок PNG (*.png)";
  const QString svg = "Рисунок SVG (*.svg)";
};

TEST_F(TChartExport, CtrlCCopiesTheChartAsShown) {
  // Text is put on the clipboard first, so a copy that did not happen cannot pass for the image of
  // an earlier one.
  QGuiApplication::clipboard()->setText("before");
  PressCopy();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), picture.size());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), picture);
  // And says so.
  EXPECT_EQ(ProbeText(), "Рисунок скопирован в буфер обмена");
  EXPECT_EQ(FormMain->ProbeLabel->toolTip(),
            QString("Рисунок %1×%2 точек скопирован в буфер обмена: его можно вставить в отчёт")
                .arg(picture.width())
                .arg(picture.height()));

  // Back at the grid, Ctrl+C is no command of the window.
  FormMain->N8->trigger();
  QGuiApplication::clipboard()->setText("before");
  PressCopy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_FALSE(FormMain->MChartCopy->isEnabled());
  EXPECT_FALSE(FormMain->MChartSave->isEnabled());
}

TEST_F(TChartExport, ACopyAfterTheWindowGrewIsTheChartAsShownThen) {
  FormMain->resize(700, 500);
  // Waits until the chart has been redrawn at the new size before copying.
  ASSERT_TRUE(QTest::qWaitFor([] {
    return FormMain->centralWidget()->width() > 600 &&
           FormMain->Image1->Picture().size() == FormMain->centralWidget()->size();
  }));
  PressCopy();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied.size(), FormMain->centralWidget()->size());
  EXPECT_EQ(copied, FormMain->Image1->Picture().convertToFormat(QImage::Format_RGB32));
  // The same counts as before the window grew.
  EXPECT_EQ(copied, RenderChartImage(copied.width(), copied.height(), *FormMain->ChartCounts())
                        .convertToFormat(QImage::Format_RGB32));
}

TEST_F(TChartExport, TheChartsContextMenuOffersCopyAndSave) {
  TImageView* image = FormMain->Image1;
  const QPoint at(20, 30);
  // A mouse context-menu event is sent to the chart directly, and the test then waits for the menu
  // to appear.
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
  QApplication::sendEvent(image, &event);
  ASSERT_TRUE(QTest::qWaitFor([] { return FormMain->ChartMenu->isVisible(); }));
  QStringList items;
  for (QAction* a : FormMain->ChartMenu->actions()) items << ShownText(a->text());
  EXPECT_EQ(items, (QStringList{"Копировать рисунок", "Сохранить рисунок..."}));
  EXPECT_EQ(FormMain->MChartCopy->shortcut(), QKeySequence(QKeySequence::Copy));
  FormMain->ChartMenu->hide();
}

TEST_F(TChartExport, SavesPngOrSvgByExtensionOrFilter) {
  struct TCase {
    QString Chosen, Filter, Written;
    bool Svg;
  };
  // An extension already given is kept even when the filter differs, whatever its letter case. No
  // extension, or one that is neither png nor svg, gets the chosen filter's extension added, so
  // "c.txt" becomes "c.txt.png".
  const std::vector<TCase> cases{
      {"chart", png, "chart.png", false},   {"chart", svg, "chart.svg", true},
      {"a.svg", png, "a.svg", true},        {"b.PNG", svg, "b.PNG", false},
      {"рисунок", svg, "рисунок.svg", true}, {"c.txt", png, "c.txt.png", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Chosen.toStdString());
    SaveAs(c.Chosen, c.Filter);
    const QString path = Path(c.Written);
    ASSERT_TRUE(QFile::exists(path));
    if (c.Svg) {
      QSvgRenderer renderer(path);
      ASSERT_TRUE(renderer.isValid());
      EXPECT_EQ(renderer.defaultSize(), picture.size());
      EXPECT_TRUE(ReadFile(path).startsWith("<?xml"));
    } else {
      QImage saved(path, "PNG");
      ASSERT_FALSE(saved.isNull());
      EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture);
    }
  }
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
  const auto shown = prompts.Of(TPromptCall::FileDialog);
  ASSERT_EQ(shown.size(), cases.size());
  EXPECT_EQ(shown[0].Dialog.Kind, TFileDialog::Save);
  EXPECT_EQ(shown[0].Dialog.Title, "Сохранение рисунка");
  // The two filters are joined by ";;", the separator Qt file dialogs use between filters.
  EXPECT_EQ(shown[0].Dialog.Filter, png + ";;" + svg);
  EXPECT_EQ(shown[0].Owner, FormMain);
  // It starts on the name and the filter chosen last.
  EXPECT_EQ(shown[1].Dialog.FileName, Path("chart"));
  EXPECT_EQ(shown[1].Dialog.SelectedFilter, png);
}

TEST_F(TChartExport, AsksBeforeReplacingAndReportsFailures) {
  QFile old(Path("old.png"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  prompts.ReplaceAnswers.push_back(false);
  // The name "old" gets ".png" added, which hits the existing file. The refused question leaves
  // its three bytes as they were.
  SaveAs("old", png);
  EXPECT_EQ(ReadFile(Path("old.png")), "old");
  prompts.ReplaceAnswers.push_back(true);
  SaveAs("old.png", png);
  EXPECT_EQ(QImage(Path("old.png")).size(), picture.size());
  const auto asked = prompts.Of(TPromptCall::Replace);
  ASSERT_EQ(asked.size(), 2u);
  // The question names the full path after the extension was added.
  EXPECT_EQ(asked[0].Text, Path("old.png"));

  // A save into a folder that does not exist shows exactly one error, owned by the main window,
  // and leaves no file.
  SaveAs("no such folder/chart.svg", svg);
  const auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].Text.startsWith("Не удалось сохранить рисунок «chart.svg»: ")) << errors[0].Text.toStdString();
  EXPECT_TRUE(errors[0].Text.endsWith("."));
  EXPECT_EQ(errors[0].Owner, FormMain);
  EXPECT_FALSE(QFile::exists(Path("no such folder/chart.svg")));

  // Cancelled: nothing is written or said.
  prompts.FileNames.push_back(std::nullopt);
  FormMain->MChartSave->trigger();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.png"});
  EXPECT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
}

TEST_F(TChartExport, IsRefusedAtOnceWhereNoFileMayBeWritten) {
  // A named pipe is made under a .png name, so a save to it is not a save to a regular file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.png")).constData(), 0666), 0);
  QFile locked(Path("locked.svg"));
  ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
  locked.write("keep");
  locked.close();
  // Read-only for everyone, root included.
  ASSERT_TRUE(locked.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  for (const QString& name : {QString("pipe.png"), QString("locked.svg")}) {
    // Only a file is asked about: a pipe is refused before the question.
    if (QFileInfo(Path(name)).isFile()) prompts.ReplaceAnswers.push_back(true);
    SaveAs(name, png);  // a FIFO would block a plain write until read
  }
  const auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Text, "Не удалось сохранить рисунок «pipe.png»: File access denied.");
  EXPECT_EQ(errors[1].Text, "Не удалось сохранить рисунок «locked.svg»: File access denied.");
  EXPECT_EQ(ReadFile(Path("locked.svg")), "keep");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("pipe.png")).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The folder holds only the pipe and the locked file afterwards: neither failed save left any
  // other entry behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
            (QStringList{"locked.svg", "pipe.png"}));
}

}  // namespace
