// Numbers and counted words as the program and the command-line tool write
// them for people, whatever the C locale says. Plain C++; UTF-8 text.
#pragma once

#include <string>

// v with `decimals` places after a decimal comma: "1,50" (a point in
// English: "1.50").
std::string RussianFixed(double v, int decimals);

// Whole numbers bare, others as RussianFixed: "0", "35,5". For scores.
std::string RussianNumber(double v, int decimals);

// A measured mean or an estimate of probes: two places below 100, a whole
// number from 100 on ("1,04", "2521").
std::string ProbeFigure(double v);

// The word that goes with n: one for 1, 21, 31 ...; few for 2-4, 22-24 ...;
// many for the rest, 11-14 included. In English, the English of `many`
// for one or for other numbers (the list in RussianWords.cpp).
const char* PluralWord(long long n, const char* one, const char* few, const char* many);

// n and its word: "3 пробы", "5 байт".
std::string Counted(long long n, const char* one, const char* few, const char* many);
std::string ProbeCountText(long long n);  // "проба", "пробы", "проб"
std::string ByteCountText(long long n);   // "байт", "байта", "байт"

// The answer to --version: the program's name and version, then its
// licence, each line ended by a newline.
std::string VersionText(const std::string& program);
