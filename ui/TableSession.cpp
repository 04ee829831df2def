/*
 * Keeps the program's one hash table along with its file name, its modified flag and an undo
 * stack. File commands (New, Open, Save, SaveAs) first go through SaveChangesFirst, then through
 * file locks that LockOrAsk retries while the person agrees. A record command runs in order:
 * BeginCommand or BeginRecordCommand captures the probe steps and the slot the add will replace,
 * the caller then changes the table, and RecordCommandDone, AddUnique, FillDone, RowEdited or
 * Clear reports the change. KeepChange compares the slots with the known_ copy and pushes the
 * differing rows as a TSlotsCommand. KnowTable resets that copy and empties the undo stack
 * whenever the table is loaded or emptied outside undo.
 */
#include "ui/TableSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoCommand>
#include <cstring>
#include <utility>

#include "files/FileLock.h"
#include "lab/TypingPreview.h"
#include "text/Cp1251.h"
#include "text/RussianWords.h"
#include "text/TextChanges.h"
#include "ui/Prompts.h"
#include "ui/StatusTexts.h"

// Points at the session's table while it lives; FreeTable nulls it only if it still points there.
THTable* HTable = nullptr;
bool Modified = false;
TRandom RandomGen;

namespace {

// The exception's message with a full stop appended.
QString ErrorText(const EInOutError& e) { return QString::fromStdString(e.what()) + QLatin1Char('.'); }

// A change with only its kind set; callers fill in the rest.
TTableChange ChangeOf(TTableChange::TKind kind) {
  TTableChange change;
  change.Kind = kind;
  return change;
}

// Enough commands to take back a lesson's worth of work; a clear of a full
// table keeps 71 slots twice, some 73 KB.
constexpr int kUndoLimit = 200;

// A key as a command's name shows it, quoted and cut as short messages do.
QString KeyInCaption(std::string_view key) { return QuoteKey(FromCp1251(key)); }

// Any op other than Add gets the deletion caption; a Find never reaches here, because
// RecordCommandDone keeps no command for it.
QString RecordCaption(TProbeOp op, const Str255& key) {
  return (op == TProbeOp::Add ? QCoreApplication::translate("TableSession", "добавление %1") : QCoreApplication::translate("TableSession", "удаление %1"))
      .arg(KeyInCaption(key.View()));
}

}  // namespace

// One row's slot as KeepChange found it changed, compared and copied as raw bytes.
struct TSlotChange {
  int Row;
  THSlot Before;
  THSlot After;
};

// One change to the table: the slots it changed, before and after, bytes and
// all (a cleared slot keeps its old characters, and the file carries them).
class TSlotsCommand : public QUndoCommand {
 public:
  // Built by KeepChange after the table already holds the change.
  TSlotsCommand(TTableSession& session, const QString& caption, std::vector<TSlotChange> changes)
      : QUndoCommand(caption), session_(session), changes_(std::move(changes)) {}

  void undo() override { Put(false); }
  void redo() override {
    // Pushed once the change was made: the first redo has nothing to do.
    if (std::exchange(fresh_, false)) return;
    Put(true);
  }

  std::vector<int> Rows() const {
    std::vector<int> rows;
    rows.reserve(changes_.size());
    for (const TSlotChange& c : changes_) rows.push_back(c.Row);
    return rows;
  }

 private:
  // Resetting known_ after writing the slots keeps the next KeepChange from recording this undo or
  // redo as a change of its own. With no table there is nothing to write.
  void Put(bool after) {
    THTable* table = session_.table_.get();
    if (!table) return;
    for (const TSlotChange& c : changes_) table->SetSlot(c.Row, after ? c.After : c.Before);
    session_.known_ = table->Slots;
  }

  TTableSession& session_;
  std::vector<TSlotChange> changes_;
  bool fresh_ = true;
};

TTableSession::TTableSession(QObject* parent) : QObject(parent) {
  undo_.setUndoLimit(kUndoLimit);
  OpenDialog.Kind = TFileDialog::Open;
  OpenDialog.Title = QCoreApplication::translate("TableSession", "Открытие файла");
  OpenDialog.Filter = QCoreApplication::translate("TableSession", "Файлы с данными (*.dat)");
  SaveDialog.Kind = TFileDialog::Save;
  // "даными" with one н: the save dialog's filter is spelt so on purpose.
  SaveDialog.Filter = QCoreApplication::translate("TableSession", "Файлы с даными (*.dat)");
}

TTableSession::~TTableSession() { FreeTable(); }

// Freeing first empties the undo stack and keeps HTable from pointing at a freed table; KnowTable
// then makes the new empty slots the baseline for undo.
void TTableSession::MakeTable(TCellView& view) {
  FreeTable();
  table_ = std::make_unique<THTable>(view, LinearC1, LinearC2);
  HTable = table_.get();
  KnowTable();
}

// HTable is cleared before the reset, so the global never points at freed memory.
void TTableSession::FreeTable() {
  if (HTable == table_.get()) HTable = nullptr;
  undo_.clear();
  table_.reset();
  pendingSteps_.reset();
}

// Emits only on a real change of the global flag.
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

// Records and fills are also sent as probes, with their steps and traces.
void TTableSession::Tell(const TTableChange& change) {
  emit TableChanged(change);
  if (change.Kind == TTableChange::Record || change.Kind == TTableChange::Fill) emit Probed(change);
}

// ---- files

bool TTableSession::SaveChangesFirst(QWidget* owner) {
  // True lets the caller go on. Yes goes on only if the save succeeded, and Cancel stops it.
  if (!IsModified()) return true;
  switch (Prompts().AskSaveChanges()) {
    case TAnswer::Yes: return Save(owner);
    case TAnswer::No: return true;
    case TAnswer::Cancel: break;
  }
  return false;
}

// The table is emptied in place; KnowTable drops all undo, and no disk file is remembered.
bool TTableSession::New(QWidget* owner) {
  if (!table_ || !SaveChangesFirst(owner)) return false;
  table_->Clear();
  KnowTable();
  SetFileName(QString());
  RememberDiskFile(QString());
  SetModified(false);
  Tell(ChangeOf(TTableChange::New));
  return true;
}

// The file name is kept so it can be restored if the lock is refused or the load throws. The
// folder is remembered even when the dialog is cancelled.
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
    Prompts().ShowMessage(owner, QCoreApplication::translate("TableSession", "Такого файла нет!"));
    return false;
  }
  try {
    // Shared with other readers: no save can be halfway through it meanwhile.
    const std::string path = NativePath(chosen.FileName);
    // false: a shared lock for reading, not for saving.
    const std::optional<TFileLock> lock =
        LockOrAsk(chosen.FileName, false, owner, [&] { return TFileLock::Try(path, TFileLock::Shared); });
    if (!lock) {
      SetFileName(previous);
      return false;
    }
    table_->LoadFromFile(path);
    KnowTable();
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
  // A file that is already named is checked for changes made by others; SaveAs passes false, since
  // its caller answered the replace question already.
  if (!fileName_.isEmpty()) return Write(fileName_, true, owner);
  return SaveAs(owner);
}

bool TTableSession::SaveAs(QWidget* owner) {
  if (!Prompts().Execute(owner, SaveDialog)) return false;
  QString fileName = SaveDialog.FileName;
  // For example "lab" becomes "lab.dat", while "lab.DAT" is kept as it is.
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
            // A zero wait keeps take from blocking. Busy becomes no lock, so LockOrAsk asks the
            // person; any other error goes to the outer catch.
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
  // Marks this undo position as the saved one, so UndoOrRedo can clear Modified when undo or redo
  // comes back here.
  undo_.setClean();
  SetModified(false);
  emit FileWritten(fileName);
  return true;
}

// True only for the name last loaded or saved, when its identity can be read now and differs from
// the one remembered; any other name gives false.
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

// The identity taken here is what ChangedOnDisk compares against before the next save.
void TTableSession::RememberDiskFile(const QString& fileName) {
  diskFileName_ = fileName;
  diskIdentity_ = IdentityOf(NativePath(fileName));
}

// ---- commands

void TTableSession::BeginCommand() {
  // Clears what an earlier command left pending, so none of it attaches to this one.
  pendingSteps_.reset();
  pendingSlot_.reset();
  pendingKeyChanges_.clear();
  emit CommandStarts();
}

// The steps are taken before the table changes. For an add that can succeed, the slot at its end
// is kept as it was, to be reported as the one replaced.
void TTableSession::BeginRecordCommand(TProbeOp op, const Str255& key) {
  BeginCommand();
  if (!table_) return;
  pendingSteps_ = ProbeSteps(*table_, op, key);
  if (op == TProbeOp::Add && pendingSteps_->Ok())
    pendingSlot_ = table_->Slots[static_cast<std::size_t>(pendingSteps_->End())];
}

// The typed text is converted to table bytes. The key is returned so the caller runs the operation
// on exactly these bytes, and ChangesText describes how the conversion altered the typing.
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
  // A find or a failed operation pushes no undo command and leaves Modified alone.
  if (changed) {
    KeepChange(RecordCaption(op, key));
    SetModified(true);
  }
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
  // InsertUnique writes only the slots, so the view is updated only for a stored record.
  if (stored) table_->DisplaySlot(add.Slot, table_->Slots[static_cast<std::size_t>(add.Slot)]);
  RecordCommandDone(TProbeOp::Add, record.Key, trace, stored);
  return add;
}

void TTableSession::KeyTyped(TProbeOp op, const QString& typed) {
  // Row -1 with empty text clears the preview.
  if (typed.isEmpty() || !table_) {
    emit KeyPreview(-1, QString());
    return;
  }
  // The key as the command would enter it.
  const Str255 key = Str255::From(ToTableText(typed.toStdString()).Bytes);
  const TProbeSteps steps = ProbeSteps(*table_, op, key);
  emit KeyPreview(steps.Home, QString::fromStdString(TypingPreview(steps, Cp1251ToUtf8)));
}

void TTableSession::RowEdited(int row) {
  // A row out of range still marks the table modified and is reported, but it gets no undo
  // command.
  if (table_ && row >= 0 && row < TableSize) {
    const THSlot& slot = table_->Slots[static_cast<std::size_t>(row)];
    // Captioned by the slot's key, or by the cell number when the slot is empty.
    KeepChange(slot.Key.Length > 0 ? QCoreApplication::translate("TableSession", "изменение %1").arg(KeyInCaption(slot.Key.View()))
                                   : QCoreApplication::translate("TableSession", "изменение ячейки %1").arg(row));
  }
  SetModified(true);
  TTableChange change = ChangeOf(TTableChange::Edit);
  change.Row = row;
  Tell(change);
}

void TTableSession::FillDone(const TFillResult& fill) {
  // A fill that inserted nothing pushes no command and leaves Modified alone.
  if (!fill.Inserted.empty()) {
    KeepChange(QCoreApplication::translate("TableSession", "случайное заполнение (%1)")
                   .arg(QString::fromStdString(Counted(static_cast<long long>(fill.Inserted.size()),
                                                       "запись", "записи", "записей"))));
    SetModified(true);
  }
  TTableChange change = ChangeOf(TTableChange::Fill);
  change.Filled = fill;
  Tell(change);
}

void TTableSession::Clear() {
  if (!table_) return;
  // Unlike New, this clear can be undone through KeepChange.
  table_->Clear();
  KeepChange(QCoreApplication::translate("TableSession", "удаление всех записей"));
  Tell(ChangeOf(TTableChange::Clear));
}

// ---- undo

void TTableSession::KeepChange(const QString& caption) {
  // Each of the TableSize rows is compared byte for byte with known_. An add that fills row 5
  // alone, for example, gives one TSlotChange. Pushing the command calls redo once, which fresh_
  // turns into nothing.
  if (!table_) return;
  std::vector<TSlotChange> changes;
  for (int r = 0; r < TableSize; ++r) {
    const THSlot& was = known_[static_cast<std::size_t>(r)];
    const THSlot& now = table_->Slots[static_cast<std::size_t>(r)];
    if (std::memcmp(&was, &now, sizeof(THSlot)) != 0) changes.push_back({r, was, now});
  }
  known_ = table_->Slots;
  if (!changes.empty()) undo_.push(new TSlotsCommand(*this, caption, std::move(changes)));
}

void TTableSession::KnowTable() {
  if (table_) known_ = table_->Slots;
  // Commands from before would hold Before values that no longer match the new baseline.
  undo_.clear();
}

void TTableSession::Undo() { UndoOrRedo(false); }

void TTableSession::Redo() { UndoOrRedo(true); }

void TTableSession::UndoOrRedo(bool redo) {
  if (!table_ || !(redo ? undo_.canRedo() : undo_.canUndo())) return;
  BeginCommand();
  // Undo takes the command just below the index and redo the one at it; it is read before the
  // stack moves. Every command KeepChange pushes is a TSlotsCommand.
  const auto* command = static_cast<const TSlotsCommand*>(undo_.command(undo_.index() - (redo ? 0 : 1)));
  TTableChange change = ChangeOf(TTableChange::Undo);
  change.Rows = command->Rows();
  change.Caption = command->text();
  change.Redone = redo;
  if (redo)
    undo_.redo();
  else
    undo_.undo();
  // Modified follows whether the stack is back at the position of the last save.
  SetModified(!undo_.isClean());
  Tell(change);
}
