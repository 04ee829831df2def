// What the main window tells without a command: where a key being typed
// would go, what each mark's colour means, and the chart read off under the
// pointer.
#include <QLabel>
#include <QMouseEvent>

#include "quality/Chart.h"
#include "tests/ui_support.h"
#include "ui/ImageView.h"

namespace ui_preview_test {

using TTypingPreview = TUiTest;

struct TDialogCase {
  const char* Name;
  QAction* (*Action)();
  QLineEdit* (*Field)();
};

const TDialogCase kDialogs[] = {
    {"add", [] { return FormMain->N3; }, [] { return FormAdd->Edit1; }},
    {"find", [] { return FormMain->N5; }, [] { return FormFind->Edit1; }},
    {"delete", [] { return FormMain->N7; }, [] { return FormDel->Edit1; }},
};

TEST_F(TTypingPreview, EachDialogsKeySaysWhereItGoesAndMarksItsHome) {
  // Slots 7 and 8 hold two keys of home 7.
  const QString first = KeyHomedAt(7), second = KeyHomedAt(7, 1), third = KeyHomedAt(7, 2);
  Add(first, "a");
  Add(second, "b");
  ASSERT_EQ(Row(8)[0], second);
  const QString last = ProbeText();

  struct TCase {
    int Dialog;
    QString Key;
    QString Line;
  };
  const QString home = QStringLiteral("«%1»: домашняя ячейка 7; ");
  const std::vector<TCase> cases{
      {0, third, home.arg(third) + "добавление займёт ячейку 9"},
      {0, first, home.arg(first) + "добавление займёт ячейку 9"},
      {1, second, home.arg(second) + "найдётся в ячейке 8"},
      {1, third, home.arg(third) + "нет в таблице"},
      {2, first, home.arg(first) + "найдётся в ячейке 7"},
      {2, third, home.arg(third) + "нет в таблице"},
  };
  for (const TCase& c : cases) {
    const TDialogCase& d = kDialogs[c.Dialog];
    SCOPED_TRACE(std::string(d.Name) + " " + c.Key.toStdString());
    d.Action()->trigger();
    QLineEdit* field = d.Field();
    ASSERT_TRUE(field->window()->isVisible());
    Type(field, c.Key);
    EXPECT_EQ(ProbeText(), c.Line);
    EXPECT_EQ(FormMain->SGMain->PreviewRow(), 7);
    // The row's own mark stays under the preview's.
    EXPECT_EQ(FormMain->SGMain->item(7, 0)->background().color(), TStringGrid::PreviewBackground());
    // Nothing was done: the table and the file mark are as they were.
    EXPECT_EQ(Row(9), (QStringList{"", "", "free"}));
    // Closed, the dialog takes its preview with it and gives the line back.
    field->clear();
    field->window()->close();
    EXPECT_EQ(FormMain->SGMain->PreviewRow(), -1);
    EXPECT_EQ(ProbeText(), last);
  }
}

TEST_F(TTypingPreview, EndsWithTheCommandWhoseAnswerStays) {
  FormMain->N3->trigger();
  Type(FormAdd->Edit1, "abc");
  EXPECT_EQ(ProbeText(), "«abc»: домашняя ячейка 7; добавление займёт ячейку 7");
  Type(FormAdd->Edit2, "x");
  Press(FormAdd->Button1);
  EXPECT_EQ(Row(7), (QStringList{"abc", "x", "full"}));
  EXPECT_EQ(FormMain->SGMain->PreviewRow(), -1);
  // The add's own words, not the preview's, nor nothing.
  EXPECT_FALSE(ProbeText().isEmpty());
  EXPECT_FALSE(ProbeText().contains("займёт")) << ProbeText().toStdString();
  // Shown again with a key kept in it, the dialog previews at once.
  FormMain->N5->trigger();
  Type(FormFind->Edit1, "abc");
  FormFind->close();
  FormMain->N5->trigger();
  EXPECT_EQ(ProbeText(), "«abc»: домашняя ячейка 7; найдётся в ячейке 7");
  EXPECT_EQ(FormMain->SGMain->PreviewRow(), 7);
}

// ---------------------------------------------------------------------------
// The marks' legend

using TMarksLegend = TUiTest;

TEST_F(TMarksLegend, ShowsOnlyWhileMarksAreInTheGrid) {
  QLabel* legend = FormMain->MarksLegend;
  // The first look: no strip, the grid fills the area.
  EXPECT_TRUE(legend->isHidden());
  Add("abc", "x");
  ASSERT_TRUE(FormMain->SGMain->ProbeMarksShown());
  EXPECT_FALSE(legend->isHidden());
  for (const char* word : {"домашняя", "пройденная", "последняя"}) EXPECT_TRUE(legend->text().contains(word)) << word;
  EXPECT_FALSE(legend->text().contains("удалённая"));
  FormMain->MStateColours->trigger();
  EXPECT_TRUE(legend->text().contains("удалённая"));
  // The chart in the grid's place takes it away, the grid brings it back.
  FormMain->N8->trigger();
  EXPECT_TRUE(legend->isHidden());
  FormMain->N8->trigger();
  EXPECT_FALSE(legend->isHidden());
  // A redraw takes the marks, and the legend with them.
  prompts.SaveChangesAnswers.push_back(TAnswer::No);
  FormMain->MNew->trigger();
  EXPECT_FALSE(FormMain->SGMain->ProbeMarksShown());
  EXPECT_TRUE(legend->isHidden());
}

TEST_F(TMarksLegend, ADeletedRowIsStruckThroughNotOnlyTinted) {
  Add("abc", "x");
  Delete("abc");
  FormMain->MStateColours->trigger();
  FormMain->SGMain->ClearProbeMarks();
  QTableWidgetItem* it = FormMain->SGMain->item(7, 2);
  ASSERT_EQ(it->text(), "deleted");
  EXPECT_TRUE(it->font().strikeOut());
  EXPECT_EQ(it->background().color(), FormMain->SGMain->DeletedTint());
  EXPECT_TRUE(FormMain->SGMain->item(8, 2)->data(Qt::FontRole).isNull());
  // Under a probe mark it reads as the mark, not struck.
  Find("abc");
  EXPECT_EQ(FormMain->SGMain->ProbeRole(7), TProbeRole::Home);
  EXPECT_FALSE(FormMain->SGMain->item(7, 2)->font().strikeOut());
}

// ---------------------------------------------------------------------------
// The chart read off

using TChartHover = TUiTest;

TEST_F(TChartHover, ThePointerNamesTheSlotAndEachCountThere) {
  FormMain->N8->trigger();
  TImageView* image = FormMain->Image1;
  const QImage before = image->Picture();
  const TChartData* data = FormMain->ChartCounts();
  ASSERT_NE(data, nullptr);
  const int step = image->width() / TableSize;
  ASSERT_GT(step, 0);
  for (const int slot : {0, 12, 70}) {
    SCOPED_TRACE(slot);
    QTest::mouseMove(image, QPoint(slot * step, image->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !image->toolTip().isEmpty(); }));
    EXPECT_EQ(image->toolTip(), QString("Ячейка %1: Hash1 — %2, Hash2 — %3, Hash3 — %4 (идеально 10)")
                                    .arg(slot)
                                    .arg(data->Counts[0][static_cast<std::size_t>(slot)])
                                    .arg(data->Counts[1][static_cast<std::size_t>(slot)])
                                    .arg(data->Counts[2][static_cast<std::size_t>(slot)]));
    image->setToolTip(QString());
  }
  // The picture is the one drawn, untouched by the pointer.
  EXPECT_EQ(image->Picture(), before);
  // Back at the grid, the chart's tip goes with it.
  FormMain->N8->trigger();
  EXPECT_TRUE(image->toolTip().isEmpty());
}

}  // namespace ui_preview_test
