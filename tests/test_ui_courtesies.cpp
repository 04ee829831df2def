// Small things a person meets on the way: the calculator's byte rows named,
// the analysis saying its plot is of the set it was drawn from.
#include <QLabel>
#include <QSignalSpy>

#include "tests/ui_support.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormCalc.h"

namespace ui_courtesies_test {

using TCalculatorRows = TUiTest;

TEST_F(TCalculatorRows, TheBytesAreNamedAndGivenInDecimalToo) {
  FormMain->MCalc->trigger();
  ASSERT_NE(FormCalc, nullptr);
  struct TCase {
    QString Key, Hex, Codes;
  };
  const TCase cases[] = {
      {"abc", "61 62 63", "97 98 99"},
      {"кл я", "EA EB 20 FF", "234 235 32 255"},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    FormCalc->Edit1->setText(c.Key);
    EXPECT_EQ(FormCalc->BytesEdit->text(), c.Hex) << c.Key.toStdString();
    EXPECT_EQ(FormCalc->CodesEdit->text(), c.Codes) << c.Key.toStdString();
  }
  // A key past the limit is cut in both rows at the same byte.
  FormCalc->Edit1->setText(QString(255, 'a') + "XY");
  EXPECT_TRUE(FormCalc->BytesEdit->text().endsWith("61 ✂ 58 59"));
  EXPECT_TRUE(FormCalc->CodesEdit->text().endsWith("97 ✂ 88 89"));
  // Each row has its name beside it.
  QStringList names;
  for (QLabel* l : FormCalc->findChildren<QLabel*>())
    if (l->buddy() == FormCalc->BytesEdit || l->buddy() == FormCalc->CodesEdit) names << l->text();
  names.sort();
  EXPECT_EQ(names, (QStringList{"байты (hex):", "коды:"}));
}

using TAnalysisOldSet = TUiTest;

TEST_F(TAnalysisOldSet, APlotOfAnotherSetSaysSoUntilTheNextDraw) {
  FormMain->MAnalysis->trigger();
  TFormAnalysis* w = FormAnalysis;
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // Opened with the random set drawn.
  ASSERT_TRUE(w->Shown());
  EXPECT_TRUE(w->OldSetLabel->isHidden());
  w->SelectSet(TKeySet::Sequential);
  EXPECT_FALSE(w->OldSetLabel->isHidden());
  // Back to the set drawn: nothing to say.
  w->SelectSet(TKeySet::Random);
  EXPECT_TRUE(w->OldSetLabel->isHidden());
  w->SelectSet(TKeySet::Sequential);
  QSignalSpy drawn(w, &TFormAnalysis::Drawn);
  Press(w->DrawButton);
  if (drawn.isEmpty()) {
    ASSERT_TRUE(drawn.wait(60000));
  }
  EXPECT_EQ(w->Shown()->Request.Source.Set, TKeySet::Sequential);
  EXPECT_TRUE(w->OldSetLabel->isHidden());
}

}  // namespace ui_courtesies_test
