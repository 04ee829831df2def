// The table's statistics in words, each measurement beside the exact theory
// of the same 71 slots and, where it is shown at all, the limit for a table
// without end named as such: for the status bar of the main window and for
// `hashlab-cli stats`. Plain C++; UTF-8 text.
#pragma once

#include <string>

#include "hash/Stats.h"

// The load in words: "α 0,42" with no deleted slot, and with some the load
// the theory takes beside it, "α 0,42; с удалёнными 0,70"; `decimals`
// places.
std::string LoadText(const TTableStats& st, int decimals = 2);

// The status bar's line: "30/20/21 · α 0,42; с удалёнными 0,70 · усп. 1,50
// (теория 1,52) · неусп. 3,40 (теория 3,61)", a dash for what is not there.
std::string StatsLineText(const TTableStats& st);

// The line's tooltip, lines joined by '\n': the counts, both loads and why
// the theory takes the one with the deleted slots, both means with their
// theory, and the limits named as the limits for a table without end.
std::string StatsToolTipText(const TTableStats& st);

// What the figures in brackets are, for `stats` and the tooltip:
// "теория — точное среднее линейного пробирования в 71 ячейке при 50 ключах
// (занятые и удалённые: поиск проходит мимо тех и других)".
std::string StatsTheoryNote(const TTableStats& st);
