// Creating and freeing the program's windows, in the order they are made.
#pragma once

// FormMain (whose FormCreate makes the table), FormAdd, FormEdit, FormFind,
// FormDel, then the hash calculator FormCalc; all hidden.
void CreateForms();
// Frees them all, and with the main window the table.
void DestroyForms();
