/*
 * An edit field that lets through only up to ten decimal digits and reads them back as an unsigned
 * 32-bit seed, or as none.
 */
#include "ui/SeedEdit.h"

#include <QCoreApplication>
#include <QRegularExpressionValidator>
#include <limits>

TSeedEdit::TSeedEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
}

std::optional<std::uint32_t> TSeedEdit::Seed() const {
  bool ok = false;
  const qulonglong seed = text().trimmed().toULongLong(&ok);
  // Ten digits reach 9999999999, past 4294967295, so the range is checked here; empty text fails
  // the parse and gives none too.
  if (!ok || seed > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(seed);
}

bool TSeedEdit::IsEmpty() const { return text().trimmed().isEmpty(); }

void TSeedEdit::SetSeed(std::uint32_t seed) { setText(QString::number(seed)); }

QString TSeedEdit::RangeWords() {
  return QCoreApplication::translate("SeedEdit", "целое число от 0 до %1").arg(std::numeric_limits<std::uint32_t>::max());
}
