// The exercise "where does the add go with the check on": keys past a
// deleted slot, in the table or not, each task's answer against the test's
// own walk; its words; and the set codes of before, which keep their tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/Practice.h"

namespace {

// The test's own walk, from the rule: linear steps from Hash1 past full and
// deleted slots, to the first free slot or through all 71. A key in a full
// slot is there; otherwise the record takes the first deleted slot passed,
// or the free one.
struct TOwnWalk {
  TCheckedWhereAnswer Answer;
  int Probes = 0;
  bool PassedDeleted = false;
};

TOwnWalk OwnWalk(const TLabTable& t, const std::string& key) {
  unsigned s = 0;
  for (std::size_t k = 0; k < key.size(); ++k) s = (s + (k + 1) * static_cast<unsigned char>(key[k])) % 256;
  const int h = static_cast<int>(s % 71);
  TOwnWalk w;
  int deleted = -1, free = -1;
  for (int i = 0; i < 71; ++i) {
    const int slot = (h + i) % 71;
    const THSlot& x = t.Slots[static_cast<std::size_t>(slot)];
    ++w.Probes;
    if (x.State == ssFree) {
      free = slot;
      break;
    }
    if (x.State == ssFull && x.Key.Text() == key) {
      w.Answer = {true, slot};
      return w;
    }
    if (x.State != ssFull) {
      w.PassedDeleted = true;
      if (deleted < 0) deleted = slot;
    }
  }
  w.Answer = {false, deleted >= 0 ? deleted : free};
  return w;
}

TEST(CheckedWhere, KeysPastADeletedSlotInTurnsPresentAndNew) {
  for (const TLevel level : {TLevel::Basic, TLevel::Harder})
    for (int n = 0; n < 24; ++n) {
      SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)) + ", task " + std::to_string(n));
      const TCheckedWhereTask task = MakeCheckedWhereTask({20261217u, n, level});
      const TOwnWalk own = OwnWalk(task.Table, task.Key);
      EXPECT_TRUE(own.PassedDeleted);
      EXPECT_EQ(own.Answer.Present, n % 2 == 0);
      EXPECT_EQ(task.Right(), own.Answer);
      EXPECT_EQ(task.Explain().Steps.size(), static_cast<std::size_t>(own.Probes));
      EXPECT_TRUE(task.Check(own.Answer));
      EXPECT_FALSE(task.Check({!own.Answer.Present, own.Answer.Row}));
      EXPECT_FALSE(task.Check({own.Answer.Present, (own.Answer.Row + 1) % 71}));
      // The same task from the same id.
      const TCheckedWhereTask again = MakeCheckedWhereTask({20261217u, n, level});
      EXPECT_EQ(again.Key, task.Key);
      EXPECT_EQ(again.Table.Image(), task.Table.Image());
    }
}

TEST(CheckedWhere, TheRightAnswerInWords) {
  // "abc", "N", "aS" and "bv" all start in slot 7: 7 abc, 8 N deleted, 9 aS.
  TCheckedWhereTask task;
  for (const char* k : {"abc", "N", "aS"}) ASSERT_TRUE(task.Table.Insert(THRecord{Str255::From(k), Str255{}}));
  ASSERT_TRUE(task.Table.Delete(Str255::From("N")));
  const struct {
    const char* Key;
    TCheckedWhereAnswer Right;
    const char* Words;
  } cases[] = {
      {"aS", {true, 9}, "ключ уже есть в ячейке 9: запись не добавлена (3 пробы)"},
      {"bv", {false, 8}, "запись встанет в ячейку 8 (4 пробы)"},
  };
  for (const auto& c : cases) {
    task.Key = c.Key;
    EXPECT_EQ(task.Right(), c.Right) << c.Key;
    EXPECT_EQ(RightText(task), c.Words);
  }
  // With no room and no key the walk goes round all 71.
  TCheckedWhereTask full;
  for (THSlot& s : full.Table.Slots) s.State = ssFull;
  full.Key = "bv";
  EXPECT_EQ(full.Right(), (TCheckedWhereAnswer{false, -1}));
  EXPECT_EQ(RightText(full), "места нет: таблица полна (71 проба)");
}

TEST(CheckedWhere, IsKindNineOfSetCodesAndMarkedAsAnyKind) {
  const TSetCode code = TSetCode::Parse("1-5-2-39-3");
  EXPECT_EQ(code.Kinds, (std::vector<TPracticeKind>{TPracticeKind::ProbeCount, TPracticeKind::CheckedWhere}));
  EXPECT_EQ(KindName(TPracticeKind::CheckedWhere), "куда встанет запись с проверкой повтора");
  const TKeyText bytes = [](std::string_view b) { return std::string(b); };
  for (int k = 0; k < code.TaskCount(); ++k) {
    const TSetTask t = MakeSetTask(code, k);
    if (t.Kind != TPracticeKind::CheckedWhere) continue;
    const auto& task = std::get<TCheckedWhereTask>(t.Task);
    EXPECT_EQ(TaskText(t, bytes), "добавление с проверкой повтора ключа «" + task.Key +
                                      "»: куда встанет запись, или ключ уже есть - в какой ячейке?");
    EXPECT_EQ(RightText(t, bytes), RightText(task));
    EXPECT_TRUE(Mark(t.Task, RightAnswer(t.Task)).Right);
    EXPECT_FALSE(Mark(t.Task, TCheckedWhereAnswer{!task.Right().Present, task.Right().Row}).Right);
    EXPECT_FALSE(Mark(t.Task, TWhereAnswer{task.Right().Row}).Right) << "an answer of another kind";
  }
  // A plain set knows the first four kinds only, as it always did.
  EXPECT_THROW(TSetCode::Parse("0-5-2-39-3"), ESetCode);
}

}  // namespace
