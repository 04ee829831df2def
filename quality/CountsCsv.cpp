/*
 * Writes an evaluation as CSV text. QualityCsv first emits "# " comment lines with the settings,
 * band coverage and one score row for each function, then appends CountsCsv: a header and one row
 * for each of the TableSize slots, holding each function's count and the reference columns.
 * KeySourceSettings collects the key-source settings that head the file. Names are quoted only
 * where needed, and doubles are written with std::to_chars, whose output does not depend on the
 * locale.
 */
#include "quality/CountsCsv.h"

#include <charconv>

namespace {

std::string Field(const std::string& name) {
  // A name with no comma, quote or line break is written bare; otherwise each quote is doubled and
  // the whole name is wrapped, for example a"b,c becomes "a""b,c".
  if (name.find_first_of(",\"\r\n") == std::string::npos) return name;
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The shortest text that reads back as the same double.
std::string Number(double v) {
  char buf[32];
  // to_chars with no format gives the shortest text that reads back as the same double, always
  // with a '.' decimal point.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string CountsCsv(std::span<const std::string> names, std::span<const TBucketCounts> counts,
                      const TReferenceLines& reference) {
  std::string csv = "slot";
  for (const std::string& name : names) csv += ',' + Field(name);
  csv += ",expected,expected_8bit,band_8bit_low,band_8bit_high\n";
  for (std::size_t b = 0; b < TableSize; ++b) {
    csv += std::to_string(b);
    // There is one column for each count set, in span order, matching the names in the header.
    for (const TBucketCounts& c : counts) csv += ',' + std::to_string(c[b]);
    csv += ',' + Number(reference.Ideal) + ',' + Number(reference.EightBit[b]) + ',' +
           std::to_string(reference.EightBitBand.Low[b]) + ',' +
           std::to_string(reference.EightBitBand.High[b]) + "\n";
  }
  return csv;
}

TCsvSettings KeySourceSettings(const TKeySource& source, std::int64_t keys,
                               std::optional<std::uint32_t> seed) {
  TCsvSettings settings;
  const bool file = source.Set == TKeySet::File;
  // A keys file is labelled "file"; any other set is labelled with its InfoOf name.
  settings.emplace_back("key_set", file ? "file" : InfoOf(source.Set).Name);
  settings.emplace_back("keys", std::to_string(keys));
  if (seed) settings.emplace_back("seed", std::to_string(*seed));
  const TDictionary* dictionary = DictionaryOf(source.Set);
  // For a dictionary set, a path given in the source wins over the dictionary's own path.
  if (file) settings.emplace_back("file", source.Path);
  else if (dictionary != nullptr)
    settings.emplace_back("dictionary", source.Path.empty() ? dictionary->Path : source.Path);
  return settings;
}

std::string QualityCsv(const TCsvSettings& settings, std::span<const std::string> names,
                       std::span<const TBucketCounts> counts, const TReferenceLines& reference) {
  std::string csv;
  // A setting is one line, whatever its value holds.
  const auto line = [&csv](const std::string& text) {
    // Line breaks become spaces, so no value can start a line that lacks the "# " prefix.
    std::string clean = text;
    for (char& c : clean)
      if (c == '\n' || c == '\r') c = ' ';
    csv += "# " + clean + '\n';
  };
  for (const auto& [name, value] : settings) line(name + ": " + value);
  line("band_8bit_coverage: " + Number(reference.EightBitBandCoverage.Share));
  line("band_8bit_slots_outside: " + Number(reference.EightBitBandCoverage.SlotsOutside));
  line("scores: function,deviation,expected_random_deviation,expected_8bit_deviation,chi2,"
       "p_value,chi2_8bit,p_value_8bit,outside_band_8bit");
  bool leftOut = false;
  // Score rows are written only for indexes present in both names and counts.
  for (std::size_t f = 0; f < counts.size() && f < names.size(); ++f) {
    const TScore s = ScoreCounts(counts[f], reference);
    // Records whether any function left a p-value empty, so the explanatory line is written once,
    // after all the rows.
    leftOut = leftOut || !s.PValueApplies || !s.PValueEightBitApplies;
    line("scores: " + Field(names[f]) + ',' + Number(s.Deviation) + ',' +
         Number(reference.ExpectedRandomDeviation) + ',' +
         Number(reference.ExpectedEightBitDeviation) + ',' + Number(s.Chi2) + ',' +
         (s.PValueApplies ? Number(s.PValue) : "") + ',' + Number(s.Chi2EightBit) + ',' +
         (s.PValueEightBitApplies ? Number(s.PValueEightBit) : "") + ',' +
         std::to_string(s.OutsideBand));
  }
  if (leftOut)
    line("p_value, p_value_8bit: left empty where a slot expects fewer than " +
         Number(ChiSquareMinExpected) + " keys");
  // The comment block always comes before the table's header row.
  return csv + CountsCsv(names, counts, reference);
}
