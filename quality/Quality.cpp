#include "Quality.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

void DrawRandomKey(Str255& key, TRandom& rng) {
  std::uniform_int_distribution<int> length(MinKeyLength, MaxKeyLength);
  std::uniform_int_distribution<int> code(MinKeyCode, MaxKeyCode);
  key.Length = static_cast<std::uint8_t>(length(rng));
  for (int i = 0; i < key.Length; ++i) key.Chars[i] = static_cast<std::uint8_t>(code(rng));
}

std::uint32_t ClockSeed() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

Str255 RandomKey(TRandom& rng) {
  Str255 key{};
  DrawRandomKey(key, rng);
  return key;
}

TBucketCounts Distribution(THashFunc f, std::int32_t n, TRandom& rng) {
  TBucketCounts counts{};
  // One key reused: the same draws as RandomKey, without clearing 256 bytes
  // for every key.
  Str255 key{};
  const std::int64_t total = static_cast<std::int64_t>(TableSize) * n;
  for (std::int64_t k = 0; k < total; ++k) {
    DrawRandomKey(key, rng);
    ++counts[f(key)];
  }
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
