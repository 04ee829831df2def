// What the program settles before it makes its application: a request for
// its version, a character set that holds Russian, and a window system to
// show its windows on. Without one it says so in a line instead of ending in
// Qt's abort, whose advice to reinstall sends a newcomer the wrong way.
#pragma once

#include <optional>
#include <string>

// Where the program may show its windows, as its environment tells.
struct TDisplayEnv {
  bool X11 = false;             // DISPLAY is set
  bool Wayland = false;         // WAYLAND_DISPLAY is set
  bool PlatformChosen = false;  // QT_QPA_PLATFORM or -platform names one
  bool WaylandPlugin = false;   // Qt's Wayland platform plug-in is installed
};


// Why no window can be shown, in one line without a newline; empty when one
// can be.
std::string NoDisplayReason(const TDisplayEnv& env);

// What QT_QPA_PLATFORM should hold: Wayland first where its plug-in is
// there, XWayland otherwise; empty to leave the choice to Qt.
std::string PlatformList(const TDisplayEnv& env);

// Call first in main, before the QApplication exists. Answers --version,
// makes the C library's characters UTF-8 and picks the platform. Returns the
// status to end with when the program must end here; it has said why.
std::optional<int> PrepareStart(int argc, char** argv);
