// The words of the status bar: what an operation's probe path was, how full
// the table is against theory, and which file it belongs to.
#pragma once

#include <QString>
#include <vector>

#include "hash/ProbeSteps.h"
#include "hash/Stats.h"
#include "hash/UHash.h"

// "проба", "пробы", "проб" as the number asks.
QString ProbeCount(int n);

// A number with two decimals after a comma; whole numbers from 100 on.
QString StatsNumber(double v);

// A key as it is quoted in a short message: cut with "…" when long
// (QuotedKey, the stepper's rule).
QString QuoteKey(const QString& key);

// One short line about an operation: the key, its home slot, the probes and
// where it ended. `ok` is the operation's result; `endFree` whether the
// last slot examined is free (a failed search stopped there).
QString ProbeMessage(TProbeOp op, const QString& key, const TProbeTrace& trace, bool ok,
                     bool endFree);
// The same in full sentences, with the whole key and every slot.
QString ProbeDetails(TProbeOp op, const QString& key, const TProbeTrace& trace, bool ok,
                     bool endFree);

// The same for an add with the check for the key (steps with a Target, from
// UniqueAddSteps): where the record went, which may be a deleted slot the
// path passed, or where the key already is.
//   "Уже есть «aS»: хеш 7, 3 пробы, ячейка 9"
QString CheckedAddMessage(const QString& key, const TProbeSteps& steps);
QString CheckedAddDetails(const QString& key, const TProbeSteps& steps);

// The slots of a probe path, "7 → 8 → 9", with the middle left out of long
// paths when `brief`.
QString ProbePath(const TProbeTrace& trace, bool brief);

// A grid row's tooltip: the slot's number and, for a slot with a record,
// the key, its home slot under Hash1, and what a search for it does.
QString SlotToolTip(const THTable& table, int slot);

// The statistics in a line short enough for the window's width, and in full.
QString StatsLine(const TTableStats& st);
QString StatsToolTip(const TTableStats& st);

// What Save and Save as did: the file's name and folder in a line, the
// whole path in the tooltip.
QString SavedLine(const QString& fileName);
QString SavedToolTip(const QString& fileName);

// Another program holds the file's lock: the question whether to try again,
// naming the file and the holder (holder 0: not known), and what the status
// bar says when the user gave up a save (or an open).
QString BusyFileQuestion(const QString& fileName, long holder);
QString BusyFileLine(const QString& fileName, long holder, bool saving);

// A key as it entered the table, changed: what was changed and how.
QString KeyChangedLine(const QString& changes);

// The undo and redo items: "От&менить добавление «abc»", the command's name
// taken as plain text; the bare word with none. Then what the status bar
// says after one, and its tooltip with the slots it changed.
QString UndoCaption(bool redo, const QString& command);
QString UndoLine(bool redo, const QString& command);
QString UndoToolTip(bool redo, const QString& command, const std::vector<int>& rows);

// What Ctrl+C on the chart did; the tooltip gives the picture's size.
QString PictureCopiedLine();
QString PictureCopiedToolTip(int width, int height);

// The current file's name with a mark for unsaved changes, and in full.
QString FileLine(const QString& fileName, bool modified);
QString FileToolTip(const QString& fileName, bool modified);

struct TFillResult;

// What a random fill added, in a line: how many and their probes (total,
// mean, longest); empty when it added nothing.
QString FillMessage(const TFillResult& fill);
// The same in full, with the longest probe path, the one the grid marks.
QString FillDetails(const TFillResult& fill);
