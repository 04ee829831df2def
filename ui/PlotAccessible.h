// A plot as a table a screen reader can walk: a row for each x, a column for
// x and for each series, the same numbers as the plot's CSV.
#pragma once

class QString;
class QObject;
class QAccessibleInterface;

// The accessible interface of a TPlotView; installed as a factory once.
QAccessibleInterface* PlotAccessibleFactory(const QString& className, QObject* object);
void InstallPlotAccessibility();
