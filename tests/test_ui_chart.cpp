// The quality chart for a report: copied as it is shown, and saved as PNG or
// SVG through the one export path, with its questions and failures.
#include <sys/stat.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QSvgRenderer>

#include "tests/ui_support.h"
#include "ui/ImageView.h"

namespace chart_ui_test {

// ---------------------------------------------------------------------------
// The chart for a report

class TChartExport : public TUiTest {
 protected:
  // N8 switches to the chart, after which its caption offers the way back; the snapshot is taken
  // at pixel ratio 1 and at the central widget's size, so later comparisons are pixel for pixel.
  void SetUp() override {
    TUiTest::SetUp();
    FormMain->N8->trigger();
    ASSERT_EQ(ShownText(FormMain->N8->text()), "К таблице");
    picture = FormMain->Image1->Picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.devicePixelRatio(), 1.0);
    ASSERT_EQ(picture.size(), FormMain->centralWidget()->size());
  }
  // The shortcut reaches the window only while it is active.
  static void PressCopy() {
    ActivateMain();
    QTest::keyClick(FormMain, Qt::Key_C, Qt::ControlModifier);
  }
  // Queues a name and filter for the scripted file dialog, then triggers the save, which consumes
  // them.
  void SaveAs(const QString& name, const QString& filter) {
    prompts.FileNames.push_back(Path(name));
    prompts.Filters.push_back(filter);
    FormMain->MChartSave->trigger();
  }

  QImage picture;  // the chart as shown
  const QString png = "Рисунок PNG (*.png)";
  const QString svg = "Рисунок SVG (*.svg)";
};

TEST_F(TChartExport, CtrlCCopiesTheChartAsShown) {
  // Text is put on the clipboard first, so a non-null image there can only come from the copy.
  QGuiApplication::clipboard()->setText("before");
  PressCopy();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), picture.size());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), picture);
  // And says so.
  EXPECT_EQ(ProbeText(), "Рисунок скопирован в буфер обмена");
  EXPECT_EQ(FormMain->ProbeLabel->toolTip(),
            QString("Рисунок %1×%2 точек скопирован в буфер обмена: его можно вставить в отчёт")
                .arg(picture.width())
                .arg(picture.height()));

  // Back at the grid, Ctrl+C is no command of the window.
  FormMain->N8->trigger();
  // On the grid the shortcut must leave the clipboard text untouched, and both chart actions are
  // disabled.
  QGuiApplication::clipboard()->setText("before");
  PressCopy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_FALSE(FormMain->MChartCopy->isEnabled());
  EXPECT_FALSE(FormMain->MChartSave->isEnabled());
}

// After the resize, the copy must equal the current picture and a fresh render from the same
// counts at the new size.
TEST_F(TChartExport, ACopyAfterTheWindowGrewIsTheChartAsShownThen) {
  FormMain->resize(700, 500);
  ASSERT_TRUE(QTest::qWaitFor([] {
    return FormMain->centralWidget()->width() > 600 &&
           FormMain->Image1->Picture().size() == FormMain->centralWidget()->size();
  }));
  PressCopy();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied.size(), FormMain->centralWidget()->size());
  EXPECT_EQ(copied, FormMain->Image1->Picture().convertToFormat(QImage::Format_RGB32));
  // The same counts as before the window grew.
  EXPECT_EQ(copied, RenderChartImage(copied.width(), copied.height(), *FormMain->ChartCounts())
                        .convertToFormat(QImage::Format_RGB32));
}

// A synthetic right-click opens the chart menu; it is hidden at the end so it does not linger into
// later tests.
TEST_F(TChartExport, TheChartsContextMenuOffersCopyAndSave) {
  TImageView* image = FormMain->Image1;
  const QPoint at(20, 30);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
  QApplication::sendEvent(image, &event);
  ASSERT_TRUE(QTest::qWaitFor([] { return FormMain->ChartMenu->isVisible(); }));
  QStringList items;
  for (QAction* a : FormMain->ChartMenu->actions()) items << ShownText(a->text());
  EXPECT_EQ(items, (QStringList{"Копировать рисунок", "Сохранить рисунок..."}));
  EXPECT_EQ(FormMain->MChartCopy->shortcut(), QKeySequence(QKeySequence::Copy));
  FormMain->ChartMenu->hide();
}

// A .png or .svg extension wins over the filter whatever its case; a name with no extension takes
// the filter's; any other extension gets the filter's appended, e.g. c.txt with PNG becomes
// c.txt.png.
TEST_F(TChartExport, SavesPngOrSvgByExtensionOrFilter) {
  struct TCase {
    QString Chosen, Filter, Written;
    bool Svg;
  };
  const std::vector<TCase> cases{
      {"chart", png, "chart.png", false},   {"chart", svg, "chart.svg", true},
      {"a.svg", png, "a.svg", true},        {"b.PNG", svg, "b.PNG", false},
      {"рисунок", svg, "рисунок.svg", true}, {"c.txt", png, "c.txt.png", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Chosen.toStdString());
    SaveAs(c.Chosen, c.Filter);
    const QString path = Path(c.Written);
    ASSERT_TRUE(QFile::exists(path));
    if (c.Svg) {
      QSvgRenderer renderer(path);
      ASSERT_TRUE(renderer.isValid());
      // An SVG counts only if it parses, has the picture's size and starts with an XML header; a
      // PNG must match the picture pixel for pixel.
      EXPECT_EQ(renderer.defaultSize(), picture.size());
      EXPECT_TRUE(ReadFile(path).startsWith("<?xml"));
    } else {
      QImage saved(path, "PNG");
      ASSERT_FALSE(saved.isNull());
      EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture);
    }
  }
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
  const auto shown = prompts.Of(TPromptCall::FileDialog);
  ASSERT_EQ(shown.size(), cases.size());
  EXPECT_EQ(shown[0].Dialog.Kind, TFileDialog::Save);
  EXPECT_EQ(shown[0].Dialog.Title, "Сохранение рисунка");
  EXPECT_EQ(shown[0].Dialog.Filter, png + ";;" + svg);
  EXPECT_EQ(shown[0].Owner, FormMain);
  // It starts on the name and the filter chosen last.
  EXPECT_EQ(shown[1].Dialog.FileName, Path("chart"));
  EXPECT_EQ(shown[1].Dialog.SelectedFilter, png);
}

TEST_F(TChartExport, AsksBeforeReplacingAndReportsFailures) {
  QFile old(Path("old.png"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  // Declining the replace leaves the old bytes; accepting overwrites with a picture of the chart's
  // size. The question names the full path with .png already added.
  prompts.ReplaceAnswers.push_back(false);
  SaveAs("old", png);
  EXPECT_EQ(ReadFile(Path("old.png")), "old");
  prompts.ReplaceAnswers.push_back(true);
  SaveAs("old.png", png);
  EXPECT_EQ(QImage(Path("old.png")).size(), picture.size());
  const auto asked = prompts.Of(TPromptCall::Replace);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Text, Path("old.png"));

  // The failure names only the base name, ends with a period, belongs to the main window and
  // leaves no file behind.
  SaveAs("no such folder/chart.svg", svg);
  const auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].Text.startsWith("Не удалось сохранить рисунок «chart.svg»: ")) << errors[0].Text.toStdString();
  EXPECT_TRUE(errors[0].Text.endsWith("."));
  EXPECT_EQ(errors[0].Owner, FormMain);
  EXPECT_FALSE(QFile::exists(Path("no such folder/chart.svg")));

  // Cancelled: nothing is written or said.
  prompts.FileNames.push_back(std::nullopt);
  FormMain->MChartSave->trigger();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.png"});
  EXPECT_EQ(prompts.Of(TPromptCall::Error).size(), 1u);
}

// The FIFO and the read-only file must each produce one error while staying as they were, and
// nothing else may appear in the folder.
TEST_F(TChartExport, IsRefusedAtOnceWhereNoFileMayBeWritten) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.png")).constData(), 0666), 0);
  QFile locked(Path("locked.svg"));
  ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
  locked.write("keep");
  locked.close();
  // Read-only for everyone, root included.
  ASSERT_TRUE(locked.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  for (const QString& name : {QString("pipe.png"), QString("locked.svg")}) {
    // Only a file is asked about: a pipe is refused before the question.
    if (QFileInfo(Path(name)).isFile()) prompts.ReplaceAnswers.push_back(true);
    SaveAs(name, png);  // a FIFO would block a plain write until read
  }
  const auto errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Text, "Не удалось сохранить рисунок «pipe.png»: File access denied.");
  EXPECT_EQ(errors[1].Text, "Не удалось сохранить рисунок «locked.svg»: File access denied.");
  EXPECT_EQ(ReadFile(Path("locked.svg")), "keep");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("pipe.png")).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
            (QStringList{"locked.svg", "pipe.png"}));
}

}  // namespace chart_ui_test
