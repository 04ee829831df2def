// The plots of an experiment on the other tables (lab/TableExperiment.h),
// each set against the theory of the same table:
//   - Probes: mean probes against α, the measured searches beside the exact
//     figures (or the model's, or the estimate, named as what they are) for
//     that m and n, and, faint and named as such, the limits for a table
//     without end;
//   - Growth: the work of each insert against n, the rebuilds' spikes in
//     it, and the mean (amortized) work, each beside its theory;
//   - Spread: Robin Hood's spread (variance) of the successful search's
//     probes against linear probing's on the same keys;
//   - Rehash: cuckoo's share of inserts that needed new functions (or grew
//     the table) against α, with its wall at α = 0.5, the limit for tables
//     without end.
#pragma once

#include <QString>
#include <vector>

#include "lab/TableExperiment.h"
#include "render/ExperimentPlot.h"  // TProbeScale
#include "render/Plot.h"

// The kinds (TTablePlotKind, TablePlotKinds) are in lab/TableExperiment.h.
QString TablePlotKindText(TTablePlotKind kind);

// The scale applies to the probes' axis of Probes.
TPlot TableExperimentPlot(const TTableExperiment& e, TTablePlotKind kind, TProbeScale scale = TProbeScale::Log);
