// What the program sets up around its windows: the random generator's seed
// and, once the application exists, its name, Qt's own words in Russian, its
// icon and desktop entry.
#pragma once

// Call once, after the QApplication exists and before the first window.
void SetUpApplication();

struct TCommandLine;

// The exercises' set from the options (--seed, --set); with --set, the
// exercises window opens over the main window. Call after the windows are
// made.
void OpenStartWindows(const TCommandLine& options);
