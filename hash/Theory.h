// The theory a measurement of a hash table is set against: the mean number
// of probes a search makes in a table of m slots holding n keys, for any m.
// Exact where exact results exist (linear probing, uniform hashing,
// separate chaining), an estimate where only one exists (quadratic
// probing), and the limits for a table without end, which is what the
// classic formulas in alpha alone are. Each returns nullopt outside its
// domain: m < 1, n < 0, more keys than slots, and where the figure is
// infinite or undefined.
//
// Every figure counts probes as the program's table does: slots looked at,
// the last one included (the free slot that ends an unsuccessful search,
// the key's own slot for a successful one). Keys are hashed uniformly at
// random and inserted one after another, none deleted.
//
// Plain standard C++; worked in long double with sums of positive terms
// only, so that no digits are lost to cancellation at any m and n.
#pragma once

#include <optional>

// ---- exact, for a table of m slots holding n keys

// Knuth's Q_r(m, n) = sum over k >= 0 of C(r + k, k) * n(n-1)...(n-k+1) / m^k,
// the sum that linear probing's costs are made of; r >= 0, 0 <= n <= m.
std::optional<long double> KnuthQ(int r, int m, int n);

// Linear probing (step 1): an unsuccessful search among n keys, and so the
// insert of the (n+1)-th, examines 1/2 (1 + Q_1(m, n)) slots on average,
// 0 <= n < m; a successful search among n keys 1/2 (1 + Q_0(m, n - 1)),
// 1 <= n <= m.
std::optional<double> LinearProbingUnsuccessful(int m, int n);
std::optional<double> LinearProbingSuccessful(int m, int n);

// Uniform hashing, every probe sequence a random permutation of the slots
// (what double hashing comes close to): (m + 1)/(m + 1 - n) unsuccessful,
// 0 <= n < m; (m + 1)/n * (H(m + 1) - H(m + 1 - n)) successful, H the
// harmonic numbers, 1 <= n <= m.
std::optional<double> UniformHashingUnsuccessful(int m, int n);
std::optional<double> UniformHashingSuccessful(int m, int n);

// Separate chaining, new keys at the end of their slot's list. A
// successful search looks at its slot's list up to its key: 1 + (n - 1)/(2m)
// keys, 1 <= n. An unsuccessful one looks at the slot itself and then every
// key of its list: 1 + n/m, 0 <= n. Both exact for any m; chaining has no
// bound n <= m.
std::optional<double> ChainingSuccessful(int m, int n);
std::optional<double> ChainingUnsuccessful(int m, int n);

// ---- an estimate

// Quadratic probing suffers secondary clustering only (keys of one home
// share one path). Knuth's estimate for such a scheme at load a = n/m,
// 0 <= a < 1: 1/(1 - a) - a + ln(1/(1 - a)) unsuccessful, 1 - ln(1 - a) - a/2
// successful. An estimate, not exact for any m: it assumes a path reaches
// every slot, which h + i^2 does not.
std::optional<double> SecondaryClusteringUnsuccessful(double a);
std::optional<double> SecondaryClusteringSuccessful(double a);

// ---- the limits for a table without end, at load a, 0 <= a < 1

// Linear probing: 1/2 (1 + 1/(1 - a)) when the key is there,
// 1/2 (1 + 1/(1 - a)^2) when it is not (and so for an insert).
std::optional<double> LinearSuccessfulEstimate(double a);
std::optional<double> LinearUnsuccessfulEstimate(double a);
// Uniform hashing: (1/a) ln(1/(1 - a)) when the key is there, tending to 1
// as a -> 0 and so 1 at a = 0; 1/(1 - a) when it is not.
std::optional<double> UniformSuccessfulEstimate(double a);
std::optional<double> UniformUnsuccessfulEstimate(double a);
