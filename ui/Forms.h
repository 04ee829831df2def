// Creating and freeing the program's windows, in the order they are made.
// This is the one place that knows the main window and the dialogs both:
// it hands each of them the session, and the edit dialog the grid's
// selection.
#pragma once

// When the record dialogs are made: with the main window, or just after its
// first paint (or when first asked for, if sooner), so that the window shows
// without waiting for them.
enum class TDialogs { AtOnce, AfterFirstPaint };

// The session, then FormMain (whose FormCreate makes the session's table),
// FormAdd, FormEdit, FormFind, FormDel; all hidden. The other windows are
// made by the main window the first time they are asked for, so that
// start-up does not pay for windows few open.
void CreateForms(TDialogs dialogs = TDialogs::AtOnce);
// Makes FormAdd, FormEdit, FormFind and FormDel unless they exist.
void EnsureDialogs();
// Frees them all, the table with the main window, and then the session.
void DestroyForms();
