// The analysis window: drawn from the menu, its counts and scores the core's
// for the same keys, the reference lines, the switches, the text under the
// mouse, a missing dictionary, the exports, and the table left alone.
#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>
#include <fstream>

#include "quality/Chart.h"
#include "quality/CountsCsv.h"
#include "quality/Yardstick.h"
#include "render/AnalysisPlot.h"
#include "tests/Contrast.h"
#include "tests/ui_support.h"
#include "text/RussianWords.h"
#include "ui/PlotView.h"
#include "ui/TFormAnalysis.h"

namespace analysis_tests {
namespace {

const QString kFixtures = QStringLiteral(HASHLAB_TEST_FIXTURES);
const QString kDictionary = kFixtures + QStringLiteral("/hunspell/ru_test.dic");

const std::array<THashFunc, 3> kThree{&THTable::Hash1, &THTable::Hash2, &THTable::Hash3};

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// What the core gives for the same keys, called as the command-line tool
// calls it: a generator of the seed, the three functions, the real converters.
TEvaluation CoreEvaluation(const TKeySource& source, std::uint32_t seed,
                           std::span<const THashFunc> funcs = kThree) {
  TRandom rng(seed);
  return Evaluate(source, funcs, rng, &LinesToCp1251);
}

// The text `hashlab-cli quality --csv` prints for those keys: what they are
// (the seed where it decides them), then the counts.
std::string CoreCsv(const TKeySource& source, std::uint32_t seed) {
  const TEvaluation ev = CoreEvaluation(source, seed);
  const std::array<std::string, 3> names{"Hash1", "Hash2", "Hash3"};
  const auto given = UsesSeed(source) ? std::optional<std::uint32_t>(seed) : std::nullopt;
  return QualityCsv(KeySourceSettings(source, ev.Keys, given), names, ev.Counts,
                    ReferenceLines(ev.Keys));
}

// The chance that Binomial(n, p) is at most k, summed in logarithms.
double BinomialCdf(std::int64_t n, double p, std::int64_t k) {
  double sum = 0;
  for (std::int64_t i = 0; i <= k; ++i)
    sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) +
                    i * std::log(p) + (n - i) * std::log1p(-p));
  return sum;
}
// The smallest count whose cumulative chance reaches q.
std::int64_t Quantile(std::int64_t n, double p, double q) {
  std::int64_t k = 0;
  while (BinomialCdf(n, p, k) < q) ++k;
  return k;
}

class TAnalysisWindow : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    if (HasFatalFailure()) return;
    FormMain->MAnalysis->trigger();
    w = FormAnalysis;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }

  // Waits for the draw the click starts, however it runs.
  void Draw() {
    QSignalSpy drawn(w, &TFormAnalysis::Drawn);
    Press(w->DrawButton);
    if (drawn.isEmpty()) {
      ASSERT_TRUE(drawn.wait(60000));
    }
    ASSERT_FALSE(w->Busy());
  }

  void Choose(TKeySet set, int count, std::uint32_t seed) {
    w->SelectSet(set);
    w->CountBox->setValue(count);
    w->SeedEdit->setText(QString::number(seed));
  }

  // The mouse over a point of the plot. Sent to the view itself: the
  // offscreen platform hands a moved cursor to whichever window it finds
  // first there, the main window included.
  void Hover(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->PlotView->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->PlotView, &move);
  }

  QString Cell(int row, int column) const { return w->ScoreTable->item(row, column)->text(); }

  // The window shows the core's counts and, in its table, the core's scores.
  void ExpectCoreCounts(const TKeySource& source, std::uint32_t seed) {
    ASSERT_TRUE(w->Shown());
    const TAnalysis& shown = *w->Shown();
    const TEvaluation ev = CoreEvaluation(source, seed);
    const TReferenceLines ref = ReferenceLines(ev.Keys);
    EXPECT_EQ(shown.Keys, ev.Keys);
    for (std::size_t f = 0; f < 3; ++f) {
      EXPECT_EQ(shown.Counts[f], ev.Counts[f]) << f;
      const TScore s = ScoreCounts(ev.Counts[f], ref);
      const int row = static_cast<int>(f);
      EXPECT_EQ(Cell(row, 1), QString::fromStdString(RussianNumber(s.Deviation, 1))) << f;
      EXPECT_EQ(Cell(row, 2), QString::fromStdString(RussianFixed(ref.ExpectedRandomDeviation, 1)));
      EXPECT_EQ(Cell(row, 3), QString::fromStdString(RussianFixed(ref.ExpectedEightBitDeviation, 1)));
      EXPECT_EQ(Cell(row, 4), QString::fromStdString(RussianFixed(s.Chi2, 1))) << f;
      // A p-value is shown only where every slot expects at least 5 keys.
      EXPECT_EQ(Cell(row, 5), ev.Keys >= 355 ? PValueText(s.PValue) : "—") << f;
      EXPECT_EQ(Cell(row, 6), QString::fromStdString(RussianFixed(s.Chi2EightBit, 1))) << f;
      EXPECT_EQ(Cell(row, 7), ev.Keys >= 427 ? PValueText(s.PValueEightBit) : "—") << f;
    }
    // The yardstick counts the same keys, after the three where each draws its own.
    const std::array<THashFunc, 4> four{kThree[0], kThree[1], kThree[2], YardstickFunc};
    EXPECT_EQ(shown.Counts[3], CoreEvaluation(source, seed, four).Counts[3]);
    // The plot draws the counts shown.
    for (int f = 0; f < AnalysisFunctionCount; ++f) {
      const TPlotSeries& s = w->PlotView->Plot().Series[static_cast<std::size_t>(FunctionSeries(f))];
      EXPECT_EQ(s.Y, std::vector<double>(shown.Counts[static_cast<std::size_t>(f)].begin(),
                                         shown.Counts[static_cast<std::size_t>(f)].end()));
    }
  }

  QString WriteKeysFile(const QString& name, const QByteArray& bytes) {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return Path(name);
  }

  TFormAnalysis* w = nullptr;
};

TEST_F(TAnalysisWindow, OpensFromTheResearchMenuAndStaysTheSameWindow) {
  QAction* item = FormMain->MAnalysis;
  EXPECT_TRUE(FormMain->MResearch->actions().contains(item));
  EXPECT_EQ(item->text(), "&Анализ хеш-функций…");
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->windowTitle(), "Анализ хеш-функций");
  // Opened with the program's own 710 random keys drawn, the seed shown.
  ASSERT_TRUE(w->Shown());
  EXPECT_EQ(w->Shown()->Keys, 710);
  EXPECT_EQ(w->SeedEdit->text(), QString::number(w->Shown()->Request.Seed));
  EXPECT_EQ(w->CurrentSet(), TKeySet::Random);

  w->close();
  EXPECT_FALSE(w->isVisible());
  const TAnalysis before = *w->Shown();
  ActivateMain();
  QTest::keyClick(FormMain->SGMain, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(FormAnalysis, w) << "made once, kept afterwards";
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Shown()->Counts, before.Counts) << "reopening draws nothing new";
}

TEST_F(TAnalysisWindow, ListsEveryKeySetByItsTitle) {
  ASSERT_EQ(w->SetBox->count(), static_cast<int>(KeySets().size()));
  for (std::size_t i = 0; i < KeySets().size(); ++i)
    EXPECT_EQ(w->SetBox->itemText(static_cast<int>(i)), QString::fromUtf8(KeySets()[i].Title));
}

TEST_F(TAnalysisWindow, ASeededDrawShowsTheCoresCountsAndScores) {
  struct TCase {
    TKeySet Set;
    int Count;
    std::uint32_t Seed;
  };
  const std::vector<TCase> cases{
      {TKeySet::Random, 710, 5},           {TKeySet::Random, 2000, 77},
      {TKeySet::RandomCyrillic, 300, 9},   {TKeySet::Sequential, 1000, 0},
      {TKeySet::SequentialCyrillic, 500, 0}, {TKeySet::RussianWords, 0, 0},
      {TKeySet::RussianWords, 4, 3},
  };
  w->SetDictionaryPath(TKeySet::RussianWords, kDictionary);
  for (const TCase& c : cases) {
    SCOPED_TRACE(InfoOf(c.Set).Name + std::string(" ") + std::to_string(c.Count));
    Choose(c.Set, c.Count, c.Seed);
    Draw();
    const std::string path = DictionaryOf(c.Set) ? Native(kDictionary) : std::string();
    ExpectCoreCounts({c.Set, path, c.Count}, c.Seed);
    if (HasFatalFailure()) return;
  }
  // The same seed again, the same keys.
  const TAnalysis last = *w->Shown();
  Choose(TKeySet::Random, 710, 5);
  Draw();
  const TAnalysis first = *w->Shown();
  Draw();
  EXPECT_EQ(w->Shown()->Counts, first.Counts);
  EXPECT_NE(w->Shown()->Counts, last.Counts);
}

TEST_F(TAnalysisWindow, TheSeedComesFromTheClockIsShownAndIsChecked) {
  // New keys: a new seed, shown, that repeats the draw when drawn again.
  const TAnalysis before = *w->Shown();
  Press(w->NewKeysButton);
  const std::uint32_t seed = w->Shown()->Request.Seed;
  EXPECT_NE(seed, before.Request.Seed);
  EXPECT_NE(w->Shown()->Counts, before.Counts);
  EXPECT_EQ(w->SeedEdit->text(), QString::number(seed));
  EXPECT_EQ(w->Shown()->Counts[0],
            CoreEvaluation({TKeySet::Random, {}, 710}, seed).Counts[0]);

  for (const char* bad : {"4294967296", "99999999999"}) {
    w->SeedEdit->setText(QString::fromLatin1(bad));
    const TAnalysis shown = *w->Shown();
    Draw();
    EXPECT_EQ(w->MessageLabel->text(), "Зерно — целое число от 0 до 4294967295") << bad;
    EXPECT_EQ(w->Shown()->Counts, shown.Counts) << "nothing drawn";
  }
  w->SeedEdit->setText(QStringLiteral("4294967295"));
  Draw();
  EXPECT_EQ(w->Shown()->Request.Seed, 4294967295u);

  // Numbered keys have no seed to give; all of a dictionary neither.
  w->SelectSet(TKeySet::Sequential);
  EXPECT_FALSE(w->SeedEdit->isEnabled());
  EXPECT_FALSE(w->NewKeysButton->isEnabled());
  w->SelectSet(TKeySet::RussianWords);
  w->CountBox->setValue(0);
  EXPECT_FALSE(w->SeedEdit->isEnabled());
  w->CountBox->setValue(100);
  EXPECT_TRUE(w->SeedEdit->isEnabled());
}

TEST_F(TAnalysisWindow, NIsAllOnlyWhereThereIsAWhole) {
  EXPECT_EQ(w->CountBox->value(), 710);
  EXPECT_EQ(w->CountBox->minimum(), 1);
  w->SetDictionaryPath(TKeySet::RussianWords, kDictionary);
  w->SelectSet(TKeySet::RussianWords);
  EXPECT_EQ(w->CountBox->minimum(), 0);
  auto* field = w->CountBox->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  field->setFocus();
  TypeKeys(field, QStringLiteral("все"));
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(w->CountBox->value(), 0);
  EXPECT_EQ(w->CountBox->text(), "все");
  // Back on a generated set there is no "every": it starts again at 710.
  w->SelectSet(TKeySet::Sequential);
  EXPECT_EQ(w->CountBox->value(), 710);
  EXPECT_EQ(w->CountBox->minimum(), 1);
  EXPECT_EQ(w->CountBox->text(), "710");
  EXPECT_EQ(w->CountBox->maximum(), 1000000);
}

TEST_F(TAnalysisWindow, TheReferenceSeriesHoldTheLevelTheStaircaseAndTheBand) {
  Choose(TKeySet::Random, 710, 1);
  Draw();
  const TPlot& plot = w->PlotView->Plot();
  ASSERT_EQ(plot.Series.size(), static_cast<std::size_t>(AnalysisSeriesCount));
  EXPECT_EQ(plot.X.Min, 0);
  EXPECT_EQ(plot.X.Max, 70);
  EXPECT_FALSE(plot.X.Name.isEmpty());
  EXPECT_FALSE(plot.Y.Name.isEmpty());

  const TPlotSeries& level = plot.Series[asLevel];
  EXPECT_EQ(level.Kind, TSeriesKind::Level);
  EXPECT_DOUBLE_EQ(level.Level, 10);
  const TPlotSeries& stairs = plot.Series[asStaircase];
  const TPlotSeries& band = plot.Series[asBand];
  EXPECT_EQ(stairs.Kind, TSeriesKind::Steps);
  EXPECT_EQ(band.Kind, TSeriesKind::Band);
  ASSERT_EQ(stairs.Y.size(), 71u);
  ASSERT_EQ(band.Y.size(), 71u);
  ASSERT_EQ(band.High.size(), 71u);
  for (std::size_t s = 0; s < 71; ++s) {
    const double share = (s <= 42 ? 4.0 : 3.0) / 256;
    EXPECT_DOUBLE_EQ(stairs.X[s], static_cast<double>(s));
    EXPECT_NEAR(stairs.Y[s], 710 * share, 1e-9) << s;
    EXPECT_EQ(band.Y[s], Quantile(710, share, 0.025)) << s;
    EXPECT_EQ(band.High[s], Quantile(710, share, 0.975)) << s;
  }
  EXPECT_EQ(band.Y[0], 5);  // 4/256 of 710 keys: 11.1 on average, 5 to 18 in 95 of 100
  EXPECT_EQ(band.High[0], 18);
  // The three functions show, the yardstick waits to be switched on, named as such.
  for (int f = 0; f < 3; ++f) EXPECT_TRUE(w->PlotView->SeriesVisible(FunctionSeries(f))) << f;
  EXPECT_FALSE(w->PlotView->SeriesVisible(FunctionSeries(YardstickIndex)));
  EXPECT_EQ(plot.Series[FunctionSeries(YardstickIndex)].Name, QString::fromUtf8(YardstickTitle));
  EXPECT_FALSE(w->FunctionBoxes[YardstickIndex]->isChecked());
  EXPECT_TRUE(w->FunctionBoxes[YardstickIndex]->text().contains("эталон хорошей хеш-функции"));
}

TEST_F(TAnalysisWindow, TheSwitchesHideAndShowTheirSeriesAcrossDraws) {
  const TPlotLayout& before = w->PlotView->Layout();
  EXPECT_EQ(before.LegendSeries().size(), 6u);
  const std::vector<std::pair<QCheckBox*, int>> switches{
      {w->FunctionBoxes[0], FunctionSeries(0)}, {w->FunctionBoxes[1], FunctionSeries(1)},
      {w->FunctionBoxes[2], FunctionSeries(2)}, {w->ReferenceBoxes[0], asLevel},
      {w->ReferenceBoxes[1], asStaircase},      {w->ReferenceBoxes[2], asBand}};
  for (const auto& [box, series] : switches) {
    box->click();
    EXPECT_FALSE(w->PlotView->SeriesVisible(series)) << series;
    const std::vector<int>& legend = w->PlotView->Layout().LegendSeries();
    EXPECT_EQ(std::count(legend.begin(), legend.end(), series), 0) << series;
    box->click();
    EXPECT_TRUE(w->PlotView->SeriesVisible(series)) << series;
  }
  w->FunctionBoxes[YardstickIndex]->click();
  EXPECT_TRUE(w->PlotView->SeriesVisible(FunctionSeries(YardstickIndex)));
  w->FunctionBoxes[1]->click();
  // A new draw keeps the switches as they are.
  Press(w->NewKeysButton);
  EXPECT_TRUE(w->PlotView->SeriesVisible(FunctionSeries(YardstickIndex)));
  EXPECT_FALSE(w->PlotView->SeriesVisible(FunctionSeries(1)));
  EXPECT_TRUE(w->PlotView->SeriesVisible(FunctionSeries(0)));
}

TEST_F(TAnalysisWindow, TheTextUnderTheMouseNamesSlotCountAndBothExpectations) {
  Choose(TKeySet::Random, 710, 3);
  Draw();
  // Hash1 alone, so that nothing else lies under the mouse.
  for (QCheckBox* box : {w->FunctionBoxes[1], w->FunctionBoxes[2], w->ReferenceBoxes[0],
                         w->ReferenceBoxes[1], w->ReferenceBoxes[2]})
    box->click();
  const TBucketCounts& counts = w->Shown()->Counts[0];
  const TCountBand band = CountBand(EightBitShares(), 710);
  struct TCase {
    int Slot;
    const char* Expected8Bit;  // 710 x 4/256 and 710 x 3/256
  };
  for (TCase c : {TCase{20, "11,1"}, TCase{60, "8,32"}}) {
    // A slot whose point the legend leaves free.
    const TPlotLayout& layout = w->PlotView->Layout();
    const auto at = [&](int slot) {
      return layout.ToPixel(slot, counts[static_cast<std::size_t>(slot)]).toPoint();
    };
    while (layout.LegendRect().adjusted(-12, -12, 12, 12).contains(at(c.Slot))) ++c.Slot;
    const int n = counts[static_cast<std::size_t>(c.Slot)];
    Hover(at(c.Slot));
    const QString want =
        QStringLiteral("Ячейка %1, Hash1: %2. Ожидается 10 у равномерной функции и %3 у "
                       "идеальной 8-битной (95%: от %4 до %5)")
            .arg(c.Slot)
            .arg(QString::fromStdString(Counted(n, "ключ", "ключа", "ключей")))
            .arg(QString::fromLatin1(c.Expected8Bit))
            .arg(band.Low[static_cast<std::size_t>(c.Slot)])
            .arg(band.High[static_cast<std::size_t>(c.Slot)]);
    EXPECT_EQ(w->PlotView->HoverText(), want);
    EXPECT_EQ(w->HoverLabel->text(), want);
  }
  // Over the staircase, the slot and what is expected there.
  w->ReferenceBoxes[1]->click();
  w->FunctionBoxes[0]->click();
  int slot = 50;
  while (w->PlotView->Layout().LegendRect().adjusted(-12, -12, 12, 12).contains(
      w->PlotView->Layout().ToPixel(slot, 710 * 3.0 / 256)))
    ++slot;
  Hover(w->PlotView->Layout().ToPixel(slot, 710 * 3.0 / 256).toPoint());
  EXPECT_TRUE(w->HoverLabel->text().startsWith(
      QStringLiteral("Ячейка %1. Ожидается 10 у равномерной функции и 8,32").arg(slot)))
      << w->HoverLabel->text().toStdString();
}

TEST_F(TAnalysisWindow, AMissingDictionaryIsSaidInTheWindowAndTheSetStaysChoosable) {
  struct TCase {
    TKeySet Set;
    QString Dic;
    QString Missing;  // the path the message names
    const char* Package;
  };
  // A .dic whose .aff is gone is as missing as the .dic itself.
  const QString lone = WriteKeysFile(QStringLiteral("lone.dic"), "1\nслово\n");
  const std::vector<TCase> cases{
      {TKeySet::RussianWords, Path("ru.dic"), Path("ru.dic"), "hunspell-ru"},
      {TKeySet::RussianWords, lone, Path("lone.aff"), "hunspell-ru"},
      {TKeySet::EnglishWords, Path("words"), Path("words"), "wamerican"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Dic.toStdString());
    const TAnalysis shown = *w->Shown();
    w->SetDictionaryPath(c.Set, c.Dic);
    w->SelectSet(c.Set);
    std::string core;
    try {
      RequireDictionary(c.Set, Native(c.Dic));
    } catch (const EMissingDictionary& e) {
      core = e.what();
    }
    const QString message = w->MessageLabel->text();
    EXPECT_EQ(message, QString::fromStdString(core));
    EXPECT_TRUE(message.contains(c.Missing));
    EXPECT_TRUE(message.contains(QStringLiteral("sudo apt install ") + c.Package));
    // Drawing says it again and draws nothing; the set is still the one chosen.
    Draw();
    EXPECT_EQ(w->MessageLabel->text(), message);
    EXPECT_EQ(w->Shown()->Counts, shown.Counts);
    EXPECT_EQ(w->CurrentSet(), c.Set);
    EXPECT_TRUE(w->SetBox->isEnabled());
  }
  // Once the file is there, the words are drawn.
  w->SetDictionaryPath(TKeySet::RussianWords, kDictionary);
  w->SelectSet(TKeySet::RussianWords);
  EXPECT_EQ(w->MessageLabel->text(), QStringLiteral("Слова из ") + kDictionary);
  w->CountBox->setValue(0);
  Draw();
  EXPECT_EQ(w->Shown()->Keys, 7);
}

TEST_F(TAnalysisWindow, AWholeDictionaryIsCountedOffTheWindowsThread) {
  w->SetDictionaryPath(TKeySet::RussianWords, kDictionary);
  Choose(TKeySet::RussianWords, 0, 0);
  QSignalSpy drawn(w, &TFormAnalysis::Drawn);
  Press(w->DrawButton);
  // The click returns at once; the window shows that it works.
  ASSERT_TRUE(w->Busy());
  EXPECT_TRUE(w->BusyBar->isVisible());
  EXPECT_FALSE(w->DrawButton->isEnabled());
  EXPECT_FALSE(w->SetBox->isEnabled());
  EXPECT_EQ(w->MessageLabel->text(), "Читаю и считаю ключи…");
  ASSERT_TRUE(drawn.wait(60000));
  EXPECT_FALSE(w->Busy());
  EXPECT_FALSE(w->BusyBar->isVisible());
  EXPECT_TRUE(w->DrawButton->isEnabled());
  ExpectCoreCounts({TKeySet::RussianWords, Native(kDictionary), 0}, 0);
  EXPECT_EQ(w->Shown()->Keys, 7);
  EXPECT_TRUE(w->PlotView->Plot().Title.contains("7 ключей")) << w->PlotView->Plot().Title.toStdString();
}

TEST_F(TAnalysisWindow, AKeysFileIsChosenThroughTheDialogAndCountedAsKnown) {
  // Every line a key, an empty one too; Cyrillic converted to Windows-1251.
  const QStringList keys{"abc", "ключ", "", "key001", "Ёлка"};
  const QString file = WriteKeysFile(QStringLiteral("keys.txt"), keys.join('\n').toUtf8() + '\n');
  prompts.FileNames.push_back(file);
  // Choosing the file set asks for the file at once.
  w->SetBox->setFocus();
  QTest::keyClick(w->SetBox, Qt::Key_End);
  ASSERT_EQ(w->CurrentSet(), TKeySet::File);
  ASSERT_EQ(prompts.Of(TPromptCall::FileDialog).size(), 1u);
  EXPECT_EQ(w->FileLabel->text(), file);
  w->CountBox->setValue(0);
  Draw();
  ASSERT_TRUE(w->Shown());
  EXPECT_EQ(w->Shown()->Keys, 5);
  for (std::size_t f = 0; f < 3; ++f) {
    TBucketCounts want{};
    for (const QString& k : keys) ++want[kThree[f](ToStr255(k))];
    EXPECT_EQ(w->Shown()->Counts[f], want) << f;
  }
  EXPECT_TRUE(w->PlotView->Plot().Title.contains("keys.txt"));
}

TEST_F(TAnalysisWindow, KeysReadingChangedAreSaidAsTheReaderCountedThem) {
  // A character Windows-1251 lacks, a key past 255 bytes, an empty one.
  const QString file = WriteKeysFile(QStringLiteral("odd.txt"),
                                     QByteArray("abc\n\xF0\x9F\x8E\x89x\n") + QByteArray(300, 'a') + "\n\nok\n");
  w->SelectSet(TKeySet::File);
  prompts.FileNames.push_back(file);
  Press(w->FileButton);
  w->CountBox->setValue(0);
  Draw();
  ASSERT_TRUE(w->Shown());
  EXPECT_EQ(w->Shown()->KeyChanges, (TKeyReadChanges{1, 1, 2, 1}));
  EXPECT_EQ(w->MessageLabel->text(),
            QStringLiteral("При чтении изменено 2 ключа: у 1 знаки не из Windows-1251 заменены на «?», 1 "
                           "длиннее 255 байт и обрезан; пустых ключей: 1."));
  // A clean file after it: no word of changes.
  prompts.FileNames.push_back(WriteKeysFile(QStringLiteral("clean.txt"), "abc\nключ\n"));
  Press(w->FileButton);
  Draw();
  EXPECT_EQ(w->Shown()->KeyChanges, TKeyReadChanges{});
  EXPECT_EQ(w->MessageLabel->text(), QString());
}

TEST_F(TAnalysisWindow, AKeysFileThatCannotBeReadIsSaidAndNothingHangs) {
  const QString fifo = Path(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(Native(fifo).c_str(), 0600), 0);
  const QString empty = WriteKeysFile(QStringLiteral("empty.txt"), "");
  struct TCase {
    QString File;
    QString Message;
  };
  const std::vector<TCase> cases{
      {Path("missing.txt"), QStringLiteral("Не удалось прочесть ключи из «%1»: File not found.")
                                .arg(Path("missing.txt"))},
      {fifo, QStringLiteral("Не удалось прочесть ключи из «%1»: File access denied.").arg(fifo)},
      {dir.path(),
       QStringLiteral("Не удалось прочесть ключи из «%1»: File access denied.").arg(dir.path())},
      {empty, QStringLiteral("В наборе нет ни одного ключа: считать нечего")},
  };
  w->SelectSet(TKeySet::File);
  w->CountBox->setValue(0);
  for (const TCase& c : cases) {
    const TAnalysis shown = *w->Shown();
    prompts.FileNames.push_back(c.File);
    Press(w->FileButton);
    Draw();
    EXPECT_EQ(w->MessageLabel->text(), c.Message);
    EXPECT_EQ(w->Shown()->Counts, shown.Counts);
  }
}

TEST_F(TAnalysisWindow, DrawingWithNoFileAsksForOne) {
  w->SelectSet(TKeySet::File);
  EXPECT_EQ(w->MessageLabel->text(), "Выберите файл ключей: по ключу в строке, в UTF-8");
  prompts.FileNames.push_back(std::nullopt);
  const TAnalysis shown = *w->Shown();
  Draw();
  EXPECT_EQ(prompts.Of(TPromptCall::FileDialog).size(), 1u);
  EXPECT_EQ(w->Shown()->Counts, shown.Counts);
  EXPECT_EQ(w->MessageLabel->text(), "Выберите файл ключей: по ключу в строке, в UTF-8");
}

TEST_F(TAnalysisWindow, TheCsvIsTheCommandLinesAndThePicturesAreTheViews) {
  w->SetDictionaryPath(TKeySet::RussianWords, kDictionary);
  Choose(TKeySet::RussianWords, 5, 11);
  Draw();
  const std::string csv = CoreCsv({TKeySet::RussianWords, Native(kDictionary), 5}, 11);
  EXPECT_EQ(AnalysisCsv(*w->Shown()), csv);
  EXPECT_EQ(csv.rfind("# key_set: ru\n# keys: 5\n# seed: 11\n# dictionary: " + Native(kDictionary) + "\n", 0), 0u);

  // From the view's menu: the name gets its extension.
  prompts.FileNames.push_back(Path("counts"));
  w->PlotView->SaveCsvAction()->trigger();
  EXPECT_EQ(ReadFile(Path("counts.csv")).toStdString(), csv);
  EXPECT_EQ(prompts.Of(TPromptCall::FileDialog).back().Dialog.Filter, "Числа CSV (*.csv)");

  // Replacing asks; refused, the old file stays.
  Choose(TKeySet::Sequential, 100, 0);
  Draw();
  prompts.FileNames.push_back(Path("counts.csv"));
  prompts.ReplaceAnswers.push_back(false);
  w->SaveCsvButton->click();
  EXPECT_EQ(ReadFile(Path("counts.csv")).toStdString(), csv);
  prompts.FileNames.push_back(Path("counts.csv"));
  prompts.ReplaceAnswers.push_back(true);
  w->SaveCsvButton->click();
  EXPECT_EQ(ReadFile(Path("counts.csv")).toStdString(),
            CoreCsv({TKeySet::Sequential, {}, 100}, 0));

  // Pictures: PNG by default, SVG by its name or its filter.
  prompts.FileNames.push_back(Path("plot"));
  w->SaveImageButton->click();
  EXPECT_EQ(ReadFile(Path("plot.png")), w->PlotView->PngBytes());
  prompts.FileNames.push_back(Path("plot.svg"));
  w->SaveImageButton->click();
  EXPECT_EQ(ReadFile(Path("plot.svg")), w->PlotView->SvgBytes());
  prompts.FileNames.push_back(Path("other"));
  prompts.Filters.push_back(QStringLiteral("Рисунок SVG (*.svg)"));
  w->PlotView->SaveImageAction()->trigger();
  EXPECT_TRUE(ReadFile(Path("other.svg")).contains("<svg"));

  QGuiApplication::clipboard()->clear();
  w->CopyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            w->PlotView->ExportImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(prompts.Of(TPromptCall::Error).empty());
}

TEST_F(TAnalysisWindow, AFailedSaveIsSaidAndLeavesWhatWasThere) {
  // A folder by the name: refused before anyone is asked to replace it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
  prompts.FileNames.push_back(Path("taken.csv"));
  w->SaveCsvButton->click();
  const std::vector<TPromptCall> errors = prompts.Of(TPromptCall::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Text, "Не удалось сохранить числа «taken.csv»: File access denied.");
  EXPECT_EQ(errors[0].Owner, w);
  EXPECT_TRUE(QFileInfo(Path("taken.csv")).isDir());

  const QString readOnly = WriteKeysFile(QStringLiteral("old.png"), "old");
  ASSERT_EQ(::chmod(Native(readOnly).c_str(), 0400), 0);
  prompts.FileNames.push_back(readOnly);
  prompts.ReplaceAnswers.push_back(true);
  w->SaveImageButton->click();
  ASSERT_EQ(prompts.Of(TPromptCall::Error).size(), 2u);
  EXPECT_EQ(prompts.Of(TPromptCall::Error)[1].Text,
            "Не удалось сохранить рисунок «old.png»: File access denied.");
  EXPECT_EQ(ReadFile(readOnly), "old");
}

TEST_F(TAnalysisWindow, NeverTouchesTheTableTheMarkOrTheMainChartsKeys) {
  w->hide();
  Add("abc", "первая");
  ASSERT_TRUE(Modified);
  for (const bool modified : {true, false}) {
    Modified = modified;
    const auto image = HTable->Image();
    const TRandom generator = RandomGen;
    FormMain->MAnalysis->trigger();
    Choose(TKeySet::Random, 710, 4);
    Draw();
    Choose(TKeySet::Sequential, 300, 0);
    Draw();
    prompts.FileNames.push_back(Path(modified ? "modified.csv" : "saved.csv"));
    w->SaveCsvButton->click();
    w->close();
    EXPECT_EQ(HTable->Image(), image);
    EXPECT_EQ(Modified, modified);
    EXPECT_TRUE(RandomGen == generator) << "the main chart draws the keys it would have";
  }
}

TEST_F(TAnalysisWindow, AWindowDestroyedMidDrawStopsItsDraw) {
  // A few megabytes of keys: long enough to be caught mid-read.
  QByteArray keys;
  for (int i = 0; i < 400000; ++i) keys += "ключ" + QByteArray::number(i) + '\n';
  const QString file = WriteKeysFile(QStringLiteral("big.txt"), keys);
  prompts.FileNames.push_back(file);
  w->SelectSet(TKeySet::File);
  w->CountBox->setValue(0);
  Press(w->FileButton);
  Press(w->DrawButton);
  ASSERT_TRUE(w->Busy());
  delete FormAnalysis;
  EXPECT_EQ(FormAnalysis, nullptr);
  // The menu makes a new one.
  FormMain->MAnalysis->trigger();
  ASSERT_NE(FormAnalysis, nullptr);
  EXPECT_TRUE(FormAnalysis->Shown());
}

TEST(AnalysisColours, ReadOnTheLightAndTheDarkGround) {
  const std::array<QColor, 3> grounds{LightPlotColors().Background, DarkPlotColors().Background,
                                      QColor(0x2a, 0x2a, 0x2a)};
  std::vector<QColor> colours{LevelColor(), StaircaseColor()};
  // Hash1 is drawn in the ground's own text colour, black on white as in the
  // main chart; the plot's colours keep that readable on either ground.
  EXPECT_TRUE(AnalysisFunctions()[0].Ink);
  EXPECT_EQ(AnalysisFunctions()[0].Color, QColor(0, 0, 0));
  for (const TAnalysisFunction& f : AnalysisFunctions())
    if (!f.Ink) colours.push_back(f.Color);
  for (const QColor& ground : grounds)
    for (const QColor& c : colours)
      EXPECT_GE(Contrast(c, ground), 2.9) << c.name().toStdString() << " on " << ground.name().toStdString();
  // The main chart's red stays; the others are told apart from one another.
  EXPECT_EQ(AnalysisFunctions()[1].Color, QColor(255, 0, 0));
  for (std::size_t a = 0; a < colours.size(); ++a)
    for (std::size_t b = a + 1; b < colours.size(); ++b) EXPECT_NE(colours[a], colours[b]) << a << " " << b;
}

}  // namespace
}  // namespace analysis_tests
