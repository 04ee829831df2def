// Creating and freeing the program's windows, in the order they are made.
#pragma once

// FormMain (whose FormCreate makes the table), FormAdd, FormEdit, FormFind,
// FormDel; all hidden. The hash calculator FormCalc is made the first time
// it is asked for, so that start-up does not pay for a window few open.
void CreateForms();
// Frees them all, and with the main window the table.
void DestroyForms();
