// The field a seed is typed into, in every window that takes one: digits
// only, ten at most, and read here alone.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <optional>

class TSeedEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TSeedEdit(QWidget* parent = nullptr);

  // The seed the field holds; none when it is empty or beyond 32 bits.
  std::optional<std::uint32_t> Seed() const;
  bool IsEmpty() const;
  void SetSeed(std::uint32_t seed);

  // What a seed may be, for the windows' messages: "целое число от 0 до
  // 4294967295".
  static QString RangeWords();
};
