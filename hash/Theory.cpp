#include "hash/Theory.h"

#include <cmath>

namespace {

bool InDomain(double a) { return a >= 0 && a < 1; }  // false for NaN too

}  // namespace

std::optional<long double> KnuthQ(int r, int m, int n) {
  if (r < 0 || m < 1 || n < 0 || n > m) return std::nullopt;
  // Term k from term k - 1: times (r + k)/k for the binomial and (n - k + 1)/m
  // for the falling power over m^k. Every term is positive and the terms stop
  // after k = n, so the sum keeps the precision of its terms.
  long double term = 1, sum = 1;
  for (int k = 1; k <= n; ++k) {
    term *= static_cast<long double>(r + k) / k * static_cast<long double>(n - k + 1) / m;
    sum += term;
  }
  return sum;
}

std::optional<double> LinearProbingUnsuccessful(int m, int n) {
  if (n >= m) return std::nullopt;  // no free slot ends the search
  const auto q = KnuthQ(1, m, n);
  if (!q) return std::nullopt;
  return static_cast<double>((1 + *q) / 2);
}

std::optional<double> LinearProbingSuccessful(int m, int n) {
  if (n < 1) return std::nullopt;
  const auto q = KnuthQ(0, m, n - 1);
  if (!q || n > m) return std::nullopt;
  return static_cast<double>((1 + *q) / 2);
}

std::optional<double> UniformHashingUnsuccessful(int m, int n) {
  if (m < 1 || n < 0 || n >= m) return std::nullopt;
  return static_cast<double>(static_cast<long double>(m + 1) / (m + 1 - n));
}

std::optional<double> UniformHashingSuccessful(int m, int n) {
  if (m < 1 || n < 1 || n > m) return std::nullopt;
  // H(m + 1) - H(m + 1 - n) as the sum of its own n terms, smallest first,
  // rather than as a difference of two large harmonic numbers.
  long double sum = 0;
  for (int j = m + 1; j >= m + 2 - n; --j) sum += 1.0L / j;
  return static_cast<double>(static_cast<long double>(m + 1) / n * sum);
}

std::optional<double> ChainingSuccessful(int m, int n) {
  if (m < 1 || n < 1) return std::nullopt;
  return static_cast<double>(1 + static_cast<long double>(n - 1) / (2.0L * m));
}

std::optional<double> ChainingUnsuccessful(int m, int n) {
  if (m < 1 || n < 0) return std::nullopt;
  return static_cast<double>(1 + static_cast<long double>(n) / m);
}

std::optional<double> SecondaryClusteringUnsuccessful(double a) {
  if (!InDomain(a)) return std::nullopt;
  // -log1p(-a) is ln(1/(1 - a)) without the loss of digits near a = 0.
  return 1 / (1 - a) - a - std::log1p(-a);
}

std::optional<double> SecondaryClusteringSuccessful(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 1 - std::log1p(-a) - a / 2;
}

std::optional<double> LinearSuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 0.5 * (1 + 1 / (1 - a));
}

std::optional<double> LinearUnsuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 0.5 * (1 + 1 / ((1 - a) * (1 - a)));
}

std::optional<double> UniformSuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  if (a == 0) return 1.0;
  return -std::log1p(-a) / a;
}

std::optional<double> UniformUnsuccessfulEstimate(double a) {
  if (!InDomain(a)) return std::nullopt;
  return 1 / (1 - a);
}
