// The plot of an experiment: mean probes against the load factor α, the
// measured successful and unsuccessful search beside the classic estimates
// for linear probing and for uniform hashing; and the words for a point
// under the mouse. Point k of every series is the fill n = k + 1.
#pragma once

#include <QString>

#include "lab/Experiment.h"
#include "render/Plot.h"

// The series in the plot's order.
enum TExperimentSeries : int {
  esSuccessful,           // measured, at α = n/71
  esUnsuccessful,         // the n-th insert, at α = (n − 1)/71
  esLinearSuccessful,     // ½(1 + 1/(1 − α))
  esLinearUnsuccessful,   // ½(1 + 1/(1 − α)²)
  esUniformSuccessful,    // (1/α)·ln(1/(1 − α))
  esUniformUnsuccessful,  // 1/(1 − α)
  ExperimentSeriesCount
};

// How the probes axis reads up to high α: by powers of ten, or linear and cut
// at ExperimentClipAbove probes.
enum class TProbeScale { Log, Clipped };
constexpr double ExperimentClipAbove = 20;

// The plot of a result, or with none the estimates alone (the measured
// series hidden). The title says the setup, the trials and the seed, and
// that a stopped run's figures are those of the trials it finished.
TPlot ExperimentPlot(const TExperimentResult* result, TProbeScale scale);

// Whether a series is measured or of the successful search.
constexpr bool MeasuredSeries(int s) { return s == esSuccessful || s == esUnsuccessful; }
constexpr bool SuccessfulSeries(int s) { return s % 2 == 0; }

// The point under the mouse in words, whichever of its kind's series it is
// on: α and n, the measured mean with its standard error, and both
// estimates at that α.
QString ExperimentHoverText(const TExperimentResult* result, const TPlotHit& hit);

// The plot's title for a result ("Hash1, линейный шаг (C1 = 1, C2 = 0):
// 1000 испытаний, зерно 5"), or the one for the estimates alone.
QString ExperimentTitle(const TExperimentResult* result);
