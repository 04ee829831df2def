// The status bar's statistics: how full the table is, against the theory,
// after every change and for tables from files, in full in the tooltips, and
// the texts they are made of.
#include <QStatusBar>
#include <functional>

#include "lab/TheoryText.h"
#include "tests/ui_support.h"
#include "ui/StatusTexts.h"

namespace stats_ui_test {

// ---------------------------------------------------------------------------
// Statistics

class TStatusStats : public TUiTest {
 protected:
  // A table file of the slots given: each key stored at its own home.
  QString WriteTable(const QString& name, const std::vector<int>& fullSlots) {
    TStringGrid scratch(3, TableSize);
    THTable t(scratch, 1, 0);
    for (const int s : fullSlots) {
      const QString key = KeyHomedAt(s);
      t.Insert(THRecord{ToStr255(key), Str255::From("i")});
    }
    const QString path = Path(name);
    t.SaveToFile(QFile::encodeName(path).toStdString());
    return path;
  }
  void Open(const QString& path) {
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
      {"start", [] {}, "0/0/71 · α 0,00 · усп. — (—) · неусп. 1,00 (1,00)", "без имени"},
      // 7 and 8 full: from home 7 a miss walks 3 slots, from 8 two, else one.
      {"add", [] { Add("abc", "x"); }, "1/0/70 · α 0,01 · усп. 1,00 (1,00) · неусп. 1,01 (1,01)",
       "без имени *"},
      {"add a collision", [&] { Add(k7b, "y"); }, "2/0/69 · α 0,03 · усп. 1,50 (1,01) · неусп. 1,04 (1,03)",
       "без имени *"},
      {"save as", [&] { prompts.FileNames.push_back(Path("t")); FormMain->MSaveAs->trigger(); },
       "2/0/69 · α 0,03 · усп. 1,50 (1,01) · неусп. 1,04 (1,03)", "t.dat"},
      // A deleted slot still lengthens searches; the one left needs 2.
      {"delete", [] { Delete("abc"); }, "1/1/69 · α с удал. 0,03 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "t.dat *"},
      {"save", [] { FormMain->MSave->trigger(); }, "1/1/69 · α с удал. 0,03 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)",
       "t.dat"},
      {"edit", [] { FormMain->SGMain->setCurrentCell(8, 0); FormMain->N4->trigger();
                    Type(FormEdit->Edit1, "z"); Press(FormEdit->Button1); },
       "1/1/69 · α с удал. 0,03 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "t.dat *"},
      {"clear keeps the mark", [] { FormMain->N6->trigger(); },
       "0/0/71 · α 0,00 · усп. — (—) · неусп. 1,00 (1,00)", "t.dat *"},
      {"open", [&] { prompts.SaveChangesAnswers.push_back(TAnswer::No); Open(Path("t.dat")); },
       "1/1/69 · α с удал. 0,03 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "t.dat"},
      {"open a missing file", [&] { Open(Path("gone.dat")); },
       "1/1/69 · α с удал. 0,03 · усп. 2,00 (1,01) · неусп. 1,04 (1,03)", "gone.dat"},
      {"new", [] { FormMain->MNew->trigger(); }, "0/0/71 · α 0,00 · усп. — (—) · неусп. 1,00 (1,00)",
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
      // Every key at home: a hit takes one probe, where the exact theory of
      // 71 keys in 71 slots says 5,62 (keys that collide lengthen it). With
      // no free slot a miss walks all 71, and there is no theory for it.
      {"full", all, "71/0/0 · α 1,00 · усп. 1,00 (5,62) · неусп. 71,00 (—)"},
      // One free slot, 70: a miss from home h walks 71 − h slots, 36 on
      // average, as it does in any table of 70 keys in 71 slots, and the
      // exact theory says 36 too (the limit without end would say 2521).
      {"one free", allButLast, "70/0/1 · α 0,99 · усп. 1,00 (5,19) · неусп. 36,00 (36,00)"},
      {"one record", {70}, "1/0/70 · α 0,01 · усп. 1,00 (1,00) · неусп. 1,01 (1,01)"},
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
                            "Успешный поиск: в среднем 1,00 (записей: 1), теория 1,00",
                            "Неудачный поиск: в среднем 1,01 по всем 71 начальным ячейкам, теория 1,01",
                            "при 1 ключе",
                            "Предел для бесконечной таблицы при том же α: ½(1 + 1/(1 − α)) = 1,01 и "
                            "½(1 + 1/(1 − α)²) = 1,01"})
    EXPECT_TRUE(tip.contains(QString::fromUtf8(words))) << words << "\n" << tip.toStdString();
  EXPECT_FALSE(tip.contains("С удалёнными")) << "one load when nothing is deleted";
  // A deleted slot: both loads, and the theory of the table searches walk.
  const QString k7b = KeyHomedAt(7, 0) == "abc" ? KeyHomedAt(7, 1) : KeyHomedAt(7, 0);
  Add(k7b, "y");
  Delete("abc");
  const QString deletedTip = FormMain->StatsLabel->toolTip();
  for (const char* words : {"Занято 1, удалено 1, свободно 69 из 71", "α = 1/71 = 0,01",
                            "С удалёнными: (1 + 1)/71 = 0,03", "Успешный поиск: в среднем 2,00",
                            "теория 1,01", "теория 1,03", "при 2 ключах"})
    EXPECT_TRUE(deletedTip.contains(QString::fromUtf8(words))) << words << "\n" << deletedTip.toStdString();
  EXPECT_TRUE(FormMain->FileLabel->toolTip().contains("несохранённые")) << FormMain->FileLabel->toolTip().toStdString();
  prompts.FileNames.push_back(Path("t"));
  FormMain->MSaveAs->trigger();
  EXPECT_EQ(FormMain->FileLabel->toolTip(), "Файл: " + Path("t.dat"));
}

TEST_F(TStatusStats, TheStatusBarLeavesTheGridItsRowsAndFitsTheWindow) {
  // Two lines of the small font, under a grid that still shows most rows.
  const int line = QFontMetrics(FormMain->StatsLabel->font()).height();
  EXPECT_LE(FormMain->StatusBar1->height(), 2 * line + 12);
  EXPECT_EQ(FormMain->StatsLabel->font().pointSize(), 8);
  EXPECT_GE(FormMain->SGMain->height() / 13, 15);
  // A long file name is cut in the middle and the window keeps its width.
  const QString name = Path(QString(60, 'n') + ".dat");
  prompts.FileNames.push_back(name);
  FormMain->MSaveAs->trigger();
  EXPECT_EQ(FileText(), QString(60, 'n') + ".dat");
  EXPECT_EQ(FormMain->frameGeometry().width(), 411);
  EXPECT_TRUE(FormMain->FileLabel->Elided());
  EXPECT_LE(FormMain->FileLabel->width(), 150);
}

TEST(StatusTexts, ProbeCountsAgreeWithTheirNumber) {
  const std::vector<std::pair<int, QString>> cases{
      {1, "1 проба"},   {2, "2 пробы"},  {4, "4 пробы"},  {5, "5 проб"},   {11, "11 проб"},
      {12, "12 проб"},  {21, "21 проба"}, {22, "22 пробы"}, {71, "71 проба"}, {72, "72 пробы"},
      {111, "111 проб"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(ProbeCount(n), text) << n;
}

// With deleted slots the line names the load its theory takes, and still
// fits the window as it opens; the tooltip gives both loads.
TEST_F(TStatusStats, WithDeletedSlotsTheLoadOfTheTheoryFitsTheLine) {
  for (int n = 0; n < 50; ++n)
    ASSERT_TRUE(HTable->Insert(THRecord{Str255::From("k" + std::to_string(n)), Str255::From("i")}));
  for (int n = 0; n < 20; ++n) ASSERT_TRUE(HTable->Delete(Str255::From("k" + std::to_string(n))));
  FormMain->UpdateStatus();
  EXPECT_TRUE(StatsText().startsWith("30/20/21 · α с удал. 0,70 · усп. ")) << StatsText().toStdString();
  EXPECT_FALSE(FormMain->StatsLabel->Elided()) << StatsText().toStdString();
  const QString tip = FormMain->StatsLabel->toolTip();
  EXPECT_TRUE(tip.contains("α = 30/71 = 0,42")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("С удалёнными: (30 + 20)/71 = 0,70")) << tip.toStdString();
  // The core's whole line, for which the window has no room: cut.
  FormMain->StatsLabel->SetText(QString::fromStdString(StatsLineText(TableStats(*HTable))));
  EXPECT_TRUE(FormMain->StatsLabel->Elided());
}

TEST(StatusTexts, LongKeysAndPathsAreCut) {
  EXPECT_EQ(QuoteKey("abc"), "«abc»");
  EXPECT_EQ(QuoteKey(QString(30, 'x')), "«" + QString(15, 'x') + "…»");
  EXPECT_EQ(QuoteKey(QString(16, 'x')), "«" + QString(16, 'x') + "»");
  EXPECT_EQ(ProbePath({7, 8, 9}, true), "7 → 8 → 9");
  TProbeTrace longPath;
  for (int i = 0; i < 72; ++i) longPath.push_back((5 + i) % TableSize);
  EXPECT_EQ(ProbePath(longPath, true), "5 → 6 → 7 → 8 → 9 → 10 → … → 3 → 4 → 5");
  EXPECT_EQ(ProbePath(longPath, false).count("→"), 71);
}

}  // namespace stats_ui_test
