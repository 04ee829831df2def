// Creating and freeing the program's windows, in the order they are made.
// This is the one place that knows the main window and the dialogs both:
// it hands each of them the session, and the edit dialog the grid's
// selection.
#pragma once

// The session, then FormMain (whose FormCreate makes the session's table),
// FormAdd, FormEdit, FormFind, FormDel; all hidden. The other windows are
// made by the main window the first time they are asked for, so that
// start-up does not pay for windows few open.
void CreateForms();
// Frees them all, the table with the main window, and then the session.
void DestroyForms();
