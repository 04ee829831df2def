#include "quality/CountsCsv.h"

#include <charconv>

namespace {

std::string Field(const std::string& name) {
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
    for (const TBucketCounts& c : counts) csv += ',' + std::to_string(c[b]);
    csv += ',' + Number(reference.Ideal) + ',' + Number(reference.EightBit[b]) + ',' +
           std::to_string(reference.EightBitBand.Low[b]) + ',' +
           std::to_string(reference.EightBitBand.High[b]) + "\n";
  }
  return csv;
}
