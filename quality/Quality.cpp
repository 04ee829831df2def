#include "Quality.h"

#include <cmath>
#include <cstdlib>

Str255 RandomKey(TRandom& rng) {
  std::uniform_int_distribution<int> length(MinKeyLength, MaxKeyLength);
  std::uniform_int_distribution<int> code(MinKeyCode, MaxKeyCode);
  Str255 key{};
  key.Length = static_cast<std::uint8_t>(length(rng));
  for (int i = 0; i < key.Length; ++i) key.Chars[i] = static_cast<std::uint8_t>(code(rng));
  return key;
}

TBucketCounts Distribution(THashFunc f, std::int32_t n, TRandom& rng) {
  TBucketCounts counts{};
  const std::int64_t total = static_cast<std::int64_t>(TableSize) * n;
  for (std::int64_t k = 0; k < total; ++k) ++counts[f(RandomKey(rng))];
  return counts;
}

std::int32_t Deviation(const TBucketCounts& counts) {
  std::int32_t d = 0;
  for (std::int32_t c : counts) d += std::abs(c - IdealKeysPerBucket);
  return d;
}

double DeviationFrom(const TBucketCounts& counts, double ideal) {
  double d = 0;
  for (std::int32_t c : counts) d += std::fabs(c - ideal);
  return d;
}
