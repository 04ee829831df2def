// The plot of an experiment: mean probes against the load factor α, the
// measured successful and unsuccessful search beside the theory of the same
// 71-slot table (exact for linear probing and uniform hashing, the estimate
// for quadratic probing), the ideal 8-bit function with the same step, and,
// faint and named as such, the limits for a table without end; and the words
// for a point under the mouse. Point k of every series is the fill n = k + 1.
//
// Each kind of curve comes in a pair, the successful search (lower) and the
// unsuccessful one (upper) in one colour and style; the legend names the
// pair once. Measured: a line with dots, and the late means that fewer than
// WellReachedShare of the trials got to as faded dots of their own; exact:
// solid and thin; the estimate: dash-dotted; the ideal 8-bit function:
// dotted; limits: faint and dashed.
#pragma once

#include <QString>

#include "lab/Experiment.h"
#include "render/Plot.h"

// The series in the plot's order: successful, then unsuccessful, in each pair.
enum TExperimentSeries : int {
  esSuccessful,                // measured, at α = n/71
  esUnsuccessful,              // the n-th insert, at α = (n − 1)/71
  esLinearSuccessful,          // exact for 71 slots, linear probing
  esLinearUnsuccessful,
  esUniformSuccessful,         // exact for 71 slots, uniform hashing
  esUniformUnsuccessful,
  esLinearLimitSuccessful,     // ½(1 + 1/(1 − α)), the limit without end
  esLinearLimitUnsuccessful,   // ½(1 + 1/(1 − α)²)
  esUniformLimitSuccessful,    // (1/α)·ln(1/(1 − α))
  esUniformLimitUnsuccessful,  // 1/(1 − α)
  esQuadraticSuccessful,       // the secondary-clustering estimate; shown for the quadratic step
  esQuadraticUnsuccessful,
  esEightBitSuccessful,        // the ideal 8-bit function with the run's step
  esEightBitUnsuccessful,
  esFewSuccessful,             // measured means that few trials reached
  esFewUnsuccessful,
  ExperimentSeriesCount
};

// The curves of each model, exact and limit, for a window's switches.
inline constexpr int LinearTheorySeries[] = {esLinearSuccessful, esLinearUnsuccessful,
                                             esLinearLimitSuccessful, esLinearLimitUnsuccessful};
inline constexpr int UniformTheorySeries[] = {esUniformSuccessful, esUniformUnsuccessful,
                                              esUniformLimitSuccessful, esUniformLimitUnsuccessful};

// How the probes axis reads up to high α: by powers of ten up to
// ExperimentLogClipAbove, or linear and cut at ExperimentClipAbove probes.
// What lies above (the limits, which run to infinity) is cut and marked.
enum class TProbeScale { Log, Clipped };
constexpr double ExperimentClipAbove = 20;
constexpr double ExperimentLogClipAbove = 100;

// The plot of a result, or with none the theory alone (the measured and the
// 8-bit series hidden). The title says the setup, the trials and the seed,
// and that a stopped run's figures are those of the trials it finished.
TPlot ExperimentPlot(const TExperimentResult* result, TProbeScale scale);

// Whether a series is measured, or of the successful search.
constexpr bool MeasuredSeries(int s) {
  return s == esSuccessful || s == esUnsuccessful || s == esFewSuccessful ||
         s == esFewUnsuccessful;
}
constexpr bool SuccessfulSeries(int s) { return s % 2 == 0; }

// The point under the mouse in words, whichever of its kind's series it is
// on: α and n, the measured mean with its standard error (and how many
// trials got so far, when not all), the exact figures for 71 slots, the
// estimate for a quadratic run, the ideal 8-bit function, and the limits.
QString ExperimentHoverText(const TExperimentResult* result, const TPlotHit& hit);

// The plot's title for a result ("Hash1, линейный шаг (C1 = 1, C2 = 0):
// 1000 испытаний, зерно 5"), or the one for the theory alone.
QString ExperimentTitle(const TExperimentResult* result);
