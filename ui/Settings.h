// What a person chose, kept between runs in the desktop's usual place
// (QSettings under the application's organization and name:
// ~/.config/hashlab/hashlab.conf): the options of "Исследование" and the
// pace, each file dialog's last folder, and the choices of the experiments,
// the exercises and the analysis. Until StartSettings, nothing is read or
// written, so that a window is made exactly as on the very first start.
//
// A file that cannot be read or written never stops the program: the
// status bar is told once, and the run goes on with what it has. After a
// failed read nothing is written, so that the file is not lost.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QSettings;
class TFormAnalysis;
class TFormExercises;
class TFormExperiments;
class QMenu;
class TTableSession;
struct TFileDialog;

// Reads the settings; reset: everything kept is forgotten first, window
// places too. Call once the application's names are set.
void StartSettings(bool reset = false);
// Nothing is read or written any more (the tests' end).
void StopSettings();
// The settings of this run; null when not started or unreadable.
QSettings* KeptSettings();
// One value as kept, for what keeps its own (the windows' places,
// ui/WindowPlace.h): nullopt when none is, or the settings are not started;
// and kept, as every choice is, said once should the file not take it.
std::optional<QVariant> KeptValue(const QString& key);
void KeepValue(const QString& key, const QVariant& value);

// Where the one word about a broken file goes (the main window's status
// bar): a line and its tooltip. A problem met before it is set waits for it.
void SetSettingsNote(std::function<void(const QString& line, const QString& toolTip)> note);

// Each window's choices as they were left, then kept as they change. The
// main window's: the checkable items of its menu "Исследование", the pace
// chosen in its pace menu, and the folders of the session's file dialogs and
// of its chart's.
void KeepMainChoices(QMenu& research, QMenu& pace, TTableSession& session, TFileDialog& chart);
void KeepChoices(TFormExperiments& window);
void KeepChoices(TFormExercises& window);
void KeepChoices(TFormAnalysis& window);

// The file dialogs' folders of the main window, the session and the other
// windows made so far, written now: the main window does it as it closes.
void StoreFolders(const TTableSession& session, const TFileDialog& chart);
