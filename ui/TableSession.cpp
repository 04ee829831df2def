#include "ui/TableSession.h"

#include <QFileInfo>
#include <utility>

#include "files/FileLock.h"
#include "text/TextChanges.h"
#include "ui/Prompts.h"
#include "ui/StatusTexts.h"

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
    const std::string path = NativePath(chosen.FileName);
    const std::optional<TFileLock> lock =
        LockOrAsk(chosen.FileName, false, owner, [&] { return TFileLock::Try(path, TFileLock::Shared); });
    if (!lock) {
      SetFileName(previous);
      return false;
    }
    table_->LoadFromFile(path);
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
    const std::optional<TFileLock> lock =
        LockOrAsk(fileName, true, owner, [&]() -> std::optional<TFileLock> {
          try {
            TLockWait none;
            none.Limit = std::chrono::milliseconds(0);
            return TFileLock::IfPresent(path, TFileLock::Exclusive, none);
          } catch (const EInOutError& e) {
            if (e.Reason() == EInOutError::Busy) return std::nullopt;
            throw;
          }
        });
    if (!lock) return false;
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

std::optional<TFileLock> TTableSession::LockOrAsk(
    const QString& fileName, bool saving, QWidget* owner,
    const std::function<std::optional<TFileLock>()>& take) {
  // The window's thread never waits on another program: a person decides.
  for (;;) {
    if (std::optional<TFileLock> lock = take()) return lock;
    const long holder = LockHolderOf(NativePath(fileName));
    if (!Prompts().AskRetryBusy(owner, fileName, holder)) {
      const QString line = BusyFileLine(fileName, holder, saving);
      // The line may be cut in a narrow window: whole, with the file's path, in the tip.
      emit Note(line, line + QLatin1Char('\n') + QFileInfo(fileName).absoluteFilePath());
      return std::nullopt;
    }
  }
}

void TTableSession::RememberDiskFile(const QString& fileName) {
  diskFileName_ = fileName;
  diskIdentity_ = IdentityOf(NativePath(fileName));
}

// ---- commands

void TTableSession::BeginCommand() {
  pendingSteps_.reset();
  pendingSlot_.reset();
  pendingKeyChanges_.clear();
  emit CommandStarts();
}

void TTableSession::BeginRecordCommand(TProbeOp op, const Str255& key) {
  BeginCommand();
  if (!table_) return;
  pendingSteps_ = ProbeSteps(*table_, op, key);
  if (op == TProbeOp::Add && pendingSteps_->Ok())
    pendingSlot_ = table_->Slots[static_cast<std::size_t>(pendingSteps_->End())];
}

Str255 TTableSession::BeginRecordCommand(TProbeOp op, const QString& typed) {
  const TTableText entered = ToTableText(typed.toStdString());
  const Str255 key = Str255::From(entered.Bytes);
  BeginRecordCommand(op, key);
  pendingKeyChanges_ = QString::fromStdString(ChangesText(entered));
  return key;
}

void TTableSession::RecordCommandDone(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok) {
  TTableChange change = ChangeOf(TTableChange::Record);
  change.Op = op;
  change.Key = key;
  change.Trace = trace;
  change.Ok = ok;
  change.KeyChanges = std::exchange(pendingKeyChanges_, QString());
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

TUniqueAdd TTableSession::AddUnique(const THRecord& record) {
  if (!table_) return {};
  // The steps of the check, from the table as it still is.
  pendingSteps_ = UniqueAddSteps(*table_, record.Key);
  pendingSlot_.reset();
  if (pendingSteps_->Ok()) pendingSlot_ = table_->Slots[static_cast<std::size_t>(pendingSteps_->Target)];
  TProbeTrace trace;
  const TUniqueAdd add = InsertUnique(table_->Slots, table_->C1, table_->C2, record, &trace);
  const bool stored = add.Result == TUniqueAddResult::Stored;
  if (stored) table_->DisplaySlot(add.Slot, table_->Slots[static_cast<std::size_t>(add.Slot)]);
  RecordCommandDone(TProbeOp::Add, record.Key, trace, stored);
  return add;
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
