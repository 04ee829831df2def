#include "ui/QtPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

#include "text/RussianWords.h"
#include "ui/StatusTexts.h"

namespace {

// A box centred on its screen once it has its final size, which a message
// box settles only as it is shown.
class TScreenCentredBox : public QMessageBox {
 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (const QScreen* s = screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(s->availableGeometry().center());
      move(frame.topLeft());
    }
  }
};

// The file dialog's type words that Qt's own Russian translation lacks;
// files keep their MIME type's comment, which follows the default locale.
class TFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return info.isRoot() ? QStringLiteral("Диск") : QStringLiteral("Папка");
    return QFileIconProvider::type(info);
  }
};

// Owns the type words for as long as the dialog that uses them.
class TFileTypesHolder : public QObject {
 public:
  explicit TFileTypesHolder(QObject* parent) : QObject(parent) {}
  TFileTypes Types;
};

// A file's size as a Russian file manager writes it: bytes counted as our
// words count them, larger sizes in units of 1024 with Russian names.
QString FileSize(qint64 bytes) {
  if (bytes < 1024) return QString::fromStdString(ByteCountText(bytes));
  return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

// A folder's listing with sizes and dates written as the default locale
// writes them: the file system model writes them as the system's does.
class TLocalListing : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role == Qt::DisplayRole && files) {
      const QModelIndex source = mapToSource(index);
      if (index.column() == kSizeColumn && !files->isDir(source))
        return FileSize(files->size(source));
      if (index.column() == kDateColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }

  static constexpr int kSizeColumn = 1;
  static constexpr int kTypeColumn = 2;
  static constexpr int kDateColumn = 3;
};

// The list of files in the default locale's words.
void ListInTheProgramsLocale(QFileDialog& d) {
  d.setIconProvider(&(new TFileTypesHolder(&d))->Types);
  d.setProxyModel(new TLocalListing(&d));
}

// The widest text each column of the file list shows, in the default locale.
QStringList ColumnSamples(int column) {
  const QLocale here;
  switch (column) {
    case TLocalListing::kSizeColumn:
      return {FileSize(1023), FileSize(1023 * 1024 + 1000), FileSize(Q_INT64_C(1023) * 1024 * 1024 * 1024)};
    case TLocalListing::kTypeColumn: {
      // Folders, and the kinds of file the program writes or is shown.
      QStringList words{QStringLiteral("Папка")};
      const QMimeDatabase types;
      for (const char* kind : {"application/octet-stream", "image/png", "image/svg+xml", "text/plain"})
        words << types.mimeTypeForName(QLatin1String(kind)).comment();
      return words;
    }
    case TLocalListing::kDateColumn:
      return {here.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)};
    default:
      return {};
  }
}

// The columns after the name as wide as their widest text; returns their sum.
int FitDetailColumns(QHeaderView* header, const QFontMetrics& fm) {
  const int pad = 3 * fm.averageCharWidth();
  int total = 0;
  for (int c = 1; c < header->count(); ++c) {
    QStringList texts = ColumnSamples(c);
    texts << header->model()->headerData(c, Qt::Horizontal).toString();
    int width = 0;
    for (const QString& t : texts) width = std::max(width, fm.horizontalAdvance(t) + pad);
    header->resizeSection(c, std::max(header->sectionSize(c), width));
    total += header->sectionSize(c);
  }
  // The names take what the other columns leave.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  return total;
}

// Sizes, types, dates and the places beside the list whole at the dialog's
// start size, with room for names of some forty letters.
void FitColumns(QFileDialog& d) {
  auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* places = d.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = d.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (!view || !places || !splitter || splitter->count() != 2) return;
  const QFontMetrics fm(view->font());
  const int columns = FitDetailColumns(view->header(), fm);
  const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() + fm.averageCharWidth();
  const int listWidth = 40 * fm.averageCharWidth() + columns + 3 * fm.height();
  splitter->setSizes({placesWidth, listWidth});
  const QSize hint = d.sizeHint();
  QSize size(std::max(hint.width(), placesWidth + listWidth + 4 * fm.height()), hint.height());
  // Never wider or higher than the screen: the list's columns scroll.
  if (const QScreen* screen = d.screen()) size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 40));
  d.resize(size);
}

}  // namespace

int CaptionWidth(const QString& caption) {
  // Title bars write their caption in bold, beside the window's icon and
  // three buttons, each with its padding about a line and a half wide, and a
  // margin to spare.
  QFont title = QApplication::font("QMdiSubWindowTitleBar");
  title.setBold(true);
  const QFontMetrics fm(title);
  return fm.horizontalAdvance(caption) + 9 * fm.height();
}

namespace {

// The title of plain boxes: the application's own name.
QString AppTitle() { return QGuiApplication::applicationDisplayName(); }

std::unique_ptr<QMessageBox> NewBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                    const QString& text) {
  std::unique_ptr<QMessageBox> box(owner ? new QMessageBox(owner) : new TScreenCentredBox);
  box->setIcon(icon);
  box->setWindowTitle(title);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  // The box sizes itself by its contents; its row of buttons, as wide as the
  // box inside its margins, makes room for the caption too.
  if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
    const QMargins m = box->layout() ? box->layout()->contentsMargins() : QMargins();
    buttons->setMinimumWidth(CaptionWidth(title) - m.left() - m.right());
  }
  return box;
}

// One OK button that Enter and Esc both press.
std::unique_ptr<QMessageBox> OkBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
  auto box = NewBox(owner, icon, title, text);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  return box;
}

// A question about replacing a file, with Да and Нет.
std::unique_ptr<QMessageBox> YesNoReplaceBox(QWidget* owner, const QString& text) {
  auto box = NewBox(owner, QMessageBox::Question, AppTitle(), text);
  QPushButton* yes = box->addButton(QStringLiteral("Да"), QMessageBox::ActionRole);
  QPushButton* no = box->addButton(QStringLiteral("Нет"), QMessageBox::ActionRole);
  yes->setObjectName(QStringLiteral("Yes"));
  no->setObjectName(QStringLiteral("No"));
  // Replacing loses the old file, so a hasty Enter keeps it.
  box->setDefaultButton(no);
  box->setEscapeButton(no);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text) {
  return OkBox(owner, QMessageBox::NoIcon, AppTitle(), text);
}

std::unique_ptr<QMessageBox> MakeSaveChangesBox() {
  // No owner, so that it is centred on the screen. The buttons share one role
  // so that every desktop keeps them in this order.
  auto box = NewBox(nullptr, QMessageBox::Information, QStringLiteral("Information"),
                    QStringLiteral("Файл изменен! Хотите сохранить?"));
  QPushButton* yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::ActionRole);
  QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::ActionRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
  yes->setObjectName(QStringLiteral("Yes"));
  no->setObjectName(QStringLiteral("No"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  box->setDefaultButton(yes);
  box->setEscapeButton(cancel);
  return box;
}

std::unique_ptr<QMessageBox> MakeReplaceBox(QWidget* owner, const QString& fileName) {
  return YesNoReplaceBox(owner, QStringLiteral("Файл «%1» уже существует. Заменить его?")
                                    .arg(QFileInfo(fileName).fileName()));
}

std::unique_ptr<QMessageBox> MakeReplaceChangedBox(QWidget* owner, const QString& fileName) {
  return YesNoReplaceBox(
      owner, QStringLiteral("Файл «%1» изменён на диске после открытия или сохранения. Заменить его?")
                 .arg(QFileInfo(fileName).fileName()));
}

std::unique_ptr<QMessageBox> MakeRetryBusyBox(QWidget* owner, const QString& fileName, long holder) {
  auto box = NewBox(owner, QMessageBox::Warning, AppTitle(), BusyFileQuestion(fileName, holder));
  QPushButton* retry = box->addButton(QStringLiteral("Повторить"), QMessageBox::ActionRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::ActionRole);
  retry->setObjectName(QStringLiteral("Retry"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  // Trying again loses nothing; Esc gives up.
  box->setDefaultButton(retry);
  box->setEscapeButton(cancel);
  return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text) {
  return OkBox(owner, QMessageBox::Critical, AppTitle(), text);
}

std::unique_ptr<QMessageBox> MakeAboutBox(const QString& caption, const QString& text) {
  return OkBox(nullptr, QMessageBox::Information, caption, text);
}

const QString AllFilesFilter = QStringLiteral("Все файлы (*)");

QString StartFolder(const TFileDialog& dialog) {
  if (!dialog.FileName.isEmpty()) {
    const QString own = QFileInfo(dialog.FileName).absolutePath();
    if (QFileInfo(own).isDir()) return own;
  }
  if (!dialog.Folder.isEmpty() && QFileInfo(dialog.Folder).isDir())
    return QFileInfo(dialog.Folder).absoluteFilePath();
  return QDir::currentPath();
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, const TFileDialog& dialog) {
  auto d = std::make_unique<QFileDialog>(owner, dialog.Title);
  ListInTheProgramsLocale(*d);
  const QStringList own = dialog.Filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  d->setNameFilters(QStringList(own) << AllFilesFilter);
  // The filter chosen last, when it is one of the dialog's own; every file
  // is a look around, not where the dialog starts.
  d->selectNameFilter(own.contains(dialog.SelectedFilter) ? dialog.SelectedFilter : own.value(0));
  // Any name may be typed: a missing file is the caller's to report, and an
  // existing one the caller's to ask about.
  d->setFileMode(QFileDialog::AnyFile);
  if (dialog.Kind == TFileDialog::Save) {
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    d->setAcceptMode(QFileDialog::AcceptOpen);
  }
  d->setDirectory(StartFolder(dialog));
  if (!dialog.FileName.isEmpty()) d->selectFile(QFileInfo(dialog.FileName).fileName());
  FitColumns(*d);
  return d;
}

namespace {

// Shows a box until it is answered, then gives the keyboard back to the
// window it was shown over: a window manager may pass it to another window
// of the program when the box goes.
void ExecOver(QWidget* owner, QMessageBox& box) {
  box.exec();
  if (owner && owner->isVisible()) owner->window()->activateWindow();
}

}  // namespace

TAnswer AnswerOf(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  if (!b) return TAnswer::Cancel;
  if (b->objectName() == QLatin1String("Yes")) return TAnswer::Yes;
  if (b->objectName() == QLatin1String("No")) return TAnswer::No;
  return TAnswer::Cancel;
}

bool ReplaceAllowed(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  return b && b->objectName() == QLatin1String("Yes");
}

void TQtPrompts::ShowMessage(QWidget* owner, const QString& text) {
  ExecOver(owner, *MakeMessageBox(owner, text));
}

TAnswer TQtPrompts::AskSaveChanges() {
  auto box = MakeSaveChangesBox();
  box->exec();
  return AnswerOf(*box);
}

bool TQtPrompts::AskReplace(QWidget* owner, const QString& fileName) {
  auto box = MakeReplaceBox(owner, fileName);
  ExecOver(owner, *box);
  return ReplaceAllowed(*box);
}

bool TQtPrompts::AskReplaceChanged(QWidget* owner, const QString& fileName) {
  auto box = MakeReplaceChangedBox(owner, fileName);
  box->exec();
  return ReplaceAllowed(*box);
}

bool RetryChosen(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  return b && b->objectName() == QLatin1String("Retry");
}

bool TQtPrompts::AskRetryBusy(QWidget* owner, const QString& fileName, long holder) {
  auto box = MakeRetryBusyBox(owner, fileName, holder);
  ExecOver(owner, *box);
  return RetryChosen(*box);
}

void TQtPrompts::ShowError(QWidget* owner, const QString& text) {
  ExecOver(owner, *MakeErrorBox(owner, text));
}

void TQtPrompts::ShowAbout(const QString& caption, const QString& text) {
  MakeAboutBox(caption, text)->exec();
}

bool TQtPrompts::Execute(QWidget* owner, TFileDialog& dialog) {
  auto d = MakeFileDialog(owner, dialog);
  const bool accepted = d->exec() == QDialog::Accepted;
  // The folder it showed last existed then, whatever the answer.
  dialog.Folder = d->directory().absolutePath();
  if (!accepted) return false;
  const QStringList files = d->selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return false;
  dialog.FileName = files.first();
  dialog.SelectedFilter = d->selectedNameFilter();
  return true;
}

// The prompts in use: the Qt ones are the default, so they answer for
// Prompts() here, and Prompts.h knows of no implementation.
namespace {

TPrompts* current = nullptr;

}  // namespace

TPrompts& Prompts() {
  static TQtPrompts qt;
  return current ? *current : qt;
}

TPrompts* SetPrompts(TPrompts* prompts) {
  TPrompts* previous = current;
  current = prompts;
  return previous;
}

std::optional<QString> TQtPrompts::AskText(QWidget* owner, const QString& label, int maxLength) {
  QInputDialog d(owner);
  d.setInputMode(QInputDialog::TextInput);
  // Titled as the window that asks.
  if (owner) d.setWindowTitle(owner->window()->windowTitle());
  d.setLabelText(label);
  d.setOkButtonText(QStringLiteral("OK"));
  d.setCancelButtonText(QStringLiteral("Отмена"));
  if (auto* edit = d.findChild<QLineEdit*>()) edit->setMaxLength(maxLength);
  const bool accepted = d.exec() == QDialog::Accepted;
  if (owner && owner->isVisible()) owner->window()->activateWindow();
  if (!accepted) return std::nullopt;
  return d.textValue();
}
