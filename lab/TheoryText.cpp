#include "lab/TheoryText.h"

#include "text/RussianWords.h"

namespace {

std::string Figure(const std::optional<double>& v) { return v ? ProbeFigure(*v) : "—"; }

}  // namespace

std::string LoadText(const TTableStats& st, int decimals) {
  std::string text = "α " + RussianFixed(st.LoadFactor, decimals);
  if (st.Deleted > 0) text += "; с удалёнными " + RussianFixed(st.LoadWithDeleted, decimals);
  return text;
}

std::string StatsLineText(const TTableStats& st) {
  return std::to_string(st.Full) + "/" + std::to_string(st.Deleted) + "/" +
         std::to_string(st.Free) + " · " + LoadText(st) + " · усп. " +
         Figure(st.SuccessfulMeanProbes) + " (теория " + Figure(st.SuccessfulExact) +
         ") · неусп. " + ProbeFigure(st.UnsuccessfulMeanProbes) + " (теория " +
         Figure(st.UnsuccessfulExact) + ")";
}

std::string StatsTheoryNote(const TTableStats& st) {
  std::string note = "теория — точное среднее линейного пробирования в " +
                     Counted(TableSize, "ячейке", "ячейках", "ячейках") + " при " +
                     Counted(st.Passed, "ключе", "ключах", "ключах");
  if (st.Deleted > 0) note += " (занятые и удалённые: поиск проходит мимо тех и других)";
  return note;
}

std::string StatsToolTipText(const TTableStats& st) {
  const std::string m = std::to_string(TableSize);
  std::string text = "Занято " + std::to_string(st.Full) + ", удалено " +
                     std::to_string(st.Deleted) + ", свободно " + std::to_string(st.Free) +
                     " из " + m + "\n";
  text += "Коэффициент заполнения α = " + std::to_string(st.Full) + "/" + m + " = " +
          RussianFixed(st.LoadFactor, 2) + "\n";
  if (st.Deleted > 0)
    text += "С удалёнными: (" + std::to_string(st.Full) + " + " + std::to_string(st.Deleted) +
            ")/" + m + " = " + RussianFixed(st.LoadWithDeleted, 2) +
            " — поиск проходит удалённые ячейки, и теория берёт это α\n";
  text += st.SuccessfulMeanProbes
              ? "Успешный поиск: в среднем " + ProbeFigure(*st.SuccessfulMeanProbes) +
                    " (записей: " + std::to_string(st.Full) + "), теория " +
                    Figure(st.SuccessfulExact) + "\n"
              : std::string("Успешный поиск: записей нет\n");
  text += "Неудачный поиск: в среднем " + ProbeFigure(st.UnsuccessfulMeanProbes) +
          " по всем " + m + " начальным ячейкам, теория " + Figure(st.UnsuccessfulExact) + "\n";
  text += "Теория — " + StatsTheoryNote(st).substr(std::string("теория — ").size());
  if (st.SuccessfulEstimate && st.UnsuccessfulEstimate) {
    text += "\nПредел для бесконечной таблицы при том же α: ½(1 + 1/(1 − α)) = " +
            ProbeFigure(*st.SuccessfulEstimate) + " и ½(1 + 1/(1 − α)²) = " +
            ProbeFigure(*st.UnsuccessfulEstimate) + "; таблица из " +
            Counted(TableSize, "ячейки", "ячеек", "ячеек") + " дешевле";
  } else {
    text += "\nСвободных ячеек нет: неудачный поиск проходит все " + m + " ячеек";
  }
  return text;
}
