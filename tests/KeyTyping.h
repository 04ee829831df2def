// Typing into a field the way a person does, for the window tests and the
// memory-check driver alike.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

// Clears the field and types the text one key at a time; letters beyond
// Latin-1 come as the text of an unnamed key, as a keyboard layout sends them.
inline void TypeKeys(QLineEdit* edit, const QString& text) {
  edit->clear();
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(edit, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}
