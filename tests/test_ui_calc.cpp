// The hash calculator: a key's bytes and the three functions' running sums
// as it is typed, where a long key is cut, and its probe paths in the table
// as the table changes.
#include <QTableWidget>

#include "hash/HashSteps.h"
#include "tests/ui_support.h"
#include "ui/StatusTexts.h"
#include "ui/TFormCalc.h"

namespace calc_ui_test {

// ---------------------------------------------------------------------------
// The hash calculator

struct TWorkedKey {
  // A key with its three expected final results, each already reduced mod 71.
  const char* Key;
  int H1, H2, H3;
};

// Built once on first call; the empty key gives 0 for all three functions.
const std::vector<TWorkedKey>& WorkedKeys() {
  static const std::vector<TWorkedKey> keys{
      {"", 0, 0, 0}, {"a", 26, 26, 33}, {"abc", 7, 38, 21}, {"cba", 3, 38, 9}, {"AAAA", 67, 4, 67},
  };
  return keys;
}

class TCalculator : public TUiTest {
 protected:
  // An empty string stands for a cell with no item, which also covers the blanks covered by a
  // span.
  static QString Cell(int row, int col) {
    const QTableWidgetItem* it = FormCalc->Steps->item(row, col);
    return it ? it->text() : QString();
  }
  // The six columns: position, character, byte code and the three running sums.
  static QStringList RowOf(int row) {
    QStringList out;
    for (int c = 0; c < 6; ++c) out << Cell(row, c);
    return out;
  }
  static void Open() {
    FormMain->MCalc->trigger();
    ASSERT_TRUE(FormCalc->isVisible());
  }
};

// FormCalc stays null until first asked for; the toolbar button makes it a non-modal top-level
// window owned by FormMain, so no modal widget blocks the Add through the main window beside it,
// and closing only hides it, keeping the typed key.
TEST_F(TCalculator, IsAModelessWindowOfItsOwn) {
  EXPECT_EQ(FormCalc, nullptr) << "made when first asked for, not at start-up";
  FormMain->ToolButton12->click();
  ASSERT_NE(FormCalc, nullptr);
  EXPECT_TRUE(FormCalc->isVisible());
  EXPECT_TRUE(FormCalc->isWindow());
  EXPECT_FALSE(FormCalc->isModal());
  EXPECT_EQ(FormCalc->windowTitle(), "Калькулятор хеша");
  EXPECT_EQ(FormCalc->parentWidget(), FormMain);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The main window and the dialogs stay usable beside it.
  Add("abc", "x");
  EXPECT_GE(HTable->IndexOf(Str255::From("abc")), 0);
  QStringList heads;
  for (int c = 0; c < 6; ++c) heads << FormCalc->Steps->horizontalHeaderItem(c)->text();
  EXPECT_EQ(heads, (QStringList{"i", "Символ", "Код", "Hash1", "Hash2", "Hash3"}));
  // The close box hides it and keeps the key.
  Type(FormCalc->Edit1, "abc");
  FormCalc->close();
  EXPECT_FALSE(FormCalc->isVisible());
  Open();
  EXPECT_EQ(FormCalc->Edit1->text(), "abc");
}

// Each sum column's header tip is the fixed prefix plus HashStepFormula of that function; a number
// outside 1 to 3 gives an empty formula.
TEST_F(TCalculator, EachFunctionsColumnSaysItsStep) {
  Open();
  const char* const steps[] = {"s ← (s + i·c) mod 256", "s ← (s + c) mod 256", "s ← (s + i·c·mx·mn) mod 256"};
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f + 1);
    EXPECT_EQ(FormCalc->Steps->horizontalHeaderItem(3 + f)->toolTip(),
              QStringLiteral("Сумма после байта: ") + QString::fromUtf8(steps[f]));
    // The one wording, which the exercises' explanations use too.
    EXPECT_EQ(HashStepFormula(f + 1), steps[f]);
  }
  EXPECT_EQ(HashStepFormula(4), "");
}

// A key of n bytes gives n byte rows plus one final row holding the three results; each byte row's
// sums are compared against the steps the form itself computed.
TEST_F(TCalculator, ShowsTheStepsOfTheWorkedKeysAsTyped) {
  Open();
  for (const TWorkedKey& w : WorkedKeys()) {
    SCOPED_TRACE(w.Key);
    Type(FormCalc->Edit1, w.Key);
    const int n = static_cast<int>(std::strlen(w.Key));
    ASSERT_EQ(FormCalc->Steps->rowCount(), n + 1);
    EXPECT_EQ(RowOf(n), (QStringList{"mod 71", "", "", QString::number(w.H1), QString::number(w.H2),
                                     QString::number(w.H3)}));
    EXPECT_EQ(FormCalc->ResultLabel->text(), QString("Hash1 = %1 · Hash2 = %2 · Hash3 = %3")
                                                 .arg(w.H1).arg(w.H2).arg(w.H3));
    const THashSteps& st = FormCalc->Shown();
    for (int k = 0; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(w.Key[k]);
      EXPECT_EQ(Cell(k, 0), QString::number(k + 1));
      EXPECT_EQ(Cell(k, 1), QString(QChar(c)));
      EXPECT_EQ(Cell(k, 2), QString::number(c));
      for (int f = 0; f < 3; ++f)
        EXPECT_EQ(Cell(k, 3 + f), QString::number(st.Sums[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)]));
    }
  }
  // The steps of 'abc', each one, as worked by hand.
  Type(FormCalc->Edit1, "abc");
  // Worked for 'abc', Hash1: 97; 97 + 2·98 = 293 → 37; 37 + 3·99 = 334 → 78; and 78 mod 71 = 7.
  // Hash3 uses mx·mn = 99·97 = 9603 → 131, so the first step is 1·97·131 = 12707 → 163.
  EXPECT_EQ(RowOf(0), (QStringList{"1", "a", "97", "97", "97", "163"}));
  EXPECT_EQ(RowOf(1), (QStringList{"2", "b", "98", "37", "195", "239"}));
  EXPECT_EQ(RowOf(2), (QStringList{"3", "c", "99", "78", "38", "234"}));
  EXPECT_EQ(FormCalc->BytesEdit->text(), "61 62 63");
  EXPECT_EQ(FormCalc->LengthLabel->text(), "Длина: 3 байта");
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mx = 99")) << FormCalc->Hash3Label->text().toStdString();
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mn = 97"));
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mx·mn mod 256 = 131"));
  Type(FormCalc->Edit1, "");
  // With no bytes, mx and mn keep their starting values 0 and 255.
  EXPECT_TRUE(FormCalc->Hash3Label->text().contains("mx = 0, mn = 255")) << FormCalc->Hash3Label->text().toStdString();
}

// The displayed text is converted to Windows-1251 and the raw bytes are hashed, so the results
// must match THTable's functions on those same four bytes.
TEST_F(TCalculator, ACyrillicKeyIsHashedInWindows1251) {
  Open();
  Type(FormCalc->Edit1, "ключ");
  EXPECT_EQ(FormCalc->BytesEdit->text(), "EA EB FE F7");
  const Str255 k = Str255::From("\xEA\xEB\xFE\xF7");
  EXPECT_EQ(FormCalc->ResultLabel->text(),
            QString("Hash1 = %1 · Hash2 = %2 · Hash3 = %3")
                .arg(THTable::Hash1(k)).arg(THTable::Hash2(k)).arg(THTable::Hash3(k)));
  EXPECT_EQ(RowOf(0).mid(0, 3), (QStringList{"1", "к", "234"}));
  EXPECT_EQ(RowOf(3).mid(0, 3), (QStringList{"4", "ч", "247"}));
  // Hash2 by hand: 234 + 235 + 254 + 247 = 970 → 202; 202 mod 71 = 60.
  EXPECT_EQ(Cell(3, 4), "202");
  EXPECT_EQ(Cell(4, 4), "60");
  // The same key through the add dialog lands where the calculator says.
  Add("ключ", "x");
  EXPECT_EQ(HTable->IndexOf(k), THTable::Hash1(k));
  // A character Windows-1251 cannot hold is a '?', as in the table.
  Type(FormCalc->Edit1, "a\u4E2D");
  // The unconvertible character becomes byte 3F, the question mark, and the length line names it.
  EXPECT_EQ(FormCalc->BytesEdit->text(), "61 3F");
  EXPECT_TRUE(FormCalc->LengthLabel->text().contains("«?»")) << FormCalc->LengthLabel->text().toStdString();
}

// Typing 258 bytes: 255 byte rows, one cut row labelled 256…258 and the result row make 257; the
// result row matches the hashes of the first 255 bytes alone.
TEST_F(TCalculator, ShowsWhereALongKeyIsCut) {
  Open();
  FormCalc->Edit1->setText(QString(255, 'a') + "XYZ");
  EXPECT_EQ(FormCalc->LengthLabel->text(), "Длина: 258 байт; в хеш идут первые 255, отброшено 3 байта");
  EXPECT_TRUE(FormCalc->BytesEdit->text().endsWith("61 61 ✂ 58 59 5A")) << FormCalc->BytesEdit->text().right(30).toStdString();
  ASSERT_EQ(FormCalc->Steps->rowCount(), 255 + 2);
  EXPECT_EQ(Cell(254, 0), "255");
  EXPECT_EQ(Cell(255, 0), "256…258");
  EXPECT_TRUE(Cell(255, 1).contains("отброшены"));
  const Str255 k = Str255::From(std::string(255, 'a'));
  EXPECT_EQ(Cell(256, 3), QString::number(THTable::Hash1(k)));
  EXPECT_EQ(Cell(256, 5), QString::number(THTable::Hash3(k)));
  // Back to a short key: no cut row is left behind.
  Type(FormCalc->Edit1, "ab");
  // In the short key's result row, the label cell spans the first three columns again, and no span
  // from the cut row survives at row 1.
  EXPECT_EQ(FormCalc->Steps->rowCount(), 3);
  EXPECT_EQ(FormCalc->Steps->columnSpan(2, 0), 3);
  EXPECT_EQ(FormCalc->Steps->columnSpan(1, 1), 1);
}

// k7b and k7c are keys whose Hash1 is 7, k7b chosen to differ from 'abc', which also homes at 7.
// Once 'abc' and k7b fill slots 7 and 8, k7c probes 7, 8, 9. After 'abc' is deleted the search
// still passes slot 7 while the insert reuses it, and after N6 slot 7 is free again.
TEST_F(TCalculator, ProbePathsFollowTheTableAsItChanges) {
  const QString k7b = KeyHomedAt(7, 0) == "abc" ? KeyHomedAt(7, 1) : KeyHomedAt(7, 0);
  const QString k7c = KeyHomedAt(7, 2);
  Open();
  Type(FormCalc->Edit1, k7c);
  EXPECT_EQ(FormCalc->SearchTrace(), (TProbeTrace{7}));
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (1 проба): 7 — не найден, ячейка 7 свободна");
  EXPECT_EQ(FormCalc->InsertLabel->text(), "Вставка (1 проба): 7 — в ячейку 7");

  // The table changes while the calculator is open.
  Add("abc", "x");
  Add(k7b, "y");
  EXPECT_EQ(FormCalc->SearchTrace(), (TProbeTrace{7, 8, 9}));
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (3 пробы): 7 → 8 → 9 — не найден, ячейка 9 свободна");
  EXPECT_EQ(FormCalc->InsertLabel->text(), "Вставка (3 пробы): 7 → 8 → 9 — в ячейку 9");
  Delete("abc");
  EXPECT_EQ(FormCalc->SearchTrace(), (TProbeTrace{7, 8, 9}));
  EXPECT_EQ(FormCalc->InsertLabel->text(), "Вставка (1 проба): 7 — в ячейку 7") << "a deleted slot is reused";
  Type(FormCalc->Edit1, k7b);
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (2 пробы): 7 → 8 — найден в ячейке 8");
  FormMain->N6->trigger();
  EXPECT_EQ(FormCalc->SearchLabel->text(), "Поиск (1 проба): 7 — не найден, ячейка 7 свободна");

  // Asking changes nothing in the table or the grid, and the paths are the
  // core's own.
  Add("abc", "x");
  Add(k7b, "y");
  const auto image = HTable->Image();
  const bool modified = Modified;
  Type(FormCalc->Edit1, k7c);
  EXPECT_EQ(HTable->Image(), image);
  EXPECT_EQ(Modified, modified);
  ExpectGridShowsTable();
  TProbeTrace search;
  HTable->IndexOf(ToStr255(k7c), &search);
  EXPECT_EQ(FormCalc->SearchTrace(), search);
}

// With all 71 slots full, search and insert each visit every slot once; the last probe is the slot
// just before home, e.g. home 5 ends at 4, and the tooltip's 70 arrows join all 71 slots.
TEST_F(TCalculator, AFullTableHasNoPlaceForAnInsert) {
  for (int i = 0; i < TableSize; ++i) Add(QString("k%1").arg(i), "v");
  Open();
  Type(FormCalc->Edit1, "one more");
  const int home = THTable::Hash1(ToStr255("one more"));
  // A search and an insert look at the same 71 slots, each once.
  EXPECT_EQ(FormCalc->InsertTrace().size(), 71u);
  EXPECT_EQ(FormCalc->InsertLabel->text(),
            "Вставка (71 проба): " + ProbePath(FormCalc->InsertTrace(), true) + " — свободной ячейки нет");
  EXPECT_EQ(FormCalc->InsertTrace().back(), (home + TableSize - 1) % TableSize);
  EXPECT_EQ(FormCalc->SearchTrace().size(), 71u);
  EXPECT_EQ(FormCalc->InsertTrace(), FormCalc->SearchTrace());
  EXPECT_TRUE(FormCalc->SearchLabel->text().startsWith("Поиск (71 проба): "));
  EXPECT_TRUE(FormCalc->SearchLabel->text().endsWith("не найден, свободных ячеек нет"));
  EXPECT_EQ(FormCalc->InsertLabel->toolTip().count("→"), 70);
}

}  // namespace calc_ui_test
