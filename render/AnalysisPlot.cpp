/*
 * Runs the key analysis for the analysis window and turns its result into the window's plot,
 * title, hover text and score-table texts. RunAnalysis always switches the yardstick on and reads
 * files and dictionaries through LinesToCp1251. It can also evaluate the 8-bit sums, and it turns
 * every failure into a sentence in TAnalysisOutcome. AnalysisPlot pushes the three reference
 * series first and then one line per entry of AnalysisFunctions. AnalysisHoverText relies on that
 * order to map a hit series back to a function's counts. Counts and Scores are read with the same
 * index as AnalysisFunctions.
 */
#include "render/AnalysisPlot.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "quality/Chart.h"
#include "quality/Yardstick.h"
#include "text/Cp1251.h"
#include "text/RussianWords.h"

namespace {

QColor ColorOf(TColor c) { return QColor(c.R, c.G, c.B); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The noun form is chosen by Counted from the three Russian forms, for one, a few and many keys.
QString KeysText(std::int64_t n) { return Text(Counted(n, "ключ", "ключа", "ключей")); }

// A statistic with one decimal, so that a column lines up; an infinite one
// as such.
QString Figure(double v) {
  if (std::isinf(v)) return QStringLiteral("∞");
  return Text(RussianFixed(v, 1));
}

// The file the request reads, as the system spells it.
QString ReadPath(const TKeySource& source) {
  const TDictionary* dictionary = DictionaryOf(source.Set);
  // A dictionary set with no path of its own names the dictionary's UTF-8 path. Any other path is
  // decoded with the local file-name encoding.
  if (dictionary != nullptr && source.Path.empty()) return QString::fromUtf8(dictionary->Path);
  return QFile::decodeName(QByteArray::fromStdString(source.Path));
}

// One x coordinate per slot, from 0 to TableSize − 1 (0…70 for 71 slots), shared by every series
// so that each point sits over its slot.
std::vector<double> Slots() {
  std::vector<double> x(TableSize);
  for (int b = 0; b < TableSize; ++b) x[static_cast<std::size_t>(b)] = b;
  return x;
}

template <typename Values>
std::vector<double> AsDoubles(const Values& v) {
  return std::vector<double>(v.begin(), v.end());
}

}  // namespace

// A function-local static, built on the first call, so every caller gets the same names, functions
// and colours in the same order, and that order indexes Counts and Scores.
const std::array<TAnalysisFunction, AnalysisFunctionCount>& AnalysisFunctions() {
  // Each function in the main chart's colour: Hash1 in its ink (black, and
  // the ground's text colour on a dark one), Hash2 red, Hash3 green, a
  // lighter green that reads on a dark ground too.
  static const std::array<TAnalysisFunction, AnalysisFunctionCount> functions{{
      {QStringLiteral("Hash1"), QStringLiteral("Hash1"), AnalysisFuncs()[0], ColorOf(ChartSeries[0].Color), true},
      {QStringLiteral("Hash2"), QStringLiteral("Hash2"), AnalysisFuncs()[1], ColorOf(ChartSeries[1].Color)},
      {QStringLiteral("Hash3"), QStringLiteral("Hash3"), AnalysisFuncs()[2], PlotSeriesColor(2)},
      {QString::fromUtf8(YardstickName), QString::fromUtf8(YardstickTitle),
       AnalysisFuncs()[YardstickIndex], PlotSeriesColor(0)},
  }};
  return functions;
}

QColor LevelColor() { return PlotSeriesColor(3); }
QColor StaircaseColor() { return PlotSeriesColor(6); }

TAnalysisOutcome RunAnalysis(const TAnalysisRequest& request, const std::atomic<bool>* cancel, bool withSums) {
  TAnalysisOutcome out;
  // The copy leaves the caller's request untouched while forcing the yardstick on.
  TAnalysisRequest withYardstick = request;
  withYardstick.WithYardstick = true;  // the window shows all four
  try {
    TAnalysis a = AnalyseKeys(withYardstick, &LinesToCp1251, cancel);
    // An empty set becomes an error and leaves Analysis empty, so the sums below are skipped.
    if (a.Keys == 0)
      out.Error = QStringLiteral("В наборе нет ни одного ключа: считать нечего");
    else
      out.Analysis = std::move(a);
    // The sums run only after a successful analysis. If EvaluateSums throws, the handlers below
    // set Error or Cancelled while Analysis stays filled.
    if (out.Analysis && withSums) {
      // The same seed draws the same keys.
      TRandom rng(request.Seed);
      out.Sums = EvaluateSums(request.Source, rng, &LinesToCp1251, cancel);
    }
  } catch (const EAnalysisCancelled&) {
    out.Cancelled = true;
  } catch (const EKeySetError& e) {
    out.Error = Text(e.what());
  } catch (const EInOutError& e) {
    out.Error = QStringLiteral("Не удалось прочесть ключи из «%1»: %2.")
                    .arg(ReadPath(request.Source), Text(e.what()));
  } catch (const std::bad_alloc&) {
    out.Error = QStringLiteral("Не хватило памяти: возьмите выборку поменьше.");
  } catch (const std::exception& e) {
    out.Error = QStringLiteral("Не удалось сосчитать ключи: %1.").arg(Text(e.what()));
  }
  return out;
}

bool TakesAWhile(const TKeySource& source) {
  constexpr std::int64_t kQuickKeys = 100'000;
  // Files and dictionaries always count as slow. Generated sets count as slow only above 100,000
  // keys: 100,000 is quick, 100,001 is not.
  if (source.Set == TKeySet::File || DictionaryOf(source.Set) != nullptr) return true;
  return source.Count > kQuickKeys;
}

QString AnalysisTitle(const TAnalysis& a) {
  const TKeySource& source = a.Request.Source;
  QString set = QString::fromUtf8(InfoOf(source.Set).Title);
  // For a file set, only the last '/'-separated part of the decoded path is shown, so
  // "data/keys.txt" shows as "keys.txt".
  if (source.Set == TKeySet::File)
    set += QLatin1Char(' ') + QFile::decodeName(QByteArray::fromStdString(source.Path))
                                  .section(QLatin1Char('/'), -1);
  // SameKeys decides whether one key count is shared by all functions or each function drew that
  // many of its own.
  QString text = a.SameKeys ? QStringLiteral("%1: %2").arg(set, KeysText(a.Keys))
                            : QStringLiteral("%1: по %2 на функцию").arg(set, KeysText(a.Keys));
  if (UsesSeed(source)) text += QStringLiteral(", зерно %1").arg(a.Request.Seed);
  return text;
}

TPlot AnalysisPlot(const TAnalysis& a) {
  const TReferenceLines& ref = a.Reference;
  TPlot plot;
  plot.Title = AnalysisTitle(a);
  plot.X.Name = QStringLiteral("Ячейка таблицы");
  plot.X.Min = 0;
  plot.X.Max = TableSize - 1;
  plot.Y.Name = QStringLiteral("Ключей в ячейке");
  plot.Y.Min = 0;
  // A function that piles its keys into a few slots must not flatten the
  // others: what lies well above the band is cut and marked.
  const TCountBand& spread = ref.EightBitBand;
  // The band's arrays must not be empty, because both extremes are dereferenced. Example: the
  // highest High is 20 and the lowest Low is 4, so the clip is ceil(20 + max(24, 10)) = 44. With 6
  // and 2 it is 6 + 10 = 16.
  const double high = *std::max_element(spread.High.begin(), spread.High.end());
  const double low = *std::min_element(spread.Low.begin(), spread.Low.end());
  plot.Y.ClipAbove = std::ceil(high + std::max(1.5 * (high - low), 10.0));

  TPlotSeries band = BandSeries(QStringLiteral("полоса 95 % идеальной 8-битной: %1")
                                    .arg(Text(BandCoverageText(ref.EightBitBandCoverage))),
                                StaircaseColor(),
                                Slots(), AsDoubles(ref.EightBitBand.Low),
                                AsDoubles(ref.EightBitBand.High));
  band.Stepped = true;
  plot.Series.push_back(std::move(band));
  // The uniform level is one value, ref.Ideal, for every slot.
  plot.Series.push_back(
      LevelSeries(QStringLiteral("Равномерная функция (N/71)"), LevelColor(), ref.Ideal));
  plot.Series.push_back(StepSeries(QStringLiteral("Идеальная 8-битная (4N/256, 3N/256)"),
                                   StaircaseColor(), Slots(), AsDoubles(ref.EightBit)));
  // These pushes follow the three references, so function f lands at series asFirstFunction + f,
  // as FunctionSeries and AnalysisHoverText expect. Only the yardstick's line starts hidden.
  for (std::size_t f = 0; f < AnalysisFunctions().size(); ++f) {
    const TAnalysisFunction& func = AnalysisFunctions()[f];
    TPlotSeries s = LineSeries(func.Title, func.Color, Slots(),
                               AsDoubles(a.Counts[f]));
    s.Ink = func.Ink;
    s.Visible = static_cast<int>(f) != YardstickIndex;
    plot.Series.push_back(std::move(s));
  }
  return plot;
}

QString AnalysisHoverText(const TAnalysis& a, const TPlot& plot, const TPlotHit& hit) {
  if (hit.Series < 0 || hit.Series >= static_cast<int>(plot.Series.size())) return {};
  // The hit's x is rounded to the nearest slot and clamped into the table: 3.6 gives 4, −0.4 gives
  // 0, and 75 gives 70 for 71 slots.
  const std::size_t slot =
      static_cast<std::size_t>(std::clamp(static_cast<int>(std::lround(hit.X)), 0, TableSize - 1));
  QString text = QStringLiteral("Ячейка %1").arg(slot);
  // A hit on the band, level or staircase gives a negative f, so the text shows only the slot and
  // the expected values.
  const int f = hit.Series - asFirstFunction;
  if (f >= 0 && f < AnalysisFunctionCount)
    text += QStringLiteral(", %1: %2").arg(
        AnalysisFunctions()[static_cast<std::size_t>(f)].Name,
        KeysText(a.Counts[static_cast<std::size_t>(f)][slot]));
  const TReferenceLines& ref = a.Reference;
  return text + QStringLiteral(". Ожидается %1 у равномерной функции и %2 у идеальной 8-битной "
                               "(95%: от %3 до %4)")
                    .arg(PlotValueText(ref.Ideal), PlotValueText(ref.EightBit[slot]))
                    .arg(ref.EightBitBand.Low[slot])
                    .arg(ref.EightBitBand.High[slot]);
}

// The seven texts follow the table's columns: deviation, the two expected deviations, then
// chi-square and p-value against the level and against the staircase. A p-value that does not
// apply is written as "—".
std::array<QString, ScoreColumnCount> ScoreTexts(const TAnalysis& a, int function) {
  const TScore& s = a.Scores[static_cast<std::size_t>(function)];
  const QString none = QStringLiteral("—");
  // A score whole where it is whole, as the main chart writes it.
  return {Text(RussianNumber(s.Deviation, 1)),
          Figure(a.Reference.ExpectedRandomDeviation),
          Figure(a.Reference.ExpectedEightBitDeviation),
          Figure(s.Chi2),
          s.PValueApplies ? PValueText(s.PValue) : none,
          Figure(s.Chi2EightBit),
          s.PValueEightBitApplies ? PValueText(s.PValueEightBit) : none};
}

QString ScoreNote(const TAnalysis& a) {
  // Only the first function's score decides the note.
  const TScore& s = a.Scores[0];
  if (s.PValueApplies && s.PValueEightBitApplies) return {};
  const double least = *std::min_element(a.Reference.EightBit.begin(), a.Reference.EightBit.end());
  // If only the staircase's p-value is missing, the phrase "против ступеньки" is added and the
  // staircase's smallest expected count is cited. Otherwise the level's value is cited. %2 appears
  // twice, so both places get ChiSquareMinExpected.
  return QStringLiteral("p-значения не показаны%1: на ячейку ожидается меньше %2 ключей "
                        "(%3), а распределение хи-квадрат верно лишь от %2")
      .arg(s.PValueApplies ? QStringLiteral(" против ступеньки") : QString())
      .arg(PlotValueText(ChiSquareMinExpected))
      .arg(s.PValueApplies ? QStringLiteral("у ступеньки от %1").arg(PlotValueText(least))
                           : QStringLiteral("%1 у равномерной").arg(PlotValueText(a.Reference.Ideal)));
}

QString PValueText(double p) {
  if (std::isnan(p)) return QStringLiteral("—");
  // Values below 0.0005 would show as nought at three places, so 0.0004 gives "< 0,001". NaN gives
  // a dash.
  if (p < 0.0005) return QStringLiteral("< 0,001");
  return Text(RussianFixed(p, 3));
}
