// The three hash functions one byte at a time. Each function's step is
// defined here once: THTable::Hash1..Hash3 fold these steps over a key, and
// the hash calculator shows every running sum they produce, so the two can
// never disagree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The sums live in an 8-bit accumulator; only the low 8 bits of each term
// count. i is the byte's position, from 1; c the byte.
constexpr std::uint8_t Hash1Step(std::uint8_t s, unsigned i, std::uint8_t c) {
  return static_cast<std::uint8_t>(s + i * c);
}
constexpr std::uint8_t Hash2Step(std::uint8_t s, std::uint8_t c) {
  return static_cast<std::uint8_t>(s + c);
}
// weight is mx * mn, the key's largest byte times its smallest; only its
// low 8 bits matter, as for every term.
constexpr std::uint8_t Hash3Step(std::uint8_t s, unsigned i, std::uint8_t c, unsigned weight) {
  return static_cast<std::uint8_t>(s + i * c * (weight & 0xFFu));
}

struct THashSteps {
  std::string Bytes;  // the key's bytes, all of them, also those beyond 255
  int Used = 0;       // how many of them take part: at most 255
  // Hash3's largest and smallest byte among the used ones; 0 and 255 for an
  // empty key.
  std::uint8_t Max = 0;
  std::uint8_t Min = 255;
  // Sums[k][f]: the sum of function f (0..2 for Hash1..Hash3) after byte k.
  std::vector<std::array<std::uint8_t, 3>> Sums;
  std::array<std::uint8_t, 3> Sum{};     // the final 8-bit sums
  std::array<std::uint8_t, 3> Result{};  // each modulo 71: the slots

  bool Cut() const { return static_cast<int>(Bytes.size()) > Used; }
};

THashSteps HashSteps(std::string_view bytes);

// The final 8-bit sums of Hash1..Hash3 alone, before any reduction, over the
// first 255 bytes, each byte first XORed with salt (0 leaves them as they
// are): what the tables of other sizes reduce modulo their own m.
std::array<std::uint8_t, 3> HashSums(std::string_view bytes, std::uint8_t salt = 0);

// The step of Hash1..Hash3 (function 1..3) in words, UTF-8, as the
// calculator's columns and the exercises' explanations say it:
// "s ← (s + i·c) mod 256". Empty for any other number.
std::string HashStepFormula(int function);
