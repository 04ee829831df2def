#include "ui/TableSession.h"

#include <QFileInfo>
#include <utility>

#include "files/FileLock.h"
#include "ui/Prompts.h"

THTable* HTable = nullptr;
bool Modified = false;
TRandom RandomGen;

namespace {

QString ErrorText(const EInOutError& e) { return QString::fromStdString(e.what()) + QLatin1Char('.'); }

TTableChange ChangeOf(TTableChange::TKind kind) {
  TTableChange change;
  change.Kind = kind;
  return change;
}

}  // namespace

TTableSession::TTableSession(QObject* parent) : QObject(parent) {
  OpenDialog.Kind = TFileDialog::Open;
  OpenDialog.Title = QStringLiteral("Открытие файла");
  OpenDialog.Filter = QStringLiteral("Файлы с данными (*.dat)");
  SaveDialog.Kind = TFileDialog::Save;
  // "даными" with one н: the save dialog's filter is spelt so on purpose.
  SaveDialog.Filter = QStringLiteral("Файлы с даными (*.dat)");
}

TTableSession::~TTableSession() { FreeTable(); }

void TTableSession::MakeTable(TCellView& view) {
  FreeTable();
  table_ = std::make_unique<THTable>(view, LinearC1, LinearC2);
  HTable = table_.get();
}

void TTableSession::FreeTable() {
  if (HTable == table_.get()) HTable = nullptr;
  table_.reset();
  pendingSteps_.reset();
}

void TTableSession::SetModified(bool modified) {
  if (::Modified == modified) return;
  ::Modified = modified;
  emit ModifiedChanged(modified);
}

void TTableSession::SetFileName(const QString& fileName) {
  if (fileName_ == fileName) return;
  fileName_ = fileName;
  emit FileChanged(fileName);
}

void TTableSession::Tell(const TTableChange& change) {
  emit TableChanged(change);
  if (change.Kind == TTableChange::Record || change.Kind == TTableChange::Fill) emit Probed(change);
}

// ---- files

bool TTableSession::SaveChangesFirst(QWidget* owner) {
  if (!IsModified()) return true;
  switch (Prompts().AskSaveChanges()) {
    case TAnswer::Yes: return Save(owner);
    case TAnswer::No: return true;
    case TAnswer::Cancel: break;
  }
  return false;
}

bool TTableSession::New(QWidget* owner) {
  if (!table_ || !SaveChangesFirst(owner)) return false;
  table_->Clear();
  SetFileName(QString());
  RememberDiskFile(QString());
  SetModified(false);
  Tell(ChangeOf(TTableChange::New));
  return true;
}

bool TTableSession::Open(QWidget* owner) {
  if (!table_ || !SaveChangesFirst(owner)) return false;
  const QString previous = fileName_;
  TFileDialog chosen = OpenDialog;
  chosen.FileName = fileName_;
  const bool confirmed = Prompts().Execute(owner, chosen);
  OpenDialog.Folder = chosen.Folder;
  if (!confirmed) return false;
  OpenDialog.SelectedFilter = chosen.SelectedFilter;
  // A name confirmed in the dialog is current, also when it then fails.
  SetFileName(chosen.FileName);
  const QFileInfo file(chosen.FileName);
  if (!file.exists() || file.isDir()) {
    // The missing name stays current: a later Save creates it, asking first
    // should another program have made it meanwhile.
    RememberDiskFile(chosen.FileName);
    Prompts().ShowMessage(owner, QStringLiteral("Такого файла нет!"));
    return false;
  }
  try {
    // Shared with other readers: no save can be halfway through it meanwhile.
    const TFileLock lock(NativePath(chosen.FileName), TFileLock::Shared);
    table_->LoadFromFile(NativePath(chosen.FileName));
    RememberDiskFile(chosen.FileName);
  } catch (const EInOutError& e) {
    // The file that failed to load must not become the one Save writes to.
    SetFileName(previous);
    Prompts().ShowError(owner, ErrorText(e));
    return false;
  }
  SetModified(false);
  Tell(ChangeOf(TTableChange::Open));
  return true;
}

bool TTableSession::Save(QWidget* owner) {
  if (!fileName_.isEmpty()) return Write(fileName_, true, owner);
  return SaveAs(owner);
}

bool TTableSession::SaveAs(QWidget* owner) {
  if (!Prompts().Execute(owner, SaveDialog)) return false;
  QString fileName = SaveDialog.FileName;
  if (!fileName.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) fileName += QLatin1String(".dat");
  if (QFileInfo::exists(fileName) && !Prompts().AskReplace(owner, fileName)) return false;
  if (!Write(fileName, false, owner)) return false;
  SetFileName(fileName);
  return true;
}

bool TTableSession::Write(const QString& fileName, bool askIfChanged, QWidget* owner) {
  if (!table_) return false;
  const std::string path = NativePath(fileName);
  try {
    // Our turn with the command-line tool, from the look at the file to the
    // save, so that nothing it writes meanwhile is lost unasked.
    const TFileLock lock = TFileLock::IfPresent(path, TFileLock::Exclusive);
    if (askIfChanged && ChangedOnDisk(fileName) && !Prompts().AskReplaceChanged(owner, fileName))
      return false;
    table_->SaveToFile(path);
    RememberDiskFile(fileName);
  } catch (const EInOutError& e) {
    Prompts().ShowError(owner, ErrorText(e));
    return false;
  }
  SetModified(false);
  emit FileWritten(fileName);
  return true;
}

bool TTableSession::ChangedOnDisk(const QString& fileName) const {
  const std::optional<TFileIdentity> now = IdentityOf(NativePath(fileName));
  return fileName == diskFileName_ && now && now != diskIdentity_;
}

void TTableSession::RememberDiskFile(const QString& fileName) {
  diskFileName_ = fileName;
  diskIdentity_ = IdentityOf(NativePath(fileName));
}

// ---- commands

void TTableSession::BeginCommand() {
  pendingSteps_.reset();
  pendingSlot_.reset();
  emit CommandStarts();
}

void TTableSession::BeginRecordCommand(TProbeOp op, const Str255& key) {
  BeginCommand();
  if (!table_) return;
  pendingSteps_ = ProbeSteps(*table_, op, key);
  if (op == TProbeOp::Add && pendingSteps_->Ok())
    pendingSlot_ = table_->Slots[static_cast<std::size_t>(pendingSteps_->End())];
}

void TTableSession::RecordCommandDone(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok) {
  TTableChange change = ChangeOf(TTableChange::Record);
  change.Op = op;
  change.Key = key;
  change.Trace = trace;
  change.Ok = ok;
  std::optional<TProbeSteps> steps = std::exchange(pendingSteps_, std::nullopt);
  const std::optional<THSlot> replaced = std::exchange(pendingSlot_, std::nullopt);
  const bool changed = ok && op != TProbeOp::Find;
  // A call that changed nothing leaves the table as its steps found it.
  if ((!steps || !StepsOfCall(*steps, op, key, trace, ok)) && !changed && table_)
    steps = ProbeSteps(*table_, op, key);
  if (steps && StepsOfCall(*steps, op, key, trace, ok)) {
    change.Steps = std::move(steps);
    if (op == TProbeOp::Add && ok) change.Replaced = replaced;
  }
  if (changed) SetModified(true);
  Tell(change);
}

void TTableSession::RowEdited(int row) {
  SetModified(true);
  TTableChange change = ChangeOf(TTableChange::Edit);
  change.Row = row;
  Tell(change);
}

void TTableSession::FillDone(const TFillResult& fill) {
  if (!fill.Inserted.empty()) SetModified(true);
  TTableChange change = ChangeOf(TTableChange::Fill);
  change.Filled = fill;
  Tell(change);
}

void TTableSession::Clear() {
  if (!table_) return;
  table_->Clear();
  Tell(ChangeOf(TTableChange::Clear));
}
