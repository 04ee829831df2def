// The program's identity on the desktop: its window icon and the id of its
// desktop entry, which the shell uses to match windows to the menu entry.
#pragma once

// Sets the application's window icon and desktop file name. Call once,
// after the QApplication exists and before the first window is shown.
void SetDesktopIdentity();

// The same, with the window icon set just after the first window's first
// paint, so that the window shows without waiting for it.
void SetDesktopIdentityAfterFirstPaint();
