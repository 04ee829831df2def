// The three hash functions worked through a key one byte at a time, for the
// hash calculator: every running 8-bit sum, so that a person can follow how
// a slot number comes about.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
