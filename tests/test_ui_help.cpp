// The help: F1 opens it at the page of the window in use, every link of
// every page leads to a page and an anchor that are there, and the marks'
// page shows the grid's own colours.
#include <QDirIterator>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <set>

#include "tests/ui_support.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormCalc.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormHelp.h"

namespace {

// Adds to the shared UI fixture one helper that presses F1 through whichever window holds
// activation, so the help's choice of page follows the active window.
class THelp : public TUiTest {
 protected:
  // F1 pressed in the window, as a person presses it there.
  static void PressF1In(QWidget* window) {
    // The window is shown before it is made active, and the ASSERT stops the case if activation
    // did not take hold, since F1 would then reach the wrong window.
    window->show();
    // The offscreen platform gives a tool window no activation of its own:
    // it is made the active window by hand, as a click on it would.
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
    // The key goes to the focused child when there is one, the route a real key press takes; a
    // window with no focused child gets it itself.
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F1);
  }
};

TEST_F(THelp, OpensAtThePageOfTheWindowInUse) {
  // Window only labels the trace; Open brings the window up and returns it; Page is the exact
  // string Page() must return, anchor included, as in grid.html#commands.
  struct TCase {
    const char* Window;
    std::function<QWidget*()> Open;
    const char* Page;
  };
  const std::vector<TCase> cases{
      {"main", [] { return FormMain; }, "grid.html"},
      {"chart",
       [] {
         // N8 switches the main window to the chart, so the same window must now answer with the
         // chart's page.
         FormMain->N8->trigger();
         return FormMain;
       },
       "chart.html"},
      {"add", [] { FormMain->N3->trigger(); return FormAdd; }, "grid.html#commands"},
      {"calculator", [] { FormMain->MCalc->trigger(); return FormCalc; }, "research.html#calc"},
      {"experiments", [] { FormMain->MExperiments->trigger(); return FormExperiments; }, "experiments.html"},
      {"exercises", [] { FormMain->MExercises->trigger(); return FormExercises; }, "exercises.html"},
      {"analysis", [] { FormMain->MAnalysis->trigger(); return FormAnalysis; }, "analysis.html"},
      {"other tables",
       [] {
         // The tables window and its command are reached by object name through findChild rather
         // than through a member.
         FormMain->findChild<QAction*>("MTables")->trigger();
         return FormMain->findChild<QWidget*>("FormTables");
       },
       "tables.html"},
  };
  // All cases share one help window and run in order, so each case must leave its window closed,
  // or the grid back in place, before the next.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Window);
    QWidget* window = c.Open();
    ASSERT_NE(window, nullptr);
    PressF1In(window);
    ASSERT_NE(FormHelp, nullptr);
    EXPECT_TRUE(FormHelp->isVisible());
    EXPECT_EQ(FormHelp->Page(), c.Page);
    EXPECT_FALSE(FormHelp->Browser->toPlainText().isEmpty());
    // Only the chart case leaves the main window in chart mode; N8 again returns it to the grid so
    // later cases start there.
    if (window == FormMain && FormMain->ChartShown()) FormMain->N8->trigger();
    if (window != FormMain) window->hide();
  }
  // F1 in the help itself leaves it where it is.
  PressF1In(FormHelp);
  // The last case opened tables.html, so that page must still be shown after F1 reaches the help
  // window.
  EXPECT_EQ(FormHelp->Page(), "tables.html");
  EXPECT_TRUE(prompts.Of(TPromptCall::About).empty()) << "F1 no longer opens About";
}

TEST_F(THelp, EveryLinkLeadsToAPageAndAnchorThatAreThere) {
  FormMain->MHelpPages->trigger();
  ASSERT_NE(FormHelp, nullptr);
  std::set<QString> pages;
  // Every *.html file under the :/help resource is a page, kept by file name alone because links
  // name pages the same way.
  for (QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("*.html")}); it.hasNext();)
    pages.insert(QFileInfo(it.next()).fileName());
  ASSERT_GE(pages.size(), 7u);
  // Links are taken from each page's raw source, not the rendered document; the group captures the
  // quoted value, so href="marks.html#x" yields marks.html#x.
  const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
  // index.html counts as reached from the start because the contents button opens it without any
  // link.
  std::set<QString> reached{QStringLiteral("index.html")};
  for (const QString& page : pages) {
    SCOPED_TRACE(page.toStdString());
    FormHelp->ShowPage(page);
    ASSERT_EQ(FormHelp->Page(), page);
    const QString html = FormHelp->Browser->document()->toHtml();
    // Two opening braces in the rendered HTML mean a colour placeholder was left unreplaced.
    EXPECT_FALSE(html.contains(QStringLiteral("{{"))) << "a colour left unnamed";
    QFile source(QStringLiteral(":/help/") + page);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    for (auto m = href.globalMatch(text); m.hasNext();) {
      const QString link = m.next().captured(1);
      SCOPED_TRACE(link.toStdString());
      // Splitting at '#' turns grid.html#commands into target grid.html and anchor commands; a
      // link without '#' gives an empty anchor and skips the anchor check.
      const QString target = link.section(QLatin1Char('#'), 0, 0);
      const QString anchor = link.section(QLatin1Char('#'), 1);
      ASSERT_TRUE(pages.count(target)) << "no such page";
      reached.insert(target);
      if (!anchor.isEmpty()) {
        QFile other(QStringLiteral(":/help/") + target);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        // The anchor is looked for as name="…" in the target page's source text.
        EXPECT_TRUE(QString::fromUtf8(other.readAll()).contains(QStringLiteral("name=\"%1\"").arg(anchor)))
            << "no such anchor";
      }
    }
  }
  // A page counts as reached when any page, itself included, links to it.
  EXPECT_EQ(reached, pages) << "every page is linked from another";
  // The contents button and the way back.
  FormHelp->ShowPage(QStringLiteral("marks.html"));
  QTest::mouseClick(FormHelp->ContentsButton, Qt::LeftButton);
  EXPECT_EQ(FormHelp->Page(), "index.html");
  // Back is enabled because the history now holds marks.html before index.html.
  ASSERT_TRUE(FormHelp->BackButton->isEnabled());
  QTest::mouseClick(FormHelp->BackButton, Qt::LeftButton);
  EXPECT_EQ(FormHelp->Page(), "marks.html");
}

TEST_F(THelp, TheMarksPageShowsTheGridsOwnColours) {
  FormMain->MHelpPages->trigger();
  FormHelp->ShowPage(QStringLiteral("marks.html"));
  const QString html = FormHelp->Browser->document()->toHtml();
  // Each probe role's background must appear by its colour name; matching ignores case because the
  // rendered HTML may spell hex digits in another case.
  for (const TProbeRole role : {TProbeRole::Home, TProbeRole::Passed, TProbeRole::End, TProbeRole::Current})
    EXPECT_TRUE(html.contains(TStringGrid::ProbeBackground(role).name(), Qt::CaseInsensitive))
        << TStringGrid::ProbeBackground(role).name().toStdString();
  // The deleted tint is taken from the main window's own grid instance, while the probe and
  // preview colours come from static members of TStringGrid.
  EXPECT_TRUE(html.contains(FormMain->SGMain->DeletedTint().name(), Qt::CaseInsensitive));
  EXPECT_TRUE(html.contains(TStringGrid::PreviewBackground().name(), Qt::CaseInsensitive));
}

}  // namespace
