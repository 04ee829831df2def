// Which steps belong to which table call: steps are taken before an add or a
// delete changes the slots they describe, and shown only for the call they
// were taken for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/ProbeSteps.h"
#include "hash/UHash.h"

namespace probe_call_test {

// Keys of home slot 7 under Hash1.
const char* const kHome7[] = {"abc", "N", "aS"};

class TStepsOfCall : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* k : {kHome7[0], kHome7[1]}) ASSERT_TRUE(table.Insert(THRecord{Str255::From(k), {}}));
  }
  TNullView none;
  THTable table{none, LinearC1, LinearC2};
};

TEST_F(TStepsOfCall, StepsTakenBeforeEachCallAreThatCallsAndNoOthers) {
  for (const TProbeOp op : {TProbeOp::Add, TProbeOp::Find, TProbeOp::Delete}) {
    for (const char* k : {kHome7[0], kHome7[1], kHome7[2]}) {
      SCOPED_TRACE(std::string(k) + " op " + std::to_string(static_cast<int>(op)));
      THTable t(none, LinearC1, LinearC2);
      t.Slots = table.Slots;
      const Str255 key = Str255::From(k);
      const TProbeSteps steps = ProbeSteps(t, op, key);
      TProbeTrace trace;
      const bool ok = op == TProbeOp::Add    ? t.Insert(THRecord{key, {}}, &trace)
                      : op == TProbeOp::Find ? t.IndexOf(key, &trace) >= 0
                                             : t.Delete(key, &trace);
      EXPECT_TRUE(StepsOfCall(steps, op, key, trace, ok));
      // Another operation, another key, another result, another path: not its steps.
      const TProbeOp other = op == TProbeOp::Find ? TProbeOp::Delete : TProbeOp::Find;
      EXPECT_FALSE(StepsOfCall(steps, other, key, trace, ok));
      EXPECT_FALSE(StepsOfCall(steps, op, Str255::From("zz"), trace, ok));
      EXPECT_FALSE(StepsOfCall(steps, op, key, trace, !ok));
      TProbeTrace longer = trace;
      longer.push_back((trace.back() + 1) % TableSize);
      EXPECT_FALSE(StepsOfCall(steps, op, key, longer, ok));
      TProbeTrace moved = trace;
      moved.back() = (moved.back() + 1) % TableSize;
      EXPECT_FALSE(StepsOfCall(steps, op, key, moved, ok));
    }
  }
}

TEST_F(TStepsOfCall, StepsTakenAfterAChangeAreNotTheChangesSteps) {
  // Added at slot 9: taken afterwards, the add's steps find the key's own
  // record in its way and end elsewhere.
  const Str255 key = Str255::From(kHome7[2]);
  TProbeTrace trace;
  ASSERT_TRUE(table.Insert(THRecord{key, {}}, &trace));
  ASSERT_EQ(trace, (TProbeTrace{7, 8, 9}));
  EXPECT_FALSE(StepsOfCall(ProbeSteps(table, TProbeOp::Add, key), TProbeOp::Add, key, trace, true));
}

TEST_F(TStepsOfCall, AWalkOfAFullTableCountsItsFirst71Slots) {
  // A full table: every search looks at all 71 slots; a trace that goes on
  // to the home slot again is the same walk.
  for (int n = 0; table.Insert(THRecord{Str255::From("k" + std::to_string(n)), {}}); ++n) {
  }
  const Str255 key = Str255::From("absent");
  TProbeTrace trace;
  ASSERT_LT(table.IndexOf(key, &trace), 0);
  ASSERT_EQ(trace.size(), static_cast<std::size_t>(TableSize));
  const TProbeSteps steps = ProbeSteps(table, TProbeOp::Find, key);
  TProbeTrace again = trace;
  again.push_back(trace.front());
  EXPECT_TRUE(StepsOfCall(steps, TProbeOp::Find, key, again, false));
  TProbeTrace shorter(trace.begin(), trace.end() - 1);
  EXPECT_FALSE(StepsOfCall(steps, TProbeOp::Find, key, shorter, false));
}

}  // namespace probe_call_test
