// The table session: the program's one table and what goes with it, in one
// place — whether it has unsaved changes, the file it belongs to and how
// that file looked on disk when it was last read or written, the lock taken
// on the file, and the random generator. The file commands live here, and
// every change to the table is told from here: the windows call the session
// and listen to its signals, never to each other.
//
// Every question and message goes through the prompts (ui/Prompts.h), so
// the session works, and is tested, without a window.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "files/FileLock.h"
#include "hash/ProbeSteps.h"
#include "hash/UHash.h"
#include "hash/UniqueInsert.h"
#include "lab/RandomFill.h"
#include "quality/Quality.h"
#include "ui/FileDialog.h"

class QWidget;

// The program's names for what the session keeps. HTable points at the
// session's table while there is one. Modified, true when the table has
// changed since the last New, Open or completed save, is where the session
// keeps that flag; RandomGen, the generator of the chart's keys and of the
// random fill, is seeded once at start-up, before any window. Only the
// session writes Modified.
extern THTable* HTable;
extern bool Modified;
extern TRandom RandomGen;

// What happened to the table, as the windows that show it are told.
struct TTableChange {
  enum TKind {
    Record,  // an add, find or delete of a record dialog (a find only looks)
    Edit,    // a row's info was replaced
    Clear,   // every slot made free, the file and Modified left as they were
    Fill,    // random records added
    New,     // a new, empty table with no file
    Open,    // the table read from its file
    Undo,    // an undo or a redo put slots back as they were (Rows, Caption)
  };
  TKind Kind = Record;

  // A record command: the operation, its key, the slots the table call
  // examined and what it returned.
  TProbeOp Op = TProbeOp::Find;
  Str255 Key{};
  TProbeTrace Trace;
  bool Ok = false;
  // The command's steps, checked to be its call's (StepsOfCall): taken
  // before the call when the command was begun with BeginRecordCommand,
  // and always there for a call that changed nothing (a find, a failure).
  std::optional<TProbeSteps> Steps;
  // An add that stored its record with Steps: the slot it went into as it
  // was before, for a stepper that shows the record only at the end.
  std::optional<THSlot> Replaced;
  // What entering a typed key in the table changed, in words (empty:
  // nothing): characters Windows-1251 lacks, bytes past the limit.
  QString KeyChanges;

  int Row = -1;                     // an edit's row
  // An undo's or redo's: the slots it changed, the command's name
  // ("добавление «abc»") and which of the two it was.
  std::vector<int> Rows;
  QString Caption;
  bool Redone = false;
  std::optional<TFillResult> Filled;  // a fill's records

  // Whether a free slot ended a failed search, as the status bar says it.
  bool EndFree() const { return Steps && Steps->EndFree(); }
};

class TTableSession : public QObject {
  Q_OBJECT

 public:
  explicit TTableSession(QObject* parent = nullptr);
  ~TTableSession() override;

  // The table over the view it draws into, with the program's linear step;
  // HTable points at it until FreeTable. It starts empty and undrawn.
  void MakeTable(TCellView& view);
  void FreeTable();
  THTable* Table() const { return table_.get(); }

  bool IsModified() const { return ::Modified; }
  void SetModified(bool modified);
  // The current file, the one Save writes to; empty: none.
  const QString& FileName() const { return fileName_; }
  void SetFileName(const QString& fileName);
  TRandom& Random() { return RandomGen; }

  // What the file dialogs show and remember between showings. The open
  // dialog starts on the current file.
  TFileDialog OpenDialog;
  TFileDialog SaveDialog;

  // The file commands, whole: the question about unsaved changes where one
  // is due, the dialogs, and every failure told through the prompts, over
  // `owner`. Each is true when the command was carried out.
  bool New(QWidget* owner);
  bool Open(QWidget* owner);
  bool Save(QWidget* owner);
  bool SaveAs(QWidget* owner);
  // With unsaved changes: asks whether to save them, and saves when told to.
  // True when whatever comes next may go on.
  bool SaveChangesFirst(QWidget* owner);
  // Writes the table to the file, holding the file's lock from the look at
  // the file to the save, so that nothing another program writes meanwhile
  // is lost unasked. With askIfChanged, a file changed on disk since it was
  // last read or written here is replaced only when the user agrees.
  bool Write(const QString& fileName, bool askIfChanged, QWidget* owner);
  // Whether the file under the name is not as it was when last read or
  // written here. A file gone since has nothing to lose, and a name never
  // read or written here nothing to compare with: neither has changed.
  bool ChangedOnDisk(const QString& fileName) const;

  // A command's before and after. Begin before anything else: whatever
  // plays an earlier path ends (CommandStarts). A record command's Begin
  // also takes the steps of the operation it may do from the table as it is
  // still; its Done, after the table call, sets Modified when the table
  // changed and tells the change with the call's trace.
  void BeginCommand();
  void BeginRecordCommand(TProbeOp op, const Str255& key);
  // The same for a key as typed in a dialog: returns it as it enters the
  // table, and the command's change tells what entering changed.
  Str255 BeginRecordCommand(TProbeOp op, const QString& typed);
  void RecordCommandDone(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok);
  // The add of "Проверять повтор ключа", begun as an add: the core's
  // InsertUnique in place of the table's Insert, told with its own steps
  // (UniqueAddSteps), and done as RecordCommandDone does.
  TUniqueAdd AddUnique(const THRecord& record);
  // After a row's info was replaced: a change, whatever the row.
  void RowEdited(int row);
  // After a random fill: a change when anything was added.
  void FillDone(const TFillResult& fill);
  // A record dialog's key field as it is typed, before its command is
  // given: the windows that show the table are told where the key would go
  // (KeyPreview). Empty text ends the preview. Nothing is changed.
  void KeyTyped(TProbeOp op, const QString& typed);

  // Empties the table. Modified stays as it was: a New or Open after it
  // asks about unsaved changes only if a record command made some.
  void Clear();

  // Every change to the table, kept so that it can be taken back: each
  // command holds the slots it changed as they were before and after. New
  // and Open start it afresh; a save marks the place the file matches.
  QUndoStack& UndoStack() { return undo_; }
  // Takes back or makes again the last change, as a command: whatever plays
  // ends first, nothing is played, and the change told names the slots.
  // Modified then says whether the table differs from the file's state
  // marked by the last save, New or Open. The file itself is never touched.
  void Undo();
  void Redo();

 signals:
  void CommandStarts();
  // The table changed, or a record command looked at it: every window that
  // shows it catches up.
  void TableChanged(const TTableChange& change);
  // Then, for a change that walked probe paths (a record command, a fill),
  // the paths for the window that marks them in its grid and may play them
  // step by step. It comes after every TableChanged listener, so that
  // nothing they do in catching up ends a path that has begun to play.
  void Probed(const TTableChange& change);
  void FileChanged(const QString& fileName);
  void ModifiedChanged(bool modified);
  // The table was written to the file.
  void FileWritten(const QString& fileName);
  // Where a key being typed would go: its home slot and the line that says
  // what the command would do; home -1 and no line when the preview ends.
  void KeyPreview(int home, const QString& line);
  // A word for the status bar about a command that ended without doing
  // what it was asked (a busy file the user gave up on).
  void Note(const QString& text, const QString& toolTip);

 private:
  void RememberDiskFile(const QString& fileName);
  // The file's lock, taken without waiting: while another program holds it,
  // the user is asked whether to try again. nullopt when the user gave up,
  // which the status bar is told. take returns nullopt for a busy file.
  std::optional<TFileLock> LockOrAsk(const QString& fileName, bool saving, QWidget* owner,
                                     const std::function<std::optional<TFileLock>()>& take);
  void Tell(const TTableChange& change);
  // The one place a change to the table enters the undo stack: the slots
  // that differ from what the session last knew, under the command's name.
  void KeepChange(const QString& caption);
  // The table as it is now becomes what the session knows, with no undo.
  void KnowTable();
  void UndoOrRedo(bool redo);

  std::unique_ptr<THTable> table_;
  QString fileName_;
  // The file as it was on disk when this session last read or wrote it (no
  // identity: there was none), so that Save sees another program's change.
  QString diskFileName_;
  std::optional<TFileIdentity> diskIdentity_;
  // The steps of the record command under way, taken before its table call.
  std::optional<TProbeSteps> pendingSteps_;
  std::optional<THSlot> pendingSlot_;  // the slot the pending add would fill
  QString pendingKeyChanges_;

  QUndoStack undo_;
  // The slots as of the last change told, to which the next is compared.
  std::array<THSlot, TableSize> known_{};

  friend class TSlotsCommand;
};
