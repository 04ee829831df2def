#include "text/Lang.h"
// What the program sets up around its windows: the random generator's seed
// and, once the application exists, its name, Qt's own words in Russian, its
// icon and desktop entry.
#pragma once

// Call once, after the QApplication exists and before the first window; the
// windows come in the language set (SetLanguage) before.
void SetUpApplication();

// Qt's translators for the language: the program's own English, or Qt's
// own words in Russian. False if the program's own could not be loaded.
bool InstallTranslations(TLanguage language);
struct TCommandLine;

// The exercises' set from the options (--seed, --set); with --set, the
// exercises window opens over the main window. Call after the windows are
// made.
void OpenStartWindows(const TCommandLine& options);
