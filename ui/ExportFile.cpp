#include "ui/ExportFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <exception>
#include <string_view>
#include <utility>

#include "files/SafeSave.h"
#include "hash/UHash.h"
#include "ui/Prompts.h"

namespace {

QString ShortName(const QString& fileName) { return QFileInfo(fileName).fileName(); }

// "Не удалось сохранить «name»" or, with what, "Не удалось сохранить рисунок «name»".
QString CannotSave(const QString& what, const QString& fileName) {
  const QString head = what.isEmpty() ? QCoreApplication::translate("ExportFile", "Не удалось сохранить")
                                      : QCoreApplication::translate("ExportFile", "Не удалось сохранить ") + what;
  return head + QStringLiteral(" «") + ShortName(fileName) + QStringLiteral("»");
}

// The system's words for a failure, as the table's files report them.
QString Reason(const EInOutError& e) { return QString::fromStdString(e.what()); }

// A folder, a pipe or a device under the name is refused before anyone is
// asked to replace it; a link is followed to what it names.
bool RefuseNonFile(QWidget* owner, const QString& fileName, const QString& what) {
  const QFileInfo target(fileName);
  if (!target.exists() || target.isFile()) return false;
  Prompts().ShowError(owner, CannotSave(what, fileName) + QStringLiteral(": ") +
                                 Reason(EInOutError(EInOutError::AccessDenied, EACCES)) +
                                 QLatin1Char('.'));
  return true;
}

// The format the name's own suffix says, else the one of the filter chosen
// (the first when the filter is none of them), and the name with its suffix.
std::size_t ChosenFormat(const TFileDialog& dialog, const std::vector<TExportFormat>& formats,
                         QString& fileName) {
  for (std::size_t k = 0; k < formats.size(); ++k)
    if (fileName.endsWith(QLatin1Char('.') + formats[k].Suffix, Qt::CaseInsensitive)) return k;
  std::size_t chosen = 0;
  for (std::size_t k = 0; k < formats.size(); ++k)
    if (dialog.SelectedFilter == formats[k].Filter) chosen = k;
  fileName += QLatin1Char('.') + formats[chosen].Suffix;
  return chosen;
}

}  // namespace

std::vector<TExportFormat> PictureFormats(std::function<QByteArray()> png, std::function<QByteArray()> svg) {
  return {{QCoreApplication::translate("ExportFile", "Рисунок PNG (*.png)"), QStringLiteral("png"), std::move(png)},
          {QCoreApplication::translate("ExportFile", "Рисунок SVG (*.svg)"), QStringLiteral("svg"), std::move(svg)}};
}

std::vector<TExportFormat> CsvFormats(std::function<QByteArray()> csv) {
  return {{QCoreApplication::translate("ExportFile", "Числа CSV (*.csv)"), QStringLiteral("csv"), std::move(csv)}};
}

bool ExportFile(QWidget* owner, TFileDialog& dialog, const std::vector<TExportFormat>& formats,
                const QString& what) {
  if (formats.empty()) return false;
  QStringList filters;
  for (const TExportFormat& f : formats) filters << f.Filter;
  dialog.Kind = TFileDialog::Save;
  dialog.Filter = filters.join(QStringLiteral(";;"));
  if (!Prompts().Execute(owner, dialog)) return false;
  QString fileName = dialog.FileName;
  const std::size_t format = ChosenFormat(dialog, formats, fileName);
  if (RefuseNonFile(owner, fileName, what)) return false;
  if (QFileInfo::exists(fileName) && !Prompts().AskReplace(owner, fileName)) return false;
  QByteArray data;
  try {
    if (formats[format].Bytes) data = formats[format].Bytes();
  } catch (const std::exception&) {
    data.clear();
  }
  if (data.isEmpty()) {
    Prompts().ShowError(owner, QCoreApplication::translate("ExportFile", "Не удалось подготовить содержимое файла «%1».")
                                   .arg(ShortName(fileName)));
    return false;
  }
  return WriteExportFile(owner, fileName, data, what);
}

bool WriteExportFile(QWidget* owner, const QString& fileName, const QByteArray& bytes,
                     const QString& what) {
  if (RefuseNonFile(owner, fileName, what)) return false;
  // Saved as tables are: whole or not at all, never into a FIFO or over a
  // read-only file, the old file's mode and attributes kept.
  try {
    SaveFileSafely(NativePath(fileName),
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const EInOutError& e) {
    Prompts().ShowError(owner, CannotSave(what, fileName) + QStringLiteral(": ") + Reason(e) +
                                   QLatin1Char('.'));
    return false;
  }
  return true;
}
