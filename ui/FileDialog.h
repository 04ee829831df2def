// What a file dialog shows and remembers between showings: it is kept by the
// window that owns it and handed to the prompts each time it is shown.
#pragma once

#include <QFile>
#include <QString>
#include <string>

struct TFileDialog {
  enum TKind { Open, Save };

  TKind Kind = Open;
  QString Title;     // empty: the toolkit's own title
  QString Filter;    // "Description (*.ext)", several joined by ";;"
  QString FileName;  // the name it starts on; the name confirmed in it
  QString SelectedFilter;  // the filter it starts on; the one confirmed with the name
  // The folder it was last in, which existed then: where it starts when the
  // folder of FileName is gone or was never there.
  QString Folder;
};

// A file name as the system spells it, for the table's core and the safe
// save, which take bytes.
inline std::string NativePath(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}
