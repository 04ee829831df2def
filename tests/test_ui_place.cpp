// Every window opens wholly on the screen, beside the main window where
// there is room; a window comes back where it was left, and onto the screen
// when the screen has shrunk since.
#include <QScreen>
#include <QSettings>
#include <functional>

#include "tests/ui_support.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormCalc.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormFill.h"
#include "ui/WindowPlace.h"

namespace ui_place_test {

// Each window as a person opens it.
struct TOpening {
  const char* Name;
  std::function<QWidget*()> Open;
};

std::vector<TOpening> Openings() {
  return {
      {"FormMain", [] { return FormMain; }},
      {"FormAdd", [] { FormMain->N3->trigger(); return FormAdd; }},
      {"FormEdit", [] { FormEdit->Present(); return FormEdit; }},
      {"FormFind", [] { FormMain->N5->trigger(); return FormFind; }},
      {"FormDel", [] { FormMain->N7->trigger(); return FormDel; }},
      {"FormCalc", [] { FormMain->MCalc->trigger(); return FormCalc; }},
      {"FormFill", [] { FormMain->MFill->trigger(); return FormFill; }},
      {"FormExperiments", [] { FormMain->MExperiments->trigger(); return FormExperiments; }},
      {"FormExercises", [] { FormMain->MExercises->trigger(); return FormExercises; }},
      {"FormAnalysis", [] { FormMain->MAnalysis->trigger(); return FormAnalysis; }},
  };
}

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QRect Frame(QWidget* w) { return w->frameGeometry(); }

// The outer size of the window's least size.
QSize LeastOuter(QWidget* w) {
  return w->minimumSize().expandedTo(w->minimumSizeHint()) + (Frame(w).size() - w->size());
}

void ExpectOnScreen(QWidget* w) {
  EXPECT_TRUE(Available().contains(Frame(w))) << "frame " << Frame(w).x() << "," << Frame(w).y() << " "
                                              << Frame(w).width() << "×" << Frame(w).height();
}

// The screen comes from the platform's settings, given to the runs of this
// file: ui.cmake runs it at 1024×768 and 1280×800.
class TWindowPlaces : public TUiTest {
 protected:
  void SetUp() override {
    const QByteArray screen = qgetenv("HASHLAB_TEST_SCREEN");
    if (screen.isEmpty()) GTEST_SKIP() << "run by ui.cmake on a screen of a given size";
    TUiTest::SetUp();
    const QList<QByteArray> wh = screen.split('x');
    ASSERT_EQ(wh.size(), 2);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(wh[0].toInt(), wh[1].toInt()));
  }
};

TEST_F(TWindowPlaces, EveryWindowOpensWhollyOnTheScreen) {
  for (const TOpening& o : Openings()) {
    SCOPED_TRACE(o.Name);
    QWidget* w = o.Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ExpectOnScreen(w);
    // And it may be made smaller than the screen: the content scrolls or
    // reflows below its size.
    const QSize least = LeastOuter(w);
    EXPECT_LE(least.width(), Available().width());
    EXPECT_LE(least.height(), Available().height());
    if (w == FormFill) FormFill->reject();
  }
  // Whatever else opened meanwhile, a message box or another window.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) {
      SCOPED_TRACE(w->objectName().toStdString());
      ExpectOnScreen(w);
    }
}

TEST_F(TWindowPlaces, AWindowOpensBesideTheMainOneWhereThereIsRoomElseOverIt) {
  for (const char* name : {"FormCalc", "FormExercises", "FormExperiments", "FormAnalysis"}) {
    SCOPED_TRACE(name);
    QWidget* w = nullptr;
    for (const TOpening& o : Openings())
      if (qstrcmp(o.Name, name) == 0) w = o.Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QRect main = Frame(FormMain), frame = Frame(w);
    if (main.right() + 1 + frame.width() <= Available().right() + 1) {
      EXPECT_EQ(frame.left(), main.right() + 1);
    } else if (main.left() - frame.width() >= Available().left()) {
      EXPECT_EQ(frame.right() + 1, main.left());
    } else {
      // Centred on the main window as near as the screen allows.
      EXPECT_TRUE(frame.intersects(main));
    }
    ExpectOnScreen(w);
    w->hide();
  }
}

// ---------------------------------------------------------------------------
// Remembered places, on whatever screen the test has.

class TRememberedPlaces : public TUiTest {};

TEST_F(TRememberedPlaces, AWindowComesBackWhereItWasLeft) {
  FormMain->MCalc->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormCalc));
  const QRect area = Available();
  const QRect left(area.left() + 20, area.top() + 30, 300, 400);
  FormCalc->move(left.topLeft());
  FormCalc->resize(left.size() - (Frame(FormCalc).size() - FormCalc->size()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Frame(FormCalc) == left; }));
  FormCalc->hide();
  EXPECT_EQ(QSettings().value(PlaceKey(FormCalc)).toRect(), left);

  // The next run: the windows made anew.
  DestroyForms();
  CreateForms();
  FormMain->show();
  FormMain->MCalc->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormCalc));
  EXPECT_EQ(Frame(FormCalc), left);
}

TEST_F(TRememberedPlaces, APlaceOffTheScreenNowIsBroughtBackOntoIt) {
  const QRect area = Available();
  struct TCase {
    const char* Name;
    QRect Saved;
  };
  const std::vector<TCase> cases{
      {"right of the screen", QRect(area.right() + 500, area.top() + 10, 390, 470)},
      {"below it", QRect(area.left() + 10, area.bottom() + 300, 390, 470)},
      {"half off its top-left", QRect(area.left() - 200, area.top() - 100, 390, 470)},
      {"larger than it", QRect(area.left(), area.top(), area.width() + 400, area.height() + 300)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DestroyForms();
    QSettings().setValue(QStringLiteral("Windows/FormCalc"), c.Saved);
    QSettings().setValue(QStringLiteral("Windows/FormMain"), c.Saved.translated(-100, 0));
    CreateForms();
    FormMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormMain));
    FormMain->MCalc->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormCalc));
    for (QWidget* w : {static_cast<QWidget*>(FormMain), static_cast<QWidget*>(FormCalc)}) {
      SCOPED_TRACE(w->objectName().toStdString());
      ExpectOnScreen(w);
      // Moved no further than it takes.
      const QRect f = Frame(w);
      if (c.Saved.width() <= area.width()) {
        EXPECT_EQ(f.width(), c.Saved.width());
      }
    }
  }
}

TEST(WindowPlaceRules, FitMovesAndShrinksNoMoreThanItTakes) {
  const QRect area(0, 0, 1024, 740);
  struct TCase {
    QRect Frame;
    QSize Least;
    QRect Fitted;
  };
  const TCase cases[] = {
      {QRect(100, 100, 400, 300), {}, QRect(100, 100, 400, 300)},
      {QRect(900, 100, 400, 300), {}, QRect(624, 100, 400, 300)},
      {QRect(-50, -20, 400, 300), {}, QRect(0, 0, 400, 300)},
      {QRect(120, 80, 1000, 800), {}, QRect(24, 0, 1000, 740)},
      {QRect(0, 0, 2000, 1000), {}, QRect(0, 0, 1024, 740)},
      {QRect(10, 10, 200, 100), QSize(300, 150), QRect(10, 10, 300, 150)},
      {QRect(10, 10, 200, 100), QSize(3000, 150), QRect(0, 10, 1024, 150)},
  };
  for (const TCase& c : cases) EXPECT_EQ(FitInto(c.Frame, area, c.Least), c.Fitted) << c.Frame.x();
}

TEST(WindowPlaceRules, BesideOnTheRightThenTheLeftElseCentred) {
  const QRect area(0, 0, 1024, 740);
  const QRect main(231, 137, 411, 355);
  struct TCase {
    QSize Size;
    QRect Area;
    QRect Place;
  };
  const TCase cases[] = {
      {QSize(380, 470), area, QRect(642, 137, 380, 470)},
      {QSize(390, 470), QRect(0, 0, 1280, 800), QRect(642, 137, 390, 470)},
      // No room on the right: on the left of a main window moved over.
      {QSize(390, 470), area, QRect(238, 137, 390, 470)},
      {QSize(1000, 640), area, QRect(0, 0, 1000, 640)},
      {QSize(620, 700), QRect(0, 0, 1280, 800), QRect(642, 100, 620, 700)},
  };
  // The third case's main window lies further right.
  int k = 0;
  for (const TCase& c : cases) {
    const QRect anchor = k == 2 ? main.translated(397, 0) : main;
    EXPECT_EQ(BesidePlace(c.Size, anchor, c.Area), c.Place) << "case " << k;
    ++k;
  }
}

}  // namespace ui_place_test
