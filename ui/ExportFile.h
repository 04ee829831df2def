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

// One kind of file an export offers: its line in the dialog's filter and the
// suffix its files take.
struct TExportFormat {
  QString Filter;  // "Рисунок PNG (*.png)"
  QString Suffix;  // "png"
};

// A picture as PNG (format 0) or SVG (format 1); numbers as CSV.
const std::vector<TExportFormat>& PictureFormats();
const std::vector<TExportFormat>& CsvFormats();

// Asks for a name through the prompts in `dialog` (its filter made of the
// formats; it keeps the name and the filter chosen for next time). A name
// that ends in none of the formats' suffixes gets the chosen filter's; an
// existing file is replaced only when the prompts allow it. Then the bytes
// of the chosen format, by its index in `formats`, are written whole. True
// when the file was written; a failure is reported through the prompts.
// `what` names the file in failure messages ("рисунок": "Не удалось
// сохранить рисунок «…»: …"), or nothing.
bool ExportFile(QWidget* owner, TFileDialog& dialog, const std::vector<TExportFormat>& formats,
                const std::function<QByteArray(std::size_t format)>& bytes,
                const QString& what = QString());

// Writes the bytes to the file through the table's safe save: whole or not
// at all, refusing a name that is something other than a file (a folder, a
// pipe, a device) or a read-only file; true when done, a failure reported
// through the prompts with the system's words.
bool WriteExportFile(QWidget* owner, const QString& fileName, const QByteArray& bytes,
                     const QString& what = QString());
