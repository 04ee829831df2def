// Where a key being typed into a record dialog would go, said before the
// command is given: its home slot and the slot an add would take, or where a
// find or a delete would meet it.
#pragma once

#include <string>

#include "hash/ProbeSteps.h"

// One line for the status bar, UTF-8, from the steps of the operation on the
// table as it is (ProbeSteps), for example
//   "«abc»: домашняя ячейка 7; добавление займёт ячейку 9"
//   "«abc»: домашняя ячейка 7; найдётся в ячейке 12"
//   "«abc»: домашняя ячейка 7; нет в таблице"
std::string TypingPreview(const TProbeSteps& steps, const TKeyText& keyText);
