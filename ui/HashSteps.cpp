/*
 * Recomputes the three hash sums over at most 255 bytes of a key and keeps every running sum, so
 * that each step can be shown. Hash1 adds position times byte, Hash2 adds the byte, and Hash3 adds
 * position times byte times a weight made from Max and Min. Each term and each sum is cut to 8
 * bits, and a slot is a final sum modulo TableSize.
 */
#include "HashSteps.h"

#include "UHash.h"

THashSteps HashSteps(std::string_view bytes) {
  THashSteps st;
  st.Bytes = std::string(bytes);
  // Bytes past the 255th are kept in Bytes but take no part; Cut() reports that.
  st.Used = bytes.size() < 255 ? static_cast<int>(bytes.size()) : 255;
  const auto byte = [&](int k) {
    return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(k)]));
  };

  for (int k = 0; k < st.Used; ++k) {
    if (byte(k) > st.Max) st.Max = static_cast<std::uint8_t>(byte(k));
    if (byte(k) < st.Min) st.Min = static_cast<std::uint8_t>(byte(k));
  }
  // Every term is reduced to its low 8 bits before it is added, as the sums
  // themselves are 8 bits wide.
  const unsigned weight = st.Max * st.Min % 256;
  // Example: with Max 200 and Min 10, weight is 2000 % 256 = 208.
  unsigned s1 = 0, s2 = 0, s3 = 0;
  st.Sums.reserve(static_cast<std::size_t>(st.Used));
  for (int k = 0; k < st.Used; ++k) {
    const unsigned i = static_cast<unsigned>(k + 1);
    const unsigned c = byte(k);
    // Example: byte 200 at position 2 adds 400 % 256 = 144 to s1.
    s1 = (s1 + i * c % 256) % 256;
    s2 = (s2 + c) % 256;
    s3 = (s3 + i * c % 256 * weight % 256) % 256;
    st.Sums.push_back({static_cast<std::uint8_t>(s1), static_cast<std::uint8_t>(s2),
                       static_cast<std::uint8_t>(s3)});
  }
  st.Sum = {static_cast<std::uint8_t>(s1), static_cast<std::uint8_t>(s2),
            static_cast<std::uint8_t>(s3)};
  for (std::size_t f = 0; f < 3; ++f)
    st.Result[f] = static_cast<std::uint8_t>(st.Sum[f] % TableSize);
  return st;
}
