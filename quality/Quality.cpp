/*
 * Draws random keys and counts how a hash function spreads them over the table's slots, then
 * scores the counts by their distance from an ideal level. Every draw goes through DrawKey, so
 * RandomKey, DrawRandomKey and the counting functions use the generator in the same order: the
 * length first, then each byte. The three counting functions share CountDrawn, which hashes one
 * reused key.
 */
#include "quality/Quality.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

// Writes a fresh random key over key's length and first characters; the bytes
// after them carry no meaning and are left as they were.
void DrawKey(Str255& key, TRandom& rng, int minCode = MinKeyCode, int maxCode = MaxKeyCode) {
  std::uniform_int_distribution<int> length(MinKeyLength, MaxKeyLength);
  std::uniform_int_distribution<int> code(minCode, maxCode);
  // The length is drawn before the characters; changing this order would give different keys for
  // the same seed.
  key.Length = static_cast<std::uint8_t>(length(rng));
  for (int i = 0; i < key.Length; ++i) key.Chars[i] = static_cast<std::uint8_t>(code(rng));
}

}  // namespace

std::uint32_t ClockSeed() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  // Folds the high 32 bits of the tick count onto the low ones, so that both halves change the
  // seed.
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void DrawRandomKey(Str255& key, TRandom& rng) { DrawKey(key, rng); }

Str255 RandomKey(TRandom& rng) {
  Str255 key{};
  DrawKey(key, rng);
  return key;
}

Str255 RandomCyrillicKey(TRandom& rng) {
  Str255 key{};
  DrawKey(key, rng, MinCyrillicKeyCode, MaxCyrillicKeyCode);
  return key;
}

namespace {

TBucketCounts CountDrawn(THashFunc f, std::int64_t keys, TRandom& rng, int minCode, int maxCode) {
  TBucketCounts counts{};
  // One key reused: the same draws as RandomKey, without clearing 256 bytes
  // for every key.
  Str255 key{};
  for (std::int64_t k = 0; k < keys; ++k) {
    DrawKey(key, rng, minCode, maxCode);
    ++counts[f(key)];
  }
  return counts;
}

}  // namespace

TBucketCounts Distribution(THashFunc f, std::int32_t n, TRandom& rng) {
  // The product is taken in 64 bits, so a large n cannot overflow: n = 10 gives 71 * 10 = 710
  // keys.
  return CountRandomKeys(f, static_cast<std::int64_t>(TableSize) * n, rng);
}

TBucketCounts CountRandomKeys(THashFunc f, std::int64_t keys, TRandom& rng) {
  return CountDrawn(f, keys, rng, MinKeyCode, MaxKeyCode);
}

TBucketCounts CountRandomCyrillicKeys(THashFunc f, std::int64_t keys, TRandom& rng) {
  return CountDrawn(f, keys, rng, MinCyrillicKeyCode, MaxCyrillicKeyCode);
}

std::int32_t Deviation(const TBucketCounts& counts) {
  std::int32_t d = 0;
  // For example, counts of 12 and 7 add 2 and 3.
  for (std::int32_t c : counts) d += std::abs(c - IdealKeysPerBucket);
  return d;
}

double DeviationFrom(const TBucketCounts& counts, double ideal) {
  double d = 0;
  for (std::int32_t c : counts) d += std::fabs(c - ideal);
  return d;
}
