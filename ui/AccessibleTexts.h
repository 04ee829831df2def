// What assistive technology reads for the windows' parts that have no words
// of their own: a slot of the grid, a plot as a table. In the language of
// the windows.
#pragma once

#include <QString>
#include <optional>

#include "ui/StringGrid.h"

// "ячейка 7: ключ abc, инфо xyz, занята": the slot's number, key, info and
// state word, then its mark on the last path ("начальная ячейка пути" ...).
// A free slot names no key or info.
QString SlotSpeech(int slot, const QString& key, const QString& info, const QString& state,
                   std::optional<TProbeRole> role);

// The word a probe mark is read as.
QString ProbeRoleWord(TProbeRole role);

class QObject;
class QWidget;

// Gives each control of the window that assistive technology would find
// nameless (no accessible name, no text, no buddy label) the words a person
// sees for it: its tooltip, else its placeholder.
void NameControls(QWidget* window);

// Names the controls of every window as it is first shown.
void NameControlsOfEveryWindow(QObject* application);
