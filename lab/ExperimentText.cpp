#include "lab/ExperimentText.h"

#include <charconv>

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
  return {};
}

std::string FailuresText(const TExperimentResult& r) {
  std::string text = "Вставка не удалась при свободных ячейках: в " +
                     std::to_string(r.FailedTrials) + ' ' +
                     PluralWord(r.FailedTrials, "испытании", "испытаниях", "испытаниях") +
                     " из " + std::to_string(r.Trials) + " (" +
                     RussianFixed(100 * r.FailedShare.value_or(0), 1) + " %)";
  if (r.FirstFailureMeanN) text += ", в среднем на n = " + RussianFixed(*r.FirstFailureMeanN, 1);
  return text;
}

std::string LongestClusterText(const TExperimentResult& r) {
  return "Самый длинный ряд занятых ячеек в конце испытания: в среднем " +
         RussianFixed(r.LongestClusterMean.value_or(0), 2);
}

std::array<TPointField, PointFieldCount> PointFields(int n, const TFillPoint& p) {
  const TFillEstimates e = EstimatesAtFill(n);
  using TWhole = std::int64_t;
  using TFigure = std::optional<double>;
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
           {"successful_probes_se", p.SuccessfulProbesSE}}};
}

namespace {

std::string CsvField(const TPointField& f) {
  if (const auto* whole = std::get_if<std::int64_t>(&f.Value)) return std::to_string(*whole);
  const auto& figure = std::get<std::optional<double>>(f.Value);
  if (!figure) return {};
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, *figure);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string ExperimentCsv(const TExperimentResult& r) {
  std::string csv;
  for (int n = 1; n <= TableSize; ++n) {
    const auto fields = PointFields(n, r.Points[static_cast<std::size_t>(n - 1)]);
    if (n == 1) {
      for (std::size_t k = 0; k < fields.size(); ++k) (csv += k ? "," : "") += fields[k].Name;
      csv += '\n';
    }
    for (std::size_t k = 0; k < fields.size(); ++k) (csv += k ? "," : "") += CsvField(fields[k]);
    csv += '\n';
  }
  return csv;
}
