// The line the main window shows while a key is typed into a record dialog:
// the home slot and what the command would do, on hand-made tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/ProbeSteps.h"
#include "hash/UHash.h"
#include "lab/TypingPreview.h"

namespace typing_preview_test {

// Passes the key's bytes through unchanged as a std::string, so the expected lines below can be
// written with the plain ASCII keys.
const TKeyText kAscii = [](std::string_view bytes) { return std::string(bytes); };

// "abc", "N" and "aS" all have home slot 7; "F" and "br" have 70.
struct TCase {
  const char* Name;
  std::vector<const char*> Added;   // in this order, then
  std::vector<const char*> Deleted;  // these deleted
  TProbeOp Op;
  const char* Key;
  const char* Line;
};

TEST(TypingPreview, SaysTheHomeAndWhatTheCommandWouldDo) {
  const std::vector<TCase> cases{
      {"add to an empty table", {}, {}, TProbeOp::Add, "abc", "«abc»: домашняя ячейка 7; добавление займёт ячейку 7"},
      {"add past two full slots", {"abc", "N"}, {}, TProbeOp::Add, "aS",
       "«aS»: домашняя ячейка 7; добавление займёт ячейку 9"},
      {"add into a deleted slot", {"abc", "N"}, {"abc"}, TProbeOp::Add, "aS",
       "«aS»: домашняя ячейка 7; добавление займёт ячейку 7"},
      {"add wraps past slot 70", {"F"}, {}, TProbeOp::Add, "br",
       "«br»: домашняя ячейка 70; добавление займёт ячейку 0"},
      {"find at home", {"abc"}, {}, TProbeOp::Find, "abc", "«abc»: домашняя ячейка 7; найдётся в ячейке 7"},
      {"find past a deleted slot", {"abc", "N"}, {"abc"}, TProbeOp::Find, "N",
       "«N»: домашняя ячейка 7; найдётся в ячейке 8"},
      {"find a key not there", {"abc"}, {}, TProbeOp::Find, "N", "«N»: домашняя ячейка 7; нет в таблице"},
      {"delete a key there", {"abc", "N"}, {}, TProbeOp::Delete, "N",
       "«N»: домашняя ячейка 7; найдётся в ячейке 8"},
      {"delete a key deleted already", {"abc"}, {"abc"}, TProbeOp::Delete, "abc",
       "«abc»: домашняя ячейка 7; нет в таблице"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNullView none;
    // Each case starts from a fresh empty table with no view, so the adds and deletes of one case
    // never reach the next.
    THTable t(none, 1, 0);
    // Keys go in the listed order because that order decides the slots: "abc" then "N" fill 7 and
    // 8, so "aS" must walk on to 9.
    for (const char* k : c.Added) ASSERT_TRUE(t.Insert(THRecord{Str255::From(k), Str255::From("i")}));
    for (const char* k : c.Deleted) ASSERT_TRUE(t.Delete(Str255::From(k)));
    // ProbeSteps runs the chosen command's probe over the table without changing it, and
    // TypingPreview only words the steps it gets; a delete of a present key reads the same as a
    // find.
    EXPECT_EQ(TypingPreview(ProbeSteps(t, c.Op, Str255::From(c.Key)), kAscii), c.Line);
  }
}

TEST(TypingPreview, AFullTableHasNoRoomAndNoKeyNotInIt) {
  TNullView none;
  // Every slot is written directly as full, so no slot is free or deleted; an add has nowhere to
  // go and a find meets no free slot to stop it.
  THTable t(none, 1, 0);
  for (int i = 0; i < TableSize; ++i)
    t.Slots[static_cast<std::size_t>(i)] = THSlot{Str255::From("k" + std::to_string(i)), Str255::From("i"), ssFull};
  EXPECT_EQ(TypingPreview(ProbeSteps(t, TProbeOp::Add, Str255::From("abc")), kAscii),
            "«abc»: домашняя ячейка 7; добавить некуда: все ячейки заняты");
  EXPECT_EQ(TypingPreview(ProbeSteps(t, TProbeOp::Find, Str255::From("abc")), kAscii),
            "«abc»: домашняя ячейка 7; нет в таблице");
}

TEST(TypingPreview, QuotesALongKeyShort) {
  TNullView none;
  THTable t(none, 1, 0);
  const std::string key(40, 'x');
  const std::string line = TypingPreview(ProbeSteps(t, TProbeOp::Find, Str255::From(key)), kAscii);
  // rfind with position 0 only tests whether the line starts with the shortened quote, whatever
  // follows the slot number.
  EXPECT_EQ(line.rfind(QuotedKey(key) + ": домашняя ячейка ", 0), 0u) << line;
}

}  // namespace typing_preview_test
