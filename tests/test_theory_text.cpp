// The table's statistics in words: both loads, the exact theory beside each
// measurement, the limit named as the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/Theory.h"
#include "lab/TheoryText.h"
#include "text/RussianWords.h"

namespace {

// Marks the first full slots ssFull and the next deleted ones ssDeleted, each keyed "k" and its
// slot number, and returns TableStats of that table; full + deleted must stay within the 71 slots
// the texts assume.
TTableStats Stats(int full, int deleted) {
  TNullView view;
  THTable table(view, LinearC1, LinearC2);
  for (int s = 0; s < full + deleted; ++s) {
    table.Slots[static_cast<std::size_t>(s)].Key = Str255::From("k" + std::to_string(s));
    table.Slots[static_cast<std::size_t>(s)].State = s < full ? ssFull : ssDeleted;
  }
  return TableStats(table);
}

// α is written with a decimal comma, to two places unless a count is given: 4/71 ≈ 0.056 gives
// "0,06", and (4 + 1)/71 ≈ 0.070 gives "0,07"; with no deleted slot the second load is left out.
TEST(TheoryText, TheLoadSaysWhichAlphaTheTheoryTakes) {
  EXPECT_EQ(LoadText(Stats(4, 1)), "α 0,06; с удалёнными 0,07");
  EXPECT_EQ(LoadText(Stats(4, 1), 3), "α 0,056; с удалёнными 0,070");
  EXPECT_EQ(LoadText(Stats(4, 0)), "α 0,06");  // one load, said once
  EXPECT_EQ(LoadText(Stats(0, 0)), "α 0,00");
}

// The line reads full/deleted/free (30 + 20 + 21 = 71), both loads, then each measured mean beside
// the exact linear-probing figure for 71 slots and 50 keys, deleted slots counted with the live
// ones.
TEST(TheoryText, TheStatusLineSetsEachMeanBesideTheExactTheory) {
  const TTableStats st = Stats(30, 20);
  const std::string line = StatsLineText(st);
  EXPECT_EQ(line, "30/20/21 · α 0,42; с удалёнными 0,70 · усп. " +
                      ProbeFigure(*st.SuccessfulMeanProbes) + " (теория " +
                      ProbeFigure(*LinearProbingSuccessful(71, 50)) + ") · неусп. " +
                      ProbeFigure(st.UnsuccessfulMeanProbes) + " (теория " +
                      ProbeFigure(*LinearProbingUnsuccessful(71, 50)) + ")");
  // Nothing to search for, and no free slot: dashes where there is no figure.
  EXPECT_EQ(StatsLineText(Stats(0, 0)), "0/0/71 · α 0,00 · усп. — (теория —) · неусп. 1,00 (теория 1,00)");
  // A full table still has a measured unsuccessful mean, 71 probes, but no theory without a free
  // slot.
  EXPECT_NE(StatsLineText(Stats(71, 0)).find("неусп. 71,00 (теория —)"), std::string::npos);
}

// The deleted-slot line appears only when slots are deleted, a full table says no slot is free,
// and the note puts one key in the form "ключе".
TEST(TheoryText, TheToolTipNamesTheTheoryAndTheLimit) {
  const TTableStats st = Stats(30, 20);
  const std::string tip = StatsToolTipText(st);
  for (const std::string& part : std::vector<std::string>{
           "Занято 30, удалено 20, свободно 21 из 71\n", "Коэффициент заполнения α = 30/71 = 0,42\n",
        "С удалёнными: (30 + 20)/71 = 0,70 — поиск проходит удалённые ячейки, и теория берёт это α\n",
        "Теория — точное среднее линейного пробирования в 71 ячейке при 50 ключах (занятые и "
        "удалённые: поиск проходит мимо тех и других)\n",
        "Предел для бесконечной таблицы при том же α: ½(1 + 1/(1 − α)) = " +
            ProbeFigure(*st.SuccessfulEstimate)})
    EXPECT_NE(tip.find(part), std::string::npos) << part << "\n---\n" << tip;
  EXPECT_EQ(StatsToolTipText(Stats(30, 0)).find("С удалёнными"), std::string::npos);
  EXPECT_NE(StatsToolTipText(Stats(71, 0)).find("Свободных ячеек нет"), std::string::npos);
  EXPECT_EQ(StatsTheoryNote(Stats(1, 0)),
            "теория — точное среднее линейного пробирования в 71 ячейке при 1 ключе");
}

}  // namespace
