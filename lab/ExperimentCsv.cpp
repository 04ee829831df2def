/*
 * Turns an experiment result into CSV text, one row per fill. PointFields builds the eleven named
 * fields for fill n from the measured point and from EstimatesAtFill. CsvField renders one field
 * as text. ExperimentCsv walks n = 1..TableSize, writes the header from the first row's field
 * names, then writes each row's values.
 */
#include "ExperimentCsv.h"

#include <charconv>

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
  // to_chars with no format gives the shortest text that reads back to the same double. It does
  // not use the locale, so the decimal separator is a point. 32 bytes hold that form of any
  // double.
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
