// The random fill of the main window: exactly a hand loop of Insert with the
// program's generator, the status bar and the grid's marks afterwards, and
// the dialog's range, keys and refusals.
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>

#include "hash/Stats.h"
#include "lab/RandomFill.h"
#include "tests/ui_support.h"
#include "text/RussianWords.h"
#include "ui/ElidedLabel.h"
#include "ui/StatusTexts.h"
#include "ui/TFormFill.h"

namespace {

// What a hand loop of Insert does to a copy of the table with a copy of the
// generator: the table after it, its probes and the longest path.
struct THandFill {
  // Built with the live table's C1 and C2, so it probes the same way the fill does.
  THTable Table;
  // A copy of RandomGen taken before the fill runs, so it draws the same keys the fill will draw.
  TRandom Rng;
  // Counts only the inserts that succeeded, and is the number the status text reports.
  int Added = 0;
  long Total = 0;
  // The first trace of greatest length. It is the path the grid is expected to mark after the
  // fill.
  TProbeTrace Longest;
  // Set, together with Stopped, on the first Insert that finds no slot; the loop ends there.
  Str255 Failed{};
  bool Stopped = false;

  explicit THandFill(TNullView& view)
      : Table(view, HTable->C1, HTable->C2), Rng(RandomGen) {
    // Copying the slots after construction brings over the live table's records and deleted marks,
    // so the copy reuses a deleted slot exactly as the live table would.
    Table.Slots = HTable->Slots;
  }
  // Mirrors the fill step by step: n starts at 1, so the first record's info is RandomFillInfo(1).
  // Each key comes from the copied generator, and a failed insert keeps what was added before it.
  void Insert(int count) {
    for (int n = 1; n <= count; ++n) {
      const THRecord record{RandomKey(Rng), Str255::From(RandomFillInfo(n))};
      TProbeTrace trace;
      if (!Table.Insert(record, &trace)) {
        Failed = record.Key;
        Stopped = true;
        return;
      }
      ++Added;
      // Sums the probes of every insert; for traces of 1, 2 and 1 slots Total is 4.
      Total += static_cast<long>(trace.size());
      // Strict greater-than keeps the earliest of two equally long paths, which is the one the
      // grid must mark.
      if (trace.size() > Longest.size()) Longest = trace;  // the first of equal ones
    }
  }
  // The status line the main window should show after the fill. For Added 3 and Total 4 the mean
  // is StatsNumber(4/3.0) and the max is the longest trace's size.
  QString Message() const {
    return QStringLiteral("%1 %2: проб %3, ср. %4, макс. %5")
        .arg(QString::fromUtf8(PluralWord(Added, "Добавлена", "Добавлено", "Добавлено")),
             QString::fromStdString(Counted(Added, "запись", "записи", "записей")))
        .arg(Total)
        .arg(StatsNumber(static_cast<double>(Total) / Added))
        .arg(Longest.size());
  }
};

// The grid marks exactly the path given: home, passed, end.
void ExpectFillMarks(const TProbeTrace& path) {
  // Middle entries are marked Passed first, then front and back overwrite. A one-slot path {7}
  // therefore ends as End, because back is written after front.
  std::map<int, TProbeRole> want;
  for (std::size_t k = 1; k + 1 < path.size(); ++k) want[path[k]] = TProbeRole::Passed;
  if (!path.empty()) {
    want[path.front()] = TProbeRole::Home;
    want[path.back()] = TProbeRole::End;
  }
  // Every row is checked, so a mark left on a row outside the path fails the test too.
  for (int r = 0; r < TableSize; ++r) {
    const auto it = want.find(r);
    if (it == want.end())
      ASSERT_FALSE(FormMain->SGMain->ProbeRole(r).has_value()) << "row " << r;
    else
      ASSERT_EQ(FormMain->SGMain->ProbeRole(r), it->second) << "row " << r;
  }
}

// Inserts straight into HTable, bypassing the UI. Keys are prefix plus 0..count-1, so a second
// call with another prefix adds new keys instead of duplicates.
void InsertDirectly(int count, const char* prefix = "r") {
  for (int n = 0; n < count; ++n)
    ASSERT_TRUE(HTable->Insert(
        {Str255::From(std::string(prefix) + std::to_string(n)), Str255::From("i")}));
}

class TRandomFillCommand : public TUiTest {
 protected:
  // Returns null when the menu action shows no dialog, as happens when a full table is refused
  // before the dialog opens.
  static TFormFill* OpenFill() {
    FormMain->MFill->trigger();
    if (!FormFill || !FormFill->isVisible()) return nullptr;
    return FormFill;
  }
  // Wraps the table's byte image in a QByteArray so gtest can compare it and print it on failure.
  QByteArray TableImage() const {
    const auto image = HTable->Image();
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
  }
};

TEST_F(TRandomFillCommand, AddsWhatAHandLoopOfInsertWouldAndSaysSo) {
  // A table in use: records, one deleted, so the fill reuses its slot too.
  Add("abc", "1");
  Add("k2", "2");
  Delete("abc");
  // Cleared so the test can see that the fill itself sets Modified.
  Modified = false;
  for (const int count : {1, 23, 69}) {
    SCOPED_TRACE(count);
    // Seeding with the count gives each round its own keys, and the same keys on every run.
    RandomGen.seed(static_cast<std::uint32_t>(count));
    prompts.Calls.clear();
    TNullView none;
    // The hand fill is worked out on copies before the dialog touches the live table or generator.
    THandFill hand(none);
    hand.Insert(count);
    ASSERT_FALSE(hand.Stopped);

    TFormFill* fill = OpenFill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->windowTitle(), "Заполнить случайно");
    fill->CountEdit->setValue(count);
    Press(fill->OkButton);
    EXPECT_FALSE(fill->isVisible());

    EXPECT_TRUE(HTable->Image() == hand.Table.Image());
    // Equal generator states show that the fill drew no more values than the hand loop did.
    EXPECT_EQ(RandomGen, hand.Rng) << "one key drawn a record, nothing more";
    ExpectGridShowsTable();
    ExpectFillMarks(hand.Longest);
    EXPECT_EQ(FormMain->ProbeLabel->text(), hand.Message());
    // The tooltip must hold the full probe details of the longest path, named by the key now
    // stored in that path's end slot.
    EXPECT_TRUE(FormMain->ProbeLabel->toolTip().contains(
        ProbeDetails(TProbeOp::Add, FromCp1251(HTable->Slots[static_cast<std::size_t>(
                                                             hand.Longest.back())]
                                                   .Key.View()),
                     hand.Longest, true, false)))
        << FormMain->ProbeLabel->toolTip().toStdString();
    EXPECT_TRUE(Modified);
    EXPECT_EQ(FormMain->StatsLabel->text(), StatsLine(TableStats(*HTable)));
    EXPECT_TRUE(FormMain->FileLabel->text().endsWith(" *"));
    EXPECT_TRUE(prompts.Calls.empty());
    // Emptied for the next count, with the deleted slot back.
    FormMain->N6->trigger();
    // Recreates a table holding k2 and a deleted abc for the next count.
    Add("k2", "2");
    Add("abc", "1");
    Delete("abc");
    Modified = false;
  }
}

// Room counts deleted slots as free: with 30 full and 2 deleted it is 71-30 = 41. The default
// matches 57 minus the full count, but never below 1: 57, 57-30 = 27, and 1 for 56 or 60 full.
TEST_F(TRandomFillCommand, OffersFromOneToTheRoomWithFourFifthsByDefault) {
  struct TCase {
    int Full;
    int Deleted;
    int Room;
    int Default;
  };
  const std::vector<TCase> cases{{0, 0, 71, 57}, {30, 2, 41, 27}, {56, 0, 15, 1},
                                 {60, 0, 11, 1}, {70, 0, 1, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Full);
    FormMain->N6->trigger();
    // Inserts Full+Deleted keys, then deletes the first Deleted of them (r0, r1, ...), so exactly
    // Deleted slots become deleted.
    InsertDirectly(c.Full + c.Deleted);
    for (int n = 0; n < c.Deleted; ++n)
      ASSERT_TRUE(HTable->Delete(Str255::From("r" + std::to_string(n))));
    TFormFill* fill = OpenFill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->CountEdit->minimum(), 1);
    EXPECT_EQ(fill->CountEdit->maximum(), c.Room);
    EXPECT_EQ(fill->CountEdit->value(), c.Default);
    EXPECT_TRUE(fill->RoomLabel->text().startsWith(QStringLiteral("Незанятых ячеек: %1,").arg(c.Room)));
    // The "after" line uses the default count: 30 full plus 27 gives 57 of 71.
    EXPECT_EQ(fill->AfterLabel->text(),
              QStringLiteral("Занятых ячеек станет %1 из 71, α = %2")
                  .arg(c.Full + c.Default)
                  .arg(StatsNumber((c.Full + c.Default) / 71.0)));
    Press(fill->CancelButton);
    EXPECT_FALSE(fill->isVisible());
  }
}

// With every slot taken, the command only shows a message owned by the main window. No dialog
// opens, and the table, generator and Modified stay as they were.
TEST_F(TRandomFillCommand, ATableWithNoRoomIsToldSoAndNothingOpens) {
  InsertDirectly(TableSize);
  Modified = false;
  const QByteArray before = TableImage();
  const TRandom rng = RandomGen;
  FormMain->MFill->trigger();
  EXPECT_EQ(prompts.Messages(), QStringList{"В таблице нет места: заняты все ячейки"});
  ASSERT_EQ(prompts.Calls.size(), 1u);
  EXPECT_EQ(prompts.Calls[0].Owner, FormMain);
  EXPECT_TRUE(FormFill == nullptr || !FormFill->isVisible());
  EXPECT_EQ(TableImage(), before);
  EXPECT_EQ(RandomGen, rng);
  EXPECT_FALSE(Modified);
}

TEST_F(TRandomFillCommand, CancelAddsNothing) {
  Add("abc", "1");
  Modified = false;
  const QString words = FormMain->ProbeLabel->text();
  const QByteArray before = TableImage();
  const TRandom rng = RandomGen;
  TFormFill* fill = OpenFill();
  ASSERT_NE(fill, nullptr);
  // Escape on the count field must act as Cancel, leaving even the probe text untouched.
  QTest::keyClick(fill->CountEdit, Qt::Key_Escape);
  EXPECT_FALSE(fill->isVisible());
  EXPECT_EQ(TableImage(), before);
  EXPECT_EQ(RandomGen, rng);
  EXPECT_FALSE(Modified);
  EXPECT_EQ(FormMain->ProbeLabel->text(), words);
}

TEST_F(TRandomFillCommand, ByKeyboardAShortcutANumberAndEnter) {
  ActivateMain();
  QTest::keyClick(FormMain->SGMain, Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(FormFill && FormFill->isVisible());
  EXPECT_EQ(FormMain->MFill->text(), "&Заполнить случайно…");
  // The count is selected: typing replaces it.
  QTest::keyClicks(FormFill->CountEdit, "12");
  QTest::keyClick(FormFill->CountEdit, Qt::Key_Return);
  EXPECT_FALSE(FormFill->isVisible());
  // On an empty table the fill of 12 leaves TableSize minus 12 slots of room.
  EXPECT_EQ(TableSize - FillRoom(*HTable), 12);
  EXPECT_TRUE(FormMain->ProbeLabel->text().startsWith("Добавлено 12 записей:"));
}

// The default 57 fits the empty table, but 65 direct inserts leave only 71-65 = 6 slots. OK must
// recheck the room, warn, keep the dialog open and lower the maximum to 6. Once the table is full,
// OK reports no room and closes.
TEST_F(TRandomFillCommand, RoomThatShrankWhileItAskedIsCheckedAgain) {
  TFormFill* fill = OpenFill();
  ASSERT_NE(fill, nullptr);
  ASSERT_EQ(fill->CountEdit->value(), 57);
  // The table changes under the open dialog.
  InsertDirectly(65);
  const QByteArray before = TableImage();
  Press(fill->OkButton);
  EXPECT_EQ(prompts.Messages(), QStringList{"В таблице место только для 6 записей"});
  EXPECT_TRUE(fill->isVisible());
  EXPECT_EQ(fill->CountEdit->maximum(), 6);
  EXPECT_EQ(TableImage(), before);

  InsertDirectly(6, "s");
  const QByteArray full = TableImage();
  prompts.Calls.clear();
  Press(fill->OkButton);
  EXPECT_EQ(prompts.Messages(), QStringList{"В таблице нет места: заняты все ячейки"});
  EXPECT_FALSE(fill->isVisible());
  EXPECT_EQ(TableImage(), full);
}

TEST_F(TRandomFillCommand, AnInsertThatFindsNoSlotEndsTheFillAndKeepsWhatWasAdded) {
  // A step that never leaves the home slot: the first collision finds no slot.
  HTable->C1 = 0;
  HTable->C2 = 0;
  TNullView none;
  THandFill hand(none);
  hand.Insert(TableSize);
  ASSERT_TRUE(hand.Stopped);
  // At least one record must go in before the failure, otherwise the kept-records check would
  // prove nothing.
  ASSERT_GT(hand.Added, 0);
  TFormFill* fill = OpenFill();
  ASSERT_NE(fill, nullptr);
  fill->CountEdit->setValue(TableSize);
  Press(fill->OkButton);
  EXPECT_EQ(prompts.Messages(), QStringList{"Не удалось добавить"});
  EXPECT_TRUE(HTable->Image() == hand.Table.Image());
  EXPECT_EQ(FormMain->ProbeLabel->text(), hand.Message());
  ExpectFillMarks(hand.Longest);
  // Records added before the failure still count as a change.
  EXPECT_TRUE(Modified);
}

}  // namespace
