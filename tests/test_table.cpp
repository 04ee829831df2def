// The slot table: its grid mirror, insert, search and delete, probe traces.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "hash/UHash.h"
#include "tests/RecordingView.h"
#include "tests/TempDir.h"

namespace {

// Copies n raw bytes from p into a string, so whole structure images compare with EXPECT_EQ,
// including any bytes that lie behind a length.
std::string Bytes(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

// Single-byte keys by home slot: 'abc', 'N', 0xDC and 0x95 all hash to 7;
// 'F' and 0x8D hash to 70.
const char* const kHome7[] = {"abc", "N", "\xDC", "\x95"};
// With the linear step a probe from slot 70 wraps to slot 0, since (70 + 1) mod 71 = 0; the
// collision test traces exactly that.
const char* const kHome70[] = {"F", "\x8D"};

// Each test starts from a cleared table with C1 = 1 and C2 = 0, which is the linear step, drawing
// into a recording view. Its Log holds every cell write and Cells holds the text last shown in
// each row and column.
class TableTest : public testing::Test {
 public:
  void SetUp() override {
    table.Clear();
    // Clear redraws the whole grid, so the log is emptied after it and each test counts only the
    // writes it causes itself.
    view.Log.clear();
  }

  // Fills all 71 slots with distinct keys; returns them by slot.
  std::vector<std::string> Fill() {
    // One entry per slot: 71 inserts into 71 slots must all succeed, so every slot ends up full
    // and each key has a slot of its own.
    std::vector<std::string> keys(TableSize);
    for (int n = 0; n < TableSize; ++n) {
      const std::string key = "key" + std::to_string(n);
      EXPECT_TRUE(table.Insert(Rec(key, "info" + std::to_string(n))));
      // IndexOf reports where probing actually put the key, so keys[s] is the key living in slot
      // s, whatever its home.
      keys[static_cast<std::size_t>(table.IndexOf(Str255::From(key)))] = key;
    }
    // Drops the 71 full redraws caused by the inserts.
    view.Log.clear();
    return keys;
  }

  TRecordingView view;
  // C1 = 1, C2 = 0: the HashAndProbe case shows that the first NextProbe from home 7 is 8.
  THTable table{view, 1, 0};
};

TEST_F(TableTest, StartsWithEveryRowFree) {
  const THTable fresh(view, 1, 0);
  // All 71 slots as bytes: 71 × sizeof(THSlot), which is 36423 bytes, the size of the table file.
  const std::string zeros(sizeof(THSlot) * TableSize, '\0');
  EXPECT_EQ(Bytes(fresh.Slots.data(), zeros.size()), zeros);
  EXPECT_EQ(fresh.C1, 1);
  EXPECT_EQ(fresh.C2, 0);
  // Grid refers to the very view passed in, not to a copy of it.
  EXPECT_EQ(&fresh.Grid, &view);
  // These cells were written by Clear in SetUp; construction itself writes nothing, as
  // ConstructionDoesNotDraw checks.
  for (int row = 0; row < TableSize; ++row) {
    EXPECT_EQ(view.Cells[row][0], "");
    EXPECT_EQ(view.Cells[row][1], "");
    EXPECT_EQ(view.Cells[row][2], "free");
  }
}

TEST_F(TableTest, ConstructionDoesNotDraw) {
  TRecordingView other;
  const THTable fresh(other, 1, 0);
  EXPECT_TRUE(other.Log.empty());
}

// prepare runs before the log is emptied, so its own redraws do not count. run is the operation
// under test, and redraws says whether it must write all cells or none.
struct TRedrawCase {
  const char* name;
  std::function<void(TableTest&)> prepare;
  std::function<void(THTable&, const TTempDir&)> run;
  bool redraws;
};

// Failure messages name the case.
void PrintTo(const TRedrawCase& c, std::ostream* os) { *os << c.name; }

// Every operation writes either the full grid or nothing. A refused insert into a full table still
// redraws, but a delete of an absent key, lookups, hashes, a save and a load that fails write
// nothing.
const TRedrawCase kRedrawCases[] = {
    {"Clear", nullptr, [](THTable& t, const TTempDir&) { t.Clear(); }, true},
    {"Display", nullptr, [](THTable& t, const TTempDir&) { t.Display(); }, true},
    {"SetInfo", nullptr, [](THTable& t, const TTempDir&) { t.SetInfo(3, "x"); }, true},
    {"Insert", nullptr, [](THTable& t, const TTempDir&) { EXPECT_TRUE(t.Insert(Rec("abc", "x"))); }, true},
    {"InsertIntoAFullTable", [](TableTest& f) { f.Fill(); },
     [](THTable& t, const TTempDir&) { EXPECT_FALSE(t.Insert(Rec("abc", "x"))); }, true},
    {"Delete", [](TableTest& f) { f.table.Insert(Rec("abc", "x")); },
     [](THTable& t, const TTempDir&) { EXPECT_TRUE(t.Delete(Str255::From("abc"))); }, true},
    {"DeleteOfAnAbsentKey", nullptr,
     [](THTable& t, const TTempDir&) { EXPECT_FALSE(t.Delete(Str255::From("abc"))); }, false},
    {"IndexOf", [](TableTest& f) { f.table.Insert(Rec("abc", "x")); },
     [](THTable& t, const TTempDir&) { EXPECT_EQ(t.IndexOf(Str255::From("abc")), 7); }, false},
    {"Find", [](TableTest& f) { f.table.Insert(Rec("abc", "x")); },
     [](THTable& t, const TTempDir&) {
       THRecord r{};
       EXPECT_TRUE(t.Find(Str255::From("abc"), r));
     }, false},
    {"HashAndProbe", nullptr,
     [](THTable& t, const TTempDir&) {
       const Str255 k = Str255::From("abc");
       std::int32_t i = 0;
       // Hash1, Hash2 and Hash3 of "abc" are 7, 38 and 21, and the first linear probe from 7 is 8.
       // The sum checks all four at once, and none of them may draw.
       EXPECT_EQ(THTable::Hash1(k) + THTable::Hash2(k) + THTable::Hash3(k) + t.NextProbe(7, i), 7 + 38 + 21 + 8);
     }, false},
    {"SaveToFile", nullptr, [](THTable& t, const TTempDir& d) { t.SaveToFile(d / "t.dat"); }, false},
    {"LoadFromFile", nullptr,
     [](THTable& t, const TTempDir& d) {
       // A file of exactly TableFileSize zero bytes loads as an empty table and redraws it.
       WriteBytes(d / "t.dat", std::string(TableFileSize, '\0'));
       t.LoadFromFile(d / "t.dat");
     }, true},
    {"LoadFromAShortFile", nullptr,
     [](THTable& t, const TTempDir& d) {
       // One byte short: the load throws EInOutError and draws nothing.
       WriteBytes(d / "t.dat", std::string(TableFileSize - 1, '\0'));
       EXPECT_THROW(t.LoadFromFile(d / "t.dat"), EInOutError);
     }, false},
};

class Redraw : public TableTest, public testing::WithParamInterface<TRedrawCase> {};

TEST_P(Redraw, HappensExactlyWhenTheTableSaysSo) {
  const TRedrawCase& c = GetParam();
  TTempDir dir;
  // prepare gets the whole fixture so it can call Fill or insert through f.table; the log is
  // cleared right after.
  if (c.prepare) c.prepare(*this);
  view.Log.clear();
  c.run(table, dir);
  if (c.redraws)
    EXPECT_EQ(view.Log, TRecordingView::FullRedraw());  // all 213 cells, row by row
  else
    EXPECT_TRUE(view.Log.empty()) << view.Log.size() << " cells written";
}

// Each instance is named after its case, so a failure names the operation.
INSTANTIATE_TEST_SUITE_P(Operations, Redraw, testing::ValuesIn(kRedrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The state byte sits at offset 512 of a slot. Row 7 gets 3 and row 8 gets 0xFF, neither of which
// is a state. SetImage writes every cell except those two state cells, which keep their earlier
// text: "full" from the insert and "free" from Clear.
TEST_F(TableTest, AStateByteThatIsNoStateKeepsTheOldStateText) {
  ASSERT_TRUE(table.Insert(Rec("abc", "x")));  // row 7 shows "full"
  auto image = table.Image();
  // 512 is the offset of the state byte, after the 256-byte key and the 256-byte info, each a
  // length byte followed by 255 characters.
  image[7 * sizeof(THSlot) + 512] = 3;
  image[8 * sizeof(THSlot) + 512] = 0xFF;
  image[8 * sizeof(THSlot) + 0] = 2;  // key "ke" behind a length of 2
  image[8 * sizeof(THSlot) + 1] = 'k';
  image[8 * sizeof(THSlot) + 2] = 'e';
  view.Log.clear();
  table.SetImage(image.data());
  // 213 = 71 rows × 3 columns, less the two state cells that are not written.
  EXPECT_EQ(view.Log.size(), 213u - 2u);
  EXPECT_EQ(view.Cells[7][0], "abc");
  EXPECT_EQ(view.Cells[7][1], "x");
  EXPECT_EQ(view.Cells[7][2], "full");
  EXPECT_EQ(view.Cells[8][0], "ke");
  EXPECT_EQ(view.Cells[8][2], "free");
}

// Rows 7, 8 and 9 are full, deleted and free. SetInfo stores at most 255 characters whatever the
// state, and leaves the key and the state bytes untouched.
TEST_F(TableTest, SetInfoChangesOnlyTheInfoWhateverTheState) {
  ASSERT_TRUE(table.Insert(Rec("abc", "x")));
  ASSERT_TRUE(table.Insert(Rec("N", "y")));
  ASSERT_TRUE(table.Delete(Str255::From("N")));  // row 8 deleted, row 9 free
  // 300 characters, more than the 255 a Str255 can hold, so only the first 255 are kept.
  const std::string longText(300, '\xE6');
  for (const int row : {7, 8, 9}) {
    const THSlot before = table.Slots[static_cast<std::size_t>(row)];
    table.SetInfo(row, longText);
    const THSlot& after = table.Slots[static_cast<std::size_t>(row)];
    EXPECT_EQ(after.Info.View(), longText.substr(0, 255));
    EXPECT_EQ(Bytes(&after.Key, sizeof(Str255)), Bytes(&before.Key, sizeof(Str255)));
    EXPECT_EQ(after.State, before.State);
    EXPECT_EQ(view.Cells[row][1], longText.substr(0, 255));
    EXPECT_EQ(view.Cells[row][2], StateText(before.State));
  }
  table.SetInfo(7, "z");  // shorter: the old characters stay behind the length
  EXPECT_EQ(table.Slots[7].Info.Length, 1);
  // Chars is indexed from 0: Chars[0] now holds 'z', and Chars[1] still holds the earlier 0xE6.
  EXPECT_EQ(table.Slots[7].Info.Chars[1], 0xE6);
}

// Clear zeroes only the state and both length bytes of each slot. The characters stay in place,
// yet the grid shows empty text and "free".
TEST_F(TableTest, ClearResetsStatesAndLengthsOnly) {
  ASSERT_TRUE(table.Insert(Rec("abc", "info")));
  ASSERT_TRUE(table.Insert(Rec("F", "y")));
  ASSERT_TRUE(table.Delete(Str255::From("F")));
  table.Clear();
  for (const THSlot& s : table.Slots) {
    EXPECT_EQ(s.State, ssFree);
    EXPECT_EQ(s.Key.Length, 0);
    EXPECT_EQ(s.Info.Length, 0);
  }
  // Behind the zeroed lengths the old characters remain; a save writes them out too, as the table
  // file tests show.
  EXPECT_EQ(Bytes(table.Slots[7].Key.Chars, 3), "abc");
  EXPECT_EQ(Bytes(table.Slots[7].Info.Chars, 4), "info");
  EXPECT_EQ(Bytes(table.Slots[70].Key.Chars, 1), "F");
  EXPECT_EQ(view.Cells[7][0], "");
  EXPECT_EQ(view.Cells[70][2], "free");
}

// Insert copies all sizeof(THRecord) bytes, not just the live characters. Shortening "abcdefgh" to
// "abc" leaves "defgh" behind the length, and that leftover is stored as well.
TEST_F(TableTest, InsertCopiesTheWholeRecordImage) {
  THRecord r = Rec("abcdefgh", "information");
  r.Key.Assign("abc");   // "defgh" stays behind the length
  r.Info.Assign("x");
  std::vector<int> trace;
  ASSERT_TRUE(table.Insert(r, &trace));
  EXPECT_EQ(trace, (std::vector<int>{7}));
  const THSlot& slot = table.Slots[7];
  // A slot begins with the record's bytes. The key length is at offset 0, the key characters from
  // 1, the info length at 256, the info characters from 257, and the state follows at 512.
  EXPECT_EQ(Bytes(&slot, sizeof(THRecord)), Bytes(&r, sizeof(THRecord)));
  const auto* b = reinterpret_cast<const unsigned char*>(&slot);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(Bytes(b + 1, 8), "abcdefgh");
  EXPECT_EQ(b[256], 1);
  // Assigning "x" replaced only the first character of "information".
  EXPECT_EQ(Bytes(b + 257, 11), "xnformation");
  EXPECT_EQ(b[512], ssFull);
  EXPECT_EQ(view.Cells[7][0], "abc");
  EXPECT_EQ(view.Cells[7][1], "x");
  EXPECT_EQ(view.Cells[7][2], "full");

  THRecord out{};
  // The 0x55 fill shows that Find overwrote every byte of out, leftover characters included.
  std::memset(&out, 0x55, sizeof out);
  ASSERT_TRUE(table.Find(Str255::From("abc"), out));
  EXPECT_EQ(Bytes(&out, sizeof out), Bytes(&r, sizeof r));
}

// Each insert's trace lists the slots it probed. Three keys of home 7 take slots 7, 8 and 9; of
// the two keys of home 70, the second wraps to slot 0.
TEST_F(TableTest, CollisionsStepToTheNextSlotAndWrapAfterTheLast) {
  struct {
    const char* key;
    std::vector<int> probes;
  } const steps[] = {
      {kHome7[0], {7}}, {kHome7[1], {7, 8}}, {kHome7[2], {7, 8, 9}},
      {kHome70[0], {70}}, {kHome70[1], {70, 0}},
  };
  for (const auto& step : steps) {
    std::vector<int> trace;
    ASSERT_TRUE(table.Insert(Rec(step.key, step.key), &trace));
    EXPECT_EQ(trace, step.probes) << step.key;
    trace.clear();
    // With no deletions, IndexOf walks the same path and returns the slot where the walk stopped.
    EXPECT_EQ(table.IndexOf(Str255::From(step.key), &trace), step.probes.back());
    EXPECT_EQ(trace, step.probes);
  }
}

// Insert does not refuse a key that is already stored, so the second "abc" goes to slot 8. Find
// and Delete act on the first full match along the probe path, so they take slot 7 first and then
// slot 8.
TEST_F(TableTest, DuplicateKeysAreFoundNearestHomeFirst) {
  ASSERT_TRUE(table.Insert(Rec("abc", "first")));
  ASSERT_TRUE(table.Insert(Rec("abc", "second")));
  EXPECT_EQ(table.Slots[8].State, ssFull);
  const Str255 key = Str255::From("abc");
  for (const char* info : {"first", "second"}) {
    THRecord r{};
    ASSERT_TRUE(table.Find(key, r));
    EXPECT_EQ(r.Info.View(), info);
    EXPECT_TRUE(table.Delete(key));
  }
  THRecord r{};
  EXPECT_FALSE(table.Find(key, r));
  EXPECT_FALSE(table.Delete(key));
  // Delete only marks the slot as deleted; the key and the info stay in it and remain on the grid.
  EXPECT_EQ(table.Slots[7].State, ssDeleted);
  EXPECT_EQ(table.Slots[8].State, ssDeleted);
  EXPECT_EQ(view.Cells[8][0], "abc");  // a deleted record stays visible
  EXPECT_EQ(view.Cells[8][1], "second");
  EXPECT_EQ(view.Cells[8][2], "deleted");
}

// A deleted slot does not end a search: the trace runs 7, 8 past it. Insert takes the first
// deleted slot it meets without looking further for the same key, so the new record at 7 shadows
// the one at 8.
TEST_F(TableTest, SearchesWalkPastDeletedSlotsAndInsertReusesThem) {
  ASSERT_TRUE(table.Insert(Rec(kHome7[0], "a")));
  ASSERT_TRUE(table.Insert(Rec(kHome7[1], "n")));
  ASSERT_TRUE(table.Delete(Str255::From(kHome7[0])));
  std::vector<int> trace;
  EXPECT_EQ(table.IndexOf(Str255::From(kHome7[1]), &trace), 8);
  EXPECT_EQ(trace, (std::vector<int>{7, 8}));

  // The deleted slot is taken at once, even though the same key lives on.
  ASSERT_TRUE(table.Insert(Rec(kHome7[1], "again")));
  EXPECT_EQ(table.Slots[7].State, ssFull);
  THRecord r{};
  ASSERT_TRUE(table.Find(Str255::From(kHome7[1]), r));
  EXPECT_EQ(r.Info.View(), "again");
  ASSERT_TRUE(table.Insert(Rec(kHome7[2], "new")));
  // Slots 7 and 8 are full now, so the third key of home 7 steps on to 9.
  EXPECT_EQ(table.IndexOf(Str255::From(kHome7[2])), 9);
}

TEST_F(TableTest, AnAbsentKeyWithAFreeHomeEndsAtOnce) {
  std::vector<int> trace;
  EXPECT_EQ(table.IndexOf(Str255::From("abc"), &trace), -1);
  EXPECT_EQ(trace, (std::vector<int>{7}));
  THRecord r{};
  // The 0x55 pattern shows that a failed Find leaves the output untouched.
  std::memset(&r, 0x55, sizeof r);
  const THRecord before = r;
  EXPECT_FALSE(table.Find(Str255::From("abc"), r));
  EXPECT_EQ(Bytes(&r, sizeof r), Bytes(&before, sizeof before));  // not written
}

// The search steps over deleted slot 7 although it holds the key, then stops at free slot 8, so
// the result is -1.
TEST_F(TableTest, AKeyOnlyInADeletedSlotIsNotFound) {
  ASSERT_TRUE(table.Insert(Rec("abc", "x")));
  ASSERT_TRUE(table.Delete(Str255::From("abc")));
  THRecord r{};
  std::memset(&r, 0x55, sizeof r);
  const THRecord before = r;
  EXPECT_FALSE(table.Find(Str255::From("abc"), r));
  EXPECT_EQ(Bytes(&r, sizeof r), Bytes(&before, sizeof before));
  EXPECT_EQ(table.IndexOf(Str255::From("abc")), -1);
}

TEST_F(TableTest, WithNoFreeSlotASearchMakes71ProbesAndAnInsertTakesADeletedSlot) {
  const auto keys = Fill();
  // Deletes the keys in slots 0, 3, …, 69, which is 24 slots; no slot is free afterwards.
  for (int n = 0; n < TableSize; n += 3) ASSERT_TRUE(table.Delete(Str255::From(keys[static_cast<std::size_t>(n)])));
  std::vector<int> trace;
  const Str255 absent = Str255::From("absent");
  EXPECT_EQ(table.IndexOf(absent, &trace), -1);
  EXPECT_EQ(trace.size(), 71u);
  // With no free slot to stop at, the search visits all 71 slots, each once, starting at home.
  EXPECT_EQ(std::set<int>(trace.begin(), trace.end()).size(), 71u);
  EXPECT_EQ(trace.front(), THTable::Hash1(absent));
  EXPECT_TRUE(table.Insert(Rec("absent", "now")));
  EXPECT_EQ(table.Slots[static_cast<std::size_t>(table.IndexOf(absent))].Info.View(), "now");
}

TEST_F(TableTest, AFullTableRefusesAnInsertAndKeepsEverySlot) {
  Fill();
  const auto before = table.Image();
  std::vector<int> trace;
  EXPECT_FALSE(table.Insert(Rec("abc", "x"), &trace));
  EXPECT_EQ(table.Image(), before);
  // The home slot and the 70 others, each once: 71 probes.
  ASSERT_EQ(trace.size(), 71u);
  // The walk runs 7 to 70 and then wraps from 0; its 71st probe is (7 + 70) mod 71 = 6.
  EXPECT_EQ(trace.front(), 7);
  EXPECT_EQ(trace.back(), 6);
  EXPECT_EQ(std::set<int>(trace.begin(), trace.end()).size(), 71u);
}

TEST_F(TableTest, AQuadraticWalkThatMeetsNoFreeSlotGivesUpAfter71Probes) {
  // h + i*i mod 71 reaches only 36 slots from home 7; with those full and
  // the rest free, an insert finds no place and changes nothing.
  THTable quadratic(view, 0, 1);
  // i starts at 0 and NextProbe advances it, so with C1 = 0 and C2 = 1 the calls give 7+1, 7+4,
  // 7+9, … mod 71.
  std::int32_t i = 0;
  std::set<int> reached{7};
  for (int k = 1; k < TableSize; ++k) reached.insert(quadratic.NextProbe(7, i));
  // The squares mod the prime 71 take 36 values, 0 included, so 70 probes after home reach only 36
  // slots.
  ASSERT_EQ(reached.size(), 36u);
  // Sets only the state bytes; the other 35 slots keep their zeros from construction and so stay
  // free but out of reach.
  for (const int s : reached) quadratic.Slots[static_cast<std::size_t>(s)].State = ssFull;
  const auto before = quadratic.Image();
  std::vector<int> trace;
  EXPECT_FALSE(quadratic.Insert(Rec("abc", "x"), &trace));
  EXPECT_EQ(quadratic.Image(), before);
  ASSERT_EQ(trace.size(), 71u);
  EXPECT_EQ(std::set<int>(trace.begin(), trace.end()), reached);
  i = 0;
  // Every probe after home repeats the NextProbe sequence from home 7.
  for (std::size_t k = 1; k < trace.size(); ++k) EXPECT_EQ(trace[k], quadratic.NextProbe(7, i));
}

// Keys match only with equal length and equal bytes, so case and spaces count and a prefix is not
// a match.
TEST_F(TableTest, KeysCompareExactly) {
  ASSERT_TRUE(table.Insert(Rec("abc", "x")));
  struct {
    const char* key;
    bool found;
  } const probes[] = {{"abc", true}, {"Abc", false}, {"abc ", false}, {" abc", false},
                      {"ab", false}, {"abcd", false}, {"ABC", false}};
  for (const auto& p : probes) EXPECT_EQ(table.IndexOf(Str255::From(p.key)) >= 0, p.found) << p.key;

  Str255 a = Str255::From("abcXYZ"), b = Str255::From("abcQRS");
  a.Length = b.Length = 3;  // what lies behind the length does not count
  EXPECT_TRUE(THTable::SameKey(a, b));
  b.Length = 4;
  EXPECT_FALSE(THTable::SameKey(a, b));
}

// Str255::From keeps only the first 255 bytes, so two keys that differ only after byte 255 are
// stored as the same key.
TEST_F(TableTest, LongKeysThatAgreeIn255BytesAreTheSameKey) {
  const std::string a = std::string(255, 'k') + "one", b = std::string(255, 'k') + "two";
  ASSERT_TRUE(table.Insert(Rec(a, "x")));
  THRecord r{};
  EXPECT_TRUE(table.Find(Str255::From(b), r));
}

// State 3 is neither free, which would stop a search, nor full, which could match. A search
// therefore walks all 71 slots, while an insert takes such a slot at once, as it would a deleted
// one.
TEST_F(TableTest, UnknownStateBytesAreWalkedPast) {
  auto image = table.Image();
  for (int n = 0; n < TableSize; ++n) image[static_cast<std::size_t>(n) * sizeof(THSlot) + 512] = 3;
  table.SetImage(image.data());
  std::vector<int> trace;
  EXPECT_EQ(table.IndexOf(Str255::From("abc"), &trace), -1);
  EXPECT_EQ(trace.size(), 71u);

  // An insert takes such a slot at once.
  ASSERT_TRUE(table.Insert(Rec("abc", "x")));
  EXPECT_EQ(table.IndexOf(Str255::From("abc")), 7);

  // A search passes one that holds its key and goes on to the live record.
  table.Slots[7].State = 3;
  // A slot is built from key, info and state; this puts a live "abc" right after the unknown-state
  // slot.
  table.Slots[8] = THSlot{Str255::From("abc"), Str255::From("live"), ssFull};
  trace.clear();
  EXPECT_EQ(table.IndexOf(Str255::From("abc"), &trace), 8);
  EXPECT_EQ(trace, (std::vector<int>{7, 8}));
}

// A trace must never change what an operation does: two tables take the same
// random operations, one asking for traces, and must agree at every step.
TEST(Trace, NeverChangesAResult) {
  TRecordingView plainView, tracedView;
  // Both tables are cleared so they start equal, and both views then receive the same redraws.
  THTable plain(plainView, 1, 0), traced(tracedView, 1, 0);
  plain.Clear();
  traced.Clear();
  // A fixed seed makes every run take the same operations.
  std::mt19937 rng(20240601);
  const auto randomKey = [&] {
    // Keys of one to three characters drawn from six, so homes collide and duplicates occur often.
    std::string key(1 + rng() % 3, ' ');
    for (char& c : key) c = static_cast<char>("abcN\xDC\xFF"[rng() % 6]);
    return key;
  };
  for (int step = 0; step < 20000; ++step) {
    const std::string text = randomKey();
    const Str255 key = Str255::From(text);
    // Every trace, whatever the operation, must begin at this home slot.
    const std::uint8_t h = THTable::Hash1(key);
    std::vector<int> trace;
    int result = 0, tracedResult = 0;
    switch (rng() % 4) {
      case 0:
        result = plain.Insert(Rec(text, std::to_string(step)));
        tracedResult = traced.Insert(Rec(text, std::to_string(step)), &trace);
        if (tracedResult) {
          // On success the last slot probed is where the record went.
          ASSERT_EQ(traced.Slots[static_cast<std::size_t>(trace.back())].Info.View(), std::to_string(step));
        }
        break;
      case 1:
        result = plain.Delete(key);
        tracedResult = traced.Delete(key, &trace);
        break;
      case 2: {
        THRecord a{}, b{};
        result = plain.Find(key, a);
        tracedResult = traced.Find(key, b, &trace);
        ASSERT_EQ(Bytes(&a, sizeof a), Bytes(&b, sizeof b));
        break;
      }
      default:
        result = plain.IndexOf(key);
        tracedResult = traced.IndexOf(key, &trace);
        if (tracedResult >= 0) {
          ASSERT_EQ(trace.back(), tracedResult);
        }
        break;
    }
    ASSERT_EQ(result, tracedResult) << "step " << step;
    ASSERT_EQ(plain.Image(), traced.Image()) << "step " << step;
    // The same number of grid writes: asking for a trace neither adds a redraw nor drops one.
    ASSERT_EQ(plainView.Log.size(), tracedView.Log.size());
    // The trace starts at home and follows the probe step.
    ASSERT_FALSE(trace.empty());
    ASSERT_LE(trace.size(), 71u);
    ASSERT_EQ(trace.front(), h);
    std::int32_t i = 0;
    // Each later probe follows from home h through NextProbe with i counting up from 0.
    for (std::size_t k = 1; k < trace.size(); ++k) ASSERT_EQ(trace[k], traced.NextProbe(h, i));
  }
  EXPECT_EQ(plainView.Cells, tracedView.Cells);
}

}  // namespace
