// Files the windows export for a report: pictures and numbers. Every export
// is written here and nowhere else, so that all of them are as safe as this
// one place makes them.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "ui/FileDialog.h"

class QWidget;

// One kind of file an export offers: its line in the dialog's filter, the
// suffix its files take, and what makes the file's bytes.
struct TExportFormat {
  QString Filter;  // "Рисунок PNG (*.png)"
  QString Suffix;  // "png"
  std::function<QByteArray()> Bytes;
};

// The formats of every export of a picture, PNG and then SVG, each with the
// writer given for it; of numbers, CSV.
std::vector<TExportFormat> PictureFormats(std::function<QByteArray()> png, std::function<QByteArray()> svg);
std::vector<TExportFormat> CsvFormats(std::function<QByteArray()> csv);

// Asks for a name through the prompts in `dialog` (its filter made of the
// formats; it keeps the name and the filter chosen for next time). A name
// that ends in none of the formats' suffixes gets the chosen filter's; an
// existing file is replaced only when the prompts allow it. Then the chosen
// format's bytes are written whole. True when the file was written; a
// failure is reported through the prompts. `what` names the file in failure
// messages ("рисунок": "Не удалось сохранить рисунок «…»: …"), or nothing.
bool ExportFile(QWidget* owner, TFileDialog& dialog, const std::vector<TExportFormat>& formats,
                const QString& what = QString());

// Writes the bytes to the file through the table's safe save: whole or not
// at all, refusing a name that is something other than a file (a folder, a
// pipe, a device) or a read-only file; true when done, a failure reported
// through the prompts with the system's words.
bool WriteExportFile(QWidget* owner, const QString& fileName, const QByteArray& bytes,
                     const QString& what = QString());
