// The words of a traced operation on a table of Tables.h, one line a
// step, in the manner of the main grid's stepper (hash/ProbeSteps.h):
//
//   "проба 1 (Hash1: 201 mod 11 = 3): ячейка 3 занята ключом «aS», дальше: (3 + 1·1 + 0·1²) mod 11 = 4"
//   "ячейка 3 (Hash2: 64 mod 11 = 9): в цепочке 2 ключа"
//   "звено 1: ключ «ab» не тот, дальше по цепочке"
//   "таблица 1, ячейка 5 занята ключом «a»: «x» занимает её, «a» вытеснен (вытеснение 1) и идёт в таблицу 2, ячейку 7"
//   "α станет 9/11 = 0,82 > 0,75: таблица растёт с 11 до 23 ячеек, ключи переносятся по одному"
//
// A window shows them as data: the words of event k beside the slot it
// names. Words are UTF-8; keys turn into text through the caller's
// TKeyText (Cp1251ToUtf8 in the windows). Plain standard C++.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hash/ProbeSteps.h"  // TKeyText, QuotedKey
#include "lab/Tables.h"

// "Hash1", "Hash2", "Hash3", "FNV-1a".
std::string HomeFuncName(THomeFunc f);
// The scheme in words: "линейное пробирование", "квадратичное
// пробирование (C1 = 0, C2 = 1)", "двойное хеширование (шаг = 1 + FNV-1a(ключ)
// mod (m − 1))", "цепочки", "Robin Hood (линейное пробирование)",
// "кукушка (две таблицы)".
std::string SchemeText(const TTableSetup& setup);
// The growth rule: "без роста", "рост при α > 0,75: простое m — до простого
// больше 2m, иначе до 2m".
std::string GrowthText(const TTableSetup& setup);

// "(3 + 1·2 + 0·2²) mod 11 = 5" for probe i of the linear or quadratic
// step; "(3 + 4·2) mod 11 = 0" for double hashing's step 4.
std::string TableArithText(const TTableTrace& t, int home, int step, int i, int size, int slot);

// The words of event k, and of them all (made in one pass).
std::string EventText(const TTableTrace& t, std::size_t k, const TKeyText& keyText);
std::vector<std::string> EventTexts(const TTableTrace& t, const TKeyText& keyText);

// How the operation ended, from a small letter, without a full stop: "ключ
// найден в ячейке 8", "ключ помещён в ячейку 4 таблицы 2", "ключ уже есть в
// ячейке 8: ничего не добавлено" ...
std::string TableOutcomeText(const TTableTrace& t, const TKeyText& keyText);
