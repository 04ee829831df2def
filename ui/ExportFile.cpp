#include "ExportFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <exception>

#include "Prompts.h"

namespace {

QString ShortName(const QString& fileName) { return QFileInfo(fileName).fileName(); }

// A folder, a pipe or a device under the name is never written over; a link
// is followed to what it names.
bool RefuseNonFile(QWidget* owner, const QString& fileName) {
  const QFileInfo target(fileName);
  if (!target.exists() || target.isFile()) return false;
  Prompts().ShowError(owner, QStringLiteral("Не удалось сохранить «%1»: это не обычный файл.")
                                 .arg(ShortName(fileName)));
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

bool ExportFile(QWidget* owner, TFileDialog& dialog, const std::vector<TExportFormat>& formats,
                const std::function<QByteArray(std::size_t format)>& bytes) {
  if (formats.empty()) return false;
  QStringList filters;
  for (const TExportFormat& f : formats) filters << f.Filter;
  dialog.Kind = TFileDialog::Save;
  dialog.Filter = filters.join(QStringLiteral(";;"));
  if (!Prompts().Execute(owner, dialog)) return false;
  QString fileName = dialog.FileName;
  const std::size_t format = ChosenFormat(dialog, formats, fileName);
  if (RefuseNonFile(owner, fileName)) return false;
  if (QFileInfo::exists(fileName) && !Prompts().AskReplace(owner, fileName)) return false;
  QByteArray data;
  try {
    data = bytes(format);
  } catch (const std::exception&) {
    data.clear();
  }
  if (data.isEmpty()) {
    Prompts().ShowError(owner, QStringLiteral("Не удалось подготовить содержимое файла «%1».")
                                   .arg(ShortName(fileName)));
    return false;
  }
  return WriteExportFile(owner, fileName, data);
}

bool WriteExportFile(QWidget* owner, const QString& fileName, const QByteArray& bytes) {
  if (RefuseNonFile(owner, fileName)) return false;
  // QSaveFile writes beside the file and renames over it at the end, so a
  // failure or an interruption leaves an older file as it was. Every export
  // passes here: a stronger save belongs in this one place.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Prompts().ShowError(owner, QStringLiteral("Не удалось сохранить «%1»: %2.")
                                   .arg(ShortName(fileName), file.errorString()));
    return false;
  }
  return true;
}
