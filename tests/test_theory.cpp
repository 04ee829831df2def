// The exact theory of a finite table against figures worked out here by
// other roads: every sequence of homes enumerated in small tables, exact
// fractions from the recurrences the formulas solve, closed forms where a
// case has one, and the lecturer's 71-slot table.
#include <gtest/gtest.h>

// GCC 12 takes Boost's small-number storage for uninitialized at -O3.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "hash/Stats.h"
#include "hash/Theory.h"

namespace {

using TRational = boost::multiprecision::cpp_rational;

double AsDouble(const TRational& r) { return static_cast<double>(r); }

// Every sequence of n homes in m slots, each as likely as the others, filled
// by linear probing: the exact mean probes of an unsuccessful search from
// each of the m homes in the n-key table, and of a successful search for
// each of its keys (which, with nothing deleted, is what its insert cost).
struct TEnumerated {
  TRational Unsuccessful;  // meaningful for n < m
  TRational Successful;    // for n >= 1
};

TEnumerated EnumerateLinear(int m, int n) {
  std::vector<int> homes(static_cast<std::size_t>(n), 0);
  std::int64_t sequences = 0, unsuccessful = 0, successful = 0;
  for (;;) {
    std::vector<bool> full(static_cast<std::size_t>(m), false);
    for (const int h : homes) {
      int s = h, probes = 1;
      while (full[static_cast<std::size_t>(s)]) {
        s = (s + 1) % m;
        ++probes;
      }
      full[static_cast<std::size_t>(s)] = true;
      successful += probes;
    }
    if (n < m)
      for (int h = 0; h < m; ++h) {
        int s = h;
        ++unsuccessful;
        while (full[static_cast<std::size_t>(s)]) {
          s = (s + 1) % m;
          ++unsuccessful;
        }
      }
    ++sequences;
    // The next sequence, as an odometer in base m.
    std::size_t k = 0;
    while (k < homes.size() && ++homes[k] == m) homes[k++] = 0;
    if (k == homes.size()) break;
  }
  TEnumerated e;
  e.Unsuccessful = TRational(unsuccessful, sequences * m);
  if (n > 0) e.Successful = TRational(successful, sequences * n);
  return e;
}

TEST(ExactTheory, LinearProbingIsEveryHomeSequenceOfASmallTableAveraged) {
  for (const int m : {1, 2, 3, 5, 6}) {
    for (int n = 0; n <= m; ++n) {
      SCOPED_TRACE(testing::Message() << "m = " << m << ", n = " << n);
      const TEnumerated e = EnumerateLinear(m, n);
      if (n < m)
        EXPECT_NEAR(LinearProbingUnsuccessful(m, n).value(), AsDouble(e.Unsuccessful), 1e-14);
      else
        EXPECT_FALSE(LinearProbingUnsuccessful(m, n).has_value());  // no free slot
      if (n > 0)
        EXPECT_NEAR(LinearProbingSuccessful(m, n).value(), AsDouble(e.Successful), 1e-14);
      else
        EXPECT_FALSE(LinearProbingSuccessful(m, n).has_value());
    }
  }
}

TEST(ExactTheory, LinearProbingAt71SlotsIsTheLecturersTable) {
  // The n-th insert meets n - 1 keys: 2.31, 7.78, 16.8 and 31.3 probes,
  // where the limit for a table without end says 2.44, 11.70, 51.9, 630.6.
  struct TCase {
    int n;
    double exact, places, limit;
  };
  for (const TCase& c : {TCase{36, 2.31, 0.005, 2.44}, {57, 7.78, 0.005, 11.70},
                         {65, 16.8, 0.05, 51.9}, {70, 31.3, 0.05, 630.6}}) {
    const double a = (c.n - 1) / 71.0;
    EXPECT_NEAR(LinearProbingUnsuccessful(71, c.n - 1).value(), c.exact, c.places) << c.n;
    EXPECT_NEAR(LinearUnsuccessfulEstimate(a).value(), c.limit, 0.05) << c.n;
  }
}

TEST(ExactTheory, LinearProbingStaysExactInLargeTables) {
  // One free slot: a search walks on average half way round to it,
  // (m + 1)/2 probes, however large m is.
  for (const int m : {71, 1021, 4099, 65536})
    EXPECT_NEAR(LinearProbingUnsuccessful(m, m - 1).value(), (m + 1) / 2.0, 1e-9 * m) << m;
  // A full table: 1/2 (1 + Q0(m, m - 1)), Ramanujan's Q(m), whose expansion
  // sqrt(pi m / 2) - 1/3 + 1/12 sqrt(pi / (2m)) - 4/(135 m) is good to
  // O(m^-3/2).
  const double pi = std::acos(-1.0);
  for (const int m : {4099, 65536}) {
    const double q = std::sqrt(pi * m / 2) - 1.0 / 3 + std::sqrt(pi / (2.0 * m)) / 12 -
                     4.0 / (135 * m);
    EXPECT_NEAR(LinearProbingSuccessful(m, m).value(), 0.5 * (1 + q), 1e-6) << m;
  }
  EXPECT_NEAR(static_cast<double>(KnuthQ(1, 71, 70).value()), 71, 1e-12);
  EXPECT_NEAR(static_cast<double>(KnuthQ(2, 5, 2).value()), 1 + 3 * 2 / 5.0 + 6 * 2 / 25.0, 1e-15);
}

// Uniform hashing from its recurrence: the first probe meets a key with
// chance n/m, and then the search goes on among the m - 1 other slots and
// n - 1 other keys; a successful search costs what its key's insert did.
TRational UniformUnsuccessful(int m, int n) {
  TRational u = 1;  // no key left
  for (int k = 1; k <= n; ++k) u = 1 + TRational(k, m - n + k) * u;
  return u;
}

TEST(ExactTheory, UniformHashingIsItsRecurrenceSolved) {
  for (const int m : {1, 2, 7, 71, 200}) {
    TRational inserts = 0;
    for (int n = 0; n <= m; ++n) {
      SCOPED_TRACE(testing::Message() << "m = " << m << ", n = " << n);
      if (n > 0) {
        EXPECT_NEAR(UniformHashingSuccessful(m, n).value(), AsDouble(inserts / n),
                    1e-13 * AsDouble(inserts / n));
      } else {
        EXPECT_FALSE(UniformHashingSuccessful(m, n).has_value());
      }
      if (n < m) {
        const TRational u = UniformUnsuccessful(m, n);
        EXPECT_NEAR(UniformHashingUnsuccessful(m, n).value(), AsDouble(u), 1e-13 * AsDouble(u));
        inserts += u;
      } else {
        EXPECT_FALSE(UniformHashingUnsuccessful(m, n).has_value());
      }
    }
  }
  // The 57th insert of 71 slots: 72/16, where the limit says 71/15.
  EXPECT_DOUBLE_EQ(UniformHashingUnsuccessful(71, 56).value(), 4.5);
  EXPECT_NEAR(UniformUnsuccessfulEstimate(56 / 71.0).value(), 4.73, 0.005);
}

TEST(ExactTheory, ChainingIsEveryHomeSequenceAveraged) {
  // New keys go to the end of their list: a search for a key compares the
  // keys before it in its list, and then it; a search for a missing key
  // looks at its slot and every key of the list.
  for (const int m : {1, 3, 4}) {
    for (int n = 0; n <= 5; ++n) {
      SCOPED_TRACE(testing::Message() << "m = " << m << ", n = " << n);
      std::vector<int> homes(static_cast<std::size_t>(n), 0);
      std::int64_t sequences = 0, found = 0, missing = 0;
      for (;;) {
        std::vector<int> length(static_cast<std::size_t>(m), 0);
        for (const int h : homes) found += ++length[static_cast<std::size_t>(h)];
        for (const int l : length) missing += 1 + l;
        ++sequences;
        std::size_t k = 0;
        while (k < homes.size() && ++homes[k] == m) homes[k++] = 0;
        if (k == homes.size()) break;
      }
      EXPECT_NEAR(ChainingUnsuccessful(m, n).value(),
                  AsDouble(TRational(missing, sequences * m)), 1e-14);
      if (n > 0) {
        EXPECT_NEAR(ChainingSuccessful(m, n).value(), AsDouble(TRational(found, sequences * n)),
                    1e-14);
      }
    }
  }
  // More keys than slots is chaining's everyday case.
  EXPECT_DOUBLE_EQ(ChainingSuccessful(64, 129).value(), 2);
  EXPECT_DOUBLE_EQ(ChainingUnsuccessful(64, 128).value(), 3);
}

TEST(ExactTheory, TheQuadraticEstimateIsKnuthsSecondaryClustering) {
  // At alpha = 1/2: 2 - 1/2 + ln 2 and 1 + ln 2 - 1/4.
  EXPECT_NEAR(SecondaryClusteringUnsuccessful(0.5).value(), 1.5 + std::log(2.0), 1e-15);
  EXPECT_NEAR(SecondaryClusteringSuccessful(0.5).value(), 0.75 + std::log(2.0), 1e-15);
  EXPECT_DOUBLE_EQ(SecondaryClusteringUnsuccessful(0).value(), 1);
  EXPECT_DOUBLE_EQ(SecondaryClusteringSuccessful(0).value(), 1);
  // Between linear probing's primary clustering and uniform hashing.
  for (const double a : {0.3, 0.6, 0.9}) {
    EXPECT_LT(SecondaryClusteringUnsuccessful(a).value(), LinearUnsuccessfulEstimate(a).value());
    EXPECT_GT(SecondaryClusteringUnsuccessful(a).value(), UniformUnsuccessfulEstimate(a).value());
  }
}

TEST(ExactTheory, OutsideItsDomainAFigureIsNone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const double a : {1.0, 1.5, -0.1, nan}) {
    EXPECT_FALSE(SecondaryClusteringUnsuccessful(a).has_value()) << a;
    EXPECT_FALSE(SecondaryClusteringSuccessful(a).has_value()) << a;
  }
  struct TCase {
    int m, n;
  };
  for (const TCase& c : {TCase{0, 0}, {-3, 1}, {5, -1}, {5, 6}}) {
    EXPECT_FALSE(LinearProbingUnsuccessful(c.m, c.n).has_value()) << c.m << " " << c.n;
    EXPECT_FALSE(LinearProbingSuccessful(c.m, c.n).has_value()) << c.m << " " << c.n;
    EXPECT_FALSE(UniformHashingUnsuccessful(c.m, c.n).has_value()) << c.m << " " << c.n;
    EXPECT_FALSE(UniformHashingSuccessful(c.m, c.n).has_value()) << c.m << " " << c.n;
  }
  EXPECT_FALSE(KnuthQ(-1, 5, 2).has_value());
  EXPECT_FALSE(ChainingSuccessful(0, 3).has_value());
  EXPECT_FALSE(ChainingUnsuccessful(4, -1).has_value());
}

}  // namespace

// ---- the table's statistics beside the theory

namespace {

TEST(TableTheory, ATableWithDeletedSlotsIsSetAgainstTheKeysASearchWalksPast) {
  TNullView view;
  THTable table(view, LinearC1, LinearC2);
  const auto put = [&](int slot, std::uint8_t state) {
    table.Slots[static_cast<std::size_t>(slot)].Key = Str255::From("k" + std::to_string(slot));
    table.Slots[static_cast<std::size_t>(slot)].State = state;
  };
  for (int s = 0; s < 4; ++s) put(s, ssFull);
  for (int s = 10; s < 15; ++s) put(s, ssDeleted);
  put(20, 7);  // a state byte that is no state: passed as a deleted slot is
  const TTableStats st = TableStats(table);
  EXPECT_EQ(st.Full, 4);
  EXPECT_EQ(st.Deleted, 6);
  EXPECT_EQ(st.Passed, 10);
  EXPECT_DOUBLE_EQ(st.LoadFactor, 4 / 71.0);
  EXPECT_DOUBLE_EQ(st.LoadWithDeleted, 10 / 71.0);
  // Exact for the 10 keys, not the 4 live ones.
  EXPECT_DOUBLE_EQ(st.SuccessfulExact.value(), LinearProbingSuccessful(71, 10).value());
  EXPECT_DOUBLE_EQ(st.UnsuccessfulExact.value(), LinearProbingUnsuccessful(71, 10).value());
  EXPECT_DOUBLE_EQ(st.UnsuccessfulEstimate.value(), LinearUnsuccessfulEstimate(10 / 71.0).value());
  EXPECT_LT(st.UnsuccessfulExact.value(), st.UnsuccessfulEstimate.value());

  // Without records there is no successful search; without a free slot no
  // unsuccessful figure, but still the successful one of a full table.
  table.Clear();
  EXPECT_FALSE(TableStats(table).SuccessfulExact.has_value());
  EXPECT_DOUBLE_EQ(TableStats(table).UnsuccessfulExact.value(), 1);
  for (int s = 0; s < TableSize; ++s) put(s, s % 2 ? ssFull : ssDeleted);
  const TTableStats full = TableStats(table);
  EXPECT_FALSE(full.UnsuccessfulExact.has_value());
  EXPECT_DOUBLE_EQ(full.SuccessfulExact.value(), LinearProbingSuccessful(71, 71).value());
}

}  // namespace
