// The analysis window's picture for a table of another size
// (quality/SizeLesson.h): the same series in the same order as
// AnalysisPlot's (band, level, staircase, Hash1..Hash3, the yardstick left
// empty: its 32 bits are no 8-bit sum), so that the window's switches keep
// their series, and the score table's rows.
#pragma once

#include <QString>
#include <array>

#include "quality/SizeLesson.h"
#include "render/AnalysisPlot.h"

TPlot SizeLessonPlot(const TSizeLesson& lesson, const TAnalysis& analysis);
// Deviation, the two expected deviations, and "—" where the chi-square
// columns are (the test is of the program's 71 slots).
std::array<QString, ScoreColumnCount> SizeLessonScoreTexts(const TSizeLesson& lesson, int function);
