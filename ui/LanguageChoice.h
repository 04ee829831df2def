// The language of the windows: the one kept between runs, and the menu that
// chooses it. A choice takes effect at the next start: the windows are made
// with their texts once.
#pragma once

#include <QString>

#include "text/Lang.h"

class QMenu;
class QWidget;

// The language kept in the settings; Russian when none is kept or the
// settings cannot be read. Needs no application object.
TLanguage SavedLanguage();
// Keeps the language for the next start; false if the settings cannot be written.
bool SaveLanguage(TLanguage language);

// "Язык / Language" with its two choices, the current language checked,
// added at the end of `menu`; a choice is kept and the student told that it
// takes effect at the next start.
QMenu* AddLanguageMenu(QMenu* menu, QWidget* owner);
