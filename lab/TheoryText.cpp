/*
 * Builds three texts from one TTableStats: a compact status-bar line, a multi-line tooltip and a
 * note on what the theory figures are. Optional figures pass through Figure, so a missing value
 * shows as a dash instead of dropping its slot in the text. The tooltip reuses StatsTheoryNote by
 * cutting off the note's lowercase opening and putting a capitalised one in its place, so the two
 * openings must stay the same length. The load with deleted slots appears in any of the texts only
 * when Deleted is above zero.
 */
#include "lab/TheoryText.h"

#include "text/Lang.h"
#include "text/RussianWords.h"

namespace {

// An empty optional gives "—", so a mean or theory value that could not be worked out still keeps
// its place in the line.
std::string Figure(const std::optional<double>& v) { return v ? ProbeFigure(*v) : "—"; }

}  // namespace

std::string LoadText(const TTableStats& st, int decimals) {
  std::string text = "α " + RussianFixed(st.LoadFactor, decimals);
  // With Deleted at 0 only the plain load is shown, as "α 0,42".
  if (st.Deleted > 0) text += Tr("TheoryText", "; с удалёнными ") + RussianFixed(st.LoadWithDeleted, decimals);
  return text;
}

std::string StatsLineText(const TTableStats& st) {
  // Counts go full/deleted/free; the unsuccessful mean is always present and goes straight to
  // ProbeFigure, while the successful mean may be empty and goes through Figure.
  return std::to_string(st.Full) + "/" + std::to_string(st.Deleted) + "/" +
         std::to_string(st.Free) + " · " + LoadText(st) + Tr("TheoryText", " · усп. ") +
         Figure(st.SuccessfulMeanProbes) + Tr("TheoryText", " (теория ") + Figure(st.SuccessfulExact) +
         Tr("TheoryText", ") · неусп. ") + ProbeFigure(st.UnsuccessfulMeanProbes) + Tr("TheoryText", " (теория ") +
         Figure(st.UnsuccessfulExact) + ")";
}

std::string StatsTheoryNote(const TTableStats& st) {
  std::string note = Tr("TheoryText", "теория — точное среднее линейного пробирования в ") +
                     Counted(TableSize, "ячейке", "ячейках", "ячейках") + Tr("TheoryText", " при ") +
                     Counted(st.Passed, "ключе", "ключах", "ключах");
  // The clause on deleted slots is added only when some slot is deleted, matching the load the
  // theory takes.
  if (st.Deleted > 0) note += Tr("TheoryText", " (занятые и удалённые: поиск проходит мимо тех и других)");
  return note;
}

std::string StatsToolTipText(const TTableStats& st) {
  const std::string m = std::to_string(TableSize);
  std::string text = Tr("TheoryText", "Занято ") + std::to_string(st.Full) + Tr("TheoryText", ", удалено ") +
                     std::to_string(st.Deleted) + Tr("TheoryText", ", свободно ") + std::to_string(st.Free) +
                     Tr("TheoryText", " из ") + m + "\n";
  text += Tr("TheoryText", "Коэффициент заполнения α = ") + std::to_string(st.Full) + "/" + m + " = " +
          RussianFixed(st.LoadFactor, 2) + "\n";
  if (st.Deleted > 0)
    text += Tr("TheoryText", "С удалёнными: (") + std::to_string(st.Full) + " + " + std::to_string(st.Deleted) +
            ")/" + m + " = " + RussianFixed(st.LoadWithDeleted, 2) +
            Tr("TheoryText", " — поиск проходит удалённые ячейки, и теория берёт это α\n");
  // With no successful mean, a line saying there are no records takes the place of both the mean
  // and its theory.
  text += st.SuccessfulMeanProbes
              ? Tr("TheoryText", "Успешный поиск: в среднем ") + ProbeFigure(*st.SuccessfulMeanProbes) +
                    Tr("TheoryText", " (записей: ") + std::to_string(st.Full) + Tr("TheoryText", "), теория ") +
                    Figure(st.SuccessfulExact) + "\n"
              : std::string(Tr("TheoryText", "Успешный поиск: записей нет\n"));
  text += Tr("TheoryText", "Неудачный поиск: в среднем ") + ProbeFigure(st.UnsuccessfulMeanProbes) +
          Tr("TheoryText", " по всем ") + m + Tr("TheoryText", " начальным ячейкам, теория ") + Figure(st.UnsuccessfulExact) + "\n";
  // The note's lowercase opening is measured in its translated form and cut off, so the note's
  // text after the dash follows the capitalised opening.
  text += Tr("TheoryText", "Теория — ") + StatsTheoryNote(st).substr(std::string(Tr("TheoryText", "теория — ")).size());
  // The limits are shown only when both estimates are present; otherwise the text says that no
  // slot is free.
  if (st.SuccessfulEstimate && st.UnsuccessfulEstimate) {
    text += Tr("TheoryText", "\nПредел для бесконечной таблицы при том же α: ½(1 + 1/(1 − α)) = ") +
            ProbeFigure(*st.SuccessfulEstimate) + Tr("TheoryText", " и ½(1 + 1/(1 − α)²) = ") +
            ProbeFigure(*st.UnsuccessfulEstimate) + Tr("TheoryText", "; таблица из ") +
            Counted(TableSize, "ячейки", "ячеек", "ячеек") + Tr("TheoryText", " дешевле");
  } else {
    text += Tr("TheoryText", "\nСвободных ячеек нет: неудачный поиск проходит все ") + m + Tr("TheoryText", " ячеек");
  }
  return text;
}
