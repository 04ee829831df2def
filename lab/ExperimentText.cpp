/*
 * Renders an experiment in Russian UTF-8 text (its step, progress, failures and cluster lengths)
 * and as named fields and settings for the CSV. PointFields adds to the measured point its reached
 * share, the exact and secondary estimates from TheoryAtFill, and the 8-bit reference point.
 * ExperimentSettings lists the run's parameters as name and value pairs. ExperimentCsv writes
 * those as "# name: value" lines, then a header and one row per fill. ProgressText builds on
 * GroupedNumber, SecondsLeft and WaitText.
 */
#include "lab/ExperimentText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/RussianWords.h"

std::string HomeText(THashFunc home) {
  if (home == THTable::Hash1) return "Hash1";
  if (home == THTable::Hash2) return "Hash2";
  if (home == THTable::Hash3) return "Hash3";
  return "своя функция";
}

std::string StepText(const TExperimentSetup& setup) {
  const auto coefficients = [](std::int32_t c1, std::int32_t c2) {
    return "(C1 = " + std::to_string(c1) + ", C2 = " + std::to_string(c2) + ")";
  };
  switch (setup.Step) {
    case TStepRule::Linear:
      return "линейный шаг " + coefficients(LinearC1, LinearC2);
    case TStepRule::Quadratic:
      return "квадратичный шаг " + coefficients(setup.C1, setup.C2);
    case TStepRule::Double:
      return std::string("двойное хеширование (") + DoubleHashStepRule + ")";
  }
  // Reached only if Step holds none of the three enumerators; the result is then an empty string.
  return {};
}

std::string GroupedNumber(std::int64_t n) {
  const std::string digits = std::to_string(n < 0 ? -n : n);
  std::string text = n < 0 ? "-" : "";
  for (std::size_t k = 0; k < digits.size(); ++k) {
    // A no-break space goes before digit k when the count of digits from k onwards is a multiple
    // of three. For 1234567 this happens at k = 1 and k = 4, giving "1 234 567".
    if (k > 0 && (digits.size() - k) % 3 == 0) text += "\u00A0";
    text += digits[k];
  }
  return text;
}

std::optional<double> SecondsLeft(std::int64_t done, std::int64_t asked, double seconds) {
  // The negated comparison also turns away a NaN time. The pace is the time per trial so far: 100
  // of 1000 done in 2 s gives 2 × 900 / 100 = 18 s left. The max with 0 keeps a done count above
  // asked from giving a negative time.
  if (done <= 0 || !(seconds >= ProgressPaceSeconds)) return std::nullopt;
  return seconds * static_cast<double>(std::max<std::int64_t>(asked - done, 0)) /
         static_cast<double>(done);
}

std::string WaitText(double seconds) {
  // A NaN or negative time also lands here, because the comparison is negated.
  if (!(seconds >= 1)) return "меньше секунды";
  // Whole seconds up: a wait is not shorter than it says.
  const auto total = static_cast<long long>(std::ceil(std::min(seconds, 1e9)));
  // two pads a value below 10 with a zero, so 125 s reads "2 мин 05 с".
  const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (total < 60) return std::to_string(total) + " с";
  if (total < 3600) return std::to_string(total / 60) + " мин " + two(total % 60) + " с";
  // From an hour up the seconds are dropped: 3725 s gives 3725 / 3600 = 1 h and 3725 / 60 % 60 = 2
  // min, "1 ч 02 мин".
  return std::to_string(total / 3600) + " ч " + two(total / 60 % 60) + " мин";
}

std::string ProgressText(std::int64_t done, std::int64_t asked, double seconds) {
  // done is clamped into 0..asked, so the line never shows more than asked. The per cent uses
  // integer division: 1234567 × 100 / 10000000 = 12. When asked is 0, 0 % is shown.
  const std::int64_t shown = std::clamp<std::int64_t>(done, 0, asked);
  std::string text = GroupedNumber(shown) + " из " + GroupedNumber(asked) + ' ' +
                     PluralWord(asked, "испытания", "испытаний", "испытаний") + " (" +
                     std::to_string(asked > 0 ? shown * 100 / asked : 0) + "\u00A0%)";
  // The time left is shown only when SecondsLeft has a pace and the run has not reached asked.
  if (const auto left = SecondsLeft(shown, asked, seconds); left && shown < asked)
    text += *left < 1 ? ", осталось меньше секунды" : ", осталось около " + WaitText(*left);
  return text;
}

std::string FailuresText(const TExperimentResult& r) {
  // A missing FailedShare is printed as 0.
  std::string text = "Вставка не удалась при свободных ячейках: в " +
                     std::to_string(r.FailedTrials) + ' ' +
                     PluralWord(r.FailedTrials, "испытании", "испытаниях", "испытаниях") +
                     " из " + std::to_string(r.Trials) + " (" +
                     RussianFixed(100 * r.FailedShare.value_or(0), 1) + " %)";
  if (r.FirstFailureMeanN) text += ", в среднем на n = " + RussianFixed(*r.FirstFailureMeanN, 1);
  return text;
}

std::string LongestClusterText(const TExperimentResult& r) {
  std::string text = "Самый длинный ряд занятых ячеек в среднем";
  if (r.EightBit) text += " (и у идеальной 8-битной)";
  text += ": при α";
  // Each load in ClusterFills adds its α and the mean, or "нет" when no trial got that far. The
  // reference mean follows in parentheses only when there is a reference run and it has a mean at
  // that load.
  for (std::size_t f = 0; f < ClusterFills.size(); ++f) {
    const auto& mean = r.LongestClusterAt[f];
    text += std::string(f ? "," : "") + " " + RussianFixed(FillAlpha(ClusterFills[f]), 2) +
            " — " + (mean ? RussianFixed(*mean, 1) : "нет");
    if (r.EightBit && r.EightBit->LongestClusterAt[f])
      text += " (" + RussianFixed(*r.EightBit->LongestClusterAt[f], 1) + ")";
  }
  return text;
}

std::string EightBitReferenceText() {
  return "идеальная 8-битная функция с тем же шагом (" +
         std::to_string(EightBitReferenceTrials) +
         " испытаний, начальная ячейка - случайная 8-битная сумма mod 71)";
}

const char* StepName(TStepRule step) {
  switch (step) {
    case TStepRule::Linear: return "linear";
    case TStepRule::Quadratic: return "quadratic";
    case TStepRule::Double: break;
  }
  return "double";
}

// The first eleven fields keep the names and order of the eleven-field PointFields. Without an
// EightBit run, the ideal_8bit fields come from a default TFillPoint. reached_share is none when
// Trials is 0; 150 reached of 200 trials gives 0.75.
std::array<TPointField, PointFieldCount> PointFields(const TExperimentResult& r, int n) {
  const TFillPoint& p = r.Points[static_cast<std::size_t>(n - 1)];
  const TFillEstimates e = EstimatesAtFill(n);
  const TFillTheory t = TheoryAtFill(n);
  using TWhole = std::int64_t;
  using TFigure = std::optional<double>;
  const TFillPoint ideal = r.EightBit ? r.EightBit->Points[static_cast<std::size_t>(n - 1)]
                                      : TFillPoint{};
  const TFigure share = r.Trials > 0 ? TFigure(static_cast<double>(p.Reached) /
                                               static_cast<double>(r.Trials))
                                     : std::nullopt;
  return {{{"n", TWhole{n}},
           {"alpha", TFigure(FillAlpha(n))},
           {"insert_probes", p.InsertProbes},
           {"successful_probes", p.SuccessfulProbes},
           {"linear_estimate_successful", e.LinearSuccessful},
           {"linear_estimate_unsuccessful", e.LinearUnsuccessful},
           {"uniform_estimate_successful", e.UniformSuccessful},
           {"uniform_estimate_unsuccessful", e.UniformUnsuccessful},
           {"reached", TWhole{p.Reached}},
           {"insert_probes_se", p.InsertProbesSE},
           {"successful_probes_se", p.SuccessfulProbesSE},
           {"reached_share", share},
           {"linear_exact_successful", t.LinearSuccessful},
           {"linear_exact_unsuccessful", t.LinearUnsuccessful},
           {"uniform_exact_successful", t.UniformSuccessful},
           {"uniform_exact_unsuccessful", t.UniformUnsuccessful},
           {"quadratic_estimate_successful", t.QuadraticSuccessful},
           {"quadratic_estimate_unsuccessful", t.QuadraticUnsuccessful},
           {"ideal_8bit_insert_probes", ideal.InsertProbes},
           {"ideal_8bit_successful_probes", ideal.SuccessfulProbes},
           {"ideal_8bit_reached", TWhole{ideal.Reached}}}};
}

namespace {

std::string Shortest(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string CsvField(const TPointField& f) {
  if (const auto* whole = std::get_if<std::int64_t>(&f.Value)) return std::to_string(*whole);
  const auto& figure = std::get<std::optional<double>>(f.Value);
  return figure ? Shortest(*figure) : std::string();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ExperimentSettings(const TExperimentResult& r) {
  const TExperimentSetup& s = r.Setup;
  std::vector<std::pair<std::string, std::string>> settings{
      {"hash", s.Home == THTable::Hash1 || s.Home == THTable::Hash2 || s.Home == THTable::Hash3
                   ? HomeText(s.Home)
                   : "other"},
      {"step", StepName(s.Step)}};
  switch (s.Step) {
    case TStepRule::Linear:
      settings.emplace_back("c1", std::to_string(LinearC1));
      settings.emplace_back("c2", std::to_string(LinearC2));
      break;
    case TStepRule::Quadratic:
      settings.emplace_back("c1", std::to_string(s.C1));
      settings.emplace_back("c2", std::to_string(s.C2));
      break;
    case TStepRule::Double:
      // Under double hashing, c1 is left empty and c2 is "0"; the step rule is given in
      // double_step.
      settings.emplace_back("c1", "");
      settings.emplace_back("c2", "0");
      break;
  }
  settings.emplace_back("double_step",
                        s.Step == TStepRule::Double ? DoubleHashStepRule : std::string());
  settings.emplace_back("trials", std::to_string(r.Trials));
  settings.emplace_back("trials_asked", std::to_string(s.Trials));
  settings.emplace_back("stopped", r.Interrupted ? "yes" : "no");
  settings.emplace_back("seed", std::to_string(s.Seed));
  settings.emplace_back("table_size", std::to_string(TableSize));
  // This is 0 when there is no reference run.
  settings.emplace_back("ideal_8bit_trials",
                        std::to_string(r.EightBit ? r.EightBit->Trials : 0));
  settings.emplace_back("well_reached_share", Shortest(WellReachedShare));
  return settings;
}

std::string ExperimentCsv(const TExperimentResult& r) {
  std::string csv;
  // The settings come first, each on its own line beginning with "# ", before the header row.
  for (const auto& [name, value] : ExperimentSettings(r)) csv += "# " + name + ": " + value + '\n';
  for (int n = 1; n <= TableSize; ++n) {
    const auto fields = PointFields(r, n);
    if (n == 1) {
      // The header is written once, from fill 1's names; every n gives the same names in the same
      // order.
      for (std::size_t k = 0; k < fields.size(); ++k) (csv += k ? "," : "") += fields[k].Name;
      csv += '\n';
    }
    for (std::size_t k = 0; k < fields.size(); ++k) (csv += k ? "," : "") += CsvField(fields[k]);
    csv += '\n';
  }
  return csv;
}
