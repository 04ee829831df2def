/*
 * Keeps one process-wide QSettings in a function-local static and binds widgets to keys: each Keep
 * overload applies a stored value when the key exists and the value fits, then connects the
 * widget's change signal to write it back. Put syncs after every write and stops all writing at
 * the first failure, while Tell reports at most one problem per start and holds it until
 * SetSettingsNote gives a receiver. StartSettings must come before the Keep functions, which do
 * nothing while no QSettings exists; dialog folders are written only by StoreFolders.
 */
#include "ui/Settings.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

#include "ui/ProbePlayer.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TableSession.h"

namespace {

// Settings is null before StartSettings, after StopSettings and after a failed read; Writable
// turns false at any failed write until the next start; Told lets one problem through per start;
// Line and ToolTip hold one awaiting Note.
struct TKept {
  std::unique_ptr<QSettings> Settings;
  bool Writable = false;
  bool Told = false;
  QString Line, ToolTip;  // a problem not yet told
  std::function<void(const QString&, const QString&)> Note;
};

TKept& Kept() {
  static TKept kept;
  return kept;
}

// Without a receiver the problem is stored and a later one replaces it, since Told stays false;
// with one, the first is delivered and later ones are dropped.
void Tell(const QString& line, const QString& toolTip) {
  TKept& k = Kept();
  if (k.Told) return;
  if (!k.Note) {
    k.Line = line;
    k.ToolTip = toolTip;
    return;
  }
  k.Told = true;
  k.Note(line, toolTip);
}

QString FilePath() { return Kept().Settings ? QDir::toNativeSeparators(Kept().Settings->fileName()) : QString(); }

void Put(const QString& key, const QVariant& value) {
  TKept& k = Kept();
  if (!k.Settings || !k.Writable) return;
  k.Settings->setValue(key, value);
  // Syncing after each value brings a failed write to light at once.
  k.Settings->sync();
  if (k.Settings->status() == QSettings::NoError) return;
  // Said once; the rest of the run keeps its choices without trying again.
  k.Writable = false;
  Tell(QCoreApplication::translate("Settings", "Настройки не сохраняются"),
       QCoreApplication::translate("Settings", "Не удалось записать файл настроек\n%1\nВыбранное в этом сеансе не запомнится.")
           .arg(FilePath()));
}

// Nullopt both when not started and when the key is absent, so callers then apply nothing rather
// than an empty QVariant.
std::optional<QVariant> Get(const QString& key) {
  const TKept& k = Kept();
  if (!k.Settings || !k.Settings->contains(key)) return std::nullopt;
  return k.Settings->value(key);
}

bool Started() { return Kept().Settings != nullptr; }

// Each kind of choice restored from its key, when kept and still valid, and
// kept from then on as it changes.
void Keep(const QString& key, QAction* action) {
  // Restoring before connecting keeps the applied value from being written straight back; the
  // action as context ends the connection with it.
  if (const auto v = Get(key)) action->setChecked(v->toBool());
  QObject::connect(action, &QAction::toggled, action, [key](bool on) { Put(key, on); });
}

void Keep(const QString& key, QAbstractButton* button) {
  // A radio button's group unchecks the others: only the checked one is kept.
  if (const auto v = Get(key); v && (v->toBool() || !button->autoExclusive())) button->setChecked(v->toBool());
  // When another radio button in the group is checked, this one's toggled(false) writes false,
  // keeping the group's keys in step.
  QObject::connect(button, &QAbstractButton::toggled, button, [key](bool on) { Put(key, on); });
}

// usable: whether the box may start on what it now shows.
void Keep(const QString& key, QComboBox* box, const std::function<bool()>& usable = {}) {
  if (const auto v = Get(key)) {
    bool ok = false;
    const int index = v->toInt(&ok);
    const int was = box->currentIndex();
    // Example: in a box of three items a stored 5 is ignored and a stored 2 is applied; if usable
    // then refuses what the box shows, the index from before comes back.
    if (ok && index >= 0 && index < box->count()) box->setCurrentIndex(index);
    if (usable && !usable()) box->setCurrentIndex(was);
  }
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [key](int index) { Put(key, index); });
}

void Keep(const QString& key, QSpinBox* box) {
  if (const auto v = Get(key)) {
    bool ok = false;
    const int value = v->toInt(&ok);
    // A value outside the box's range is left unapplied, not clamped.
    if (ok && value >= box->minimum() && value <= box->maximum()) box->setValue(value);
  }
  QObject::connect(box, &QSpinBox::valueChanged, box, [key](int value) { Put(key, value); });
}

// A dialog starts in its last folder while that folder is there.
void RestoreFolder(const QString& key, TFileDialog& dialog) {
  // A folder since removed leaves the dialog's own starting folder in place.
  if (const auto v = Get(key); v && QFileInfo(v->toString()).isDir()) dialog.Folder = v->toString();
}

void StoreFolder(const QString& key, const TFileDialog& dialog) {
  // An empty folder is never written and an unchanged one is skipped; a missing key compares
  // unequal and is written.
  if (!dialog.Folder.isEmpty() && Get(key) != QVariant(dialog.Folder)) Put(key, dialog.Folder);
}

}  // namespace

void StartSettings(bool reset) {
  TKept& k = Kept();
  // An earlier QSettings is replaced and both flags start fresh, while a pending note and the
  // receiver carry over.
  k.Settings = std::make_unique<QSettings>();
  k.Writable = true;
  k.Told = false;
  if (reset) {
    k.Settings->clear();
    // Syncing the clear at once makes the status read below say whether the file could be written.
    k.Settings->sync();
  }
  // The first read happens as the settings are made; a file that is there
  // but cannot be read is neither used nor written over.
  if (!reset && k.Settings->status() != QSettings::NoError) {
    // Taken before the reset, as FilePath needs the settings object.
    const QString path = FilePath();
    k.Settings.reset();
    k.Writable = false;
    Tell(QCoreApplication::translate("Settings", "Настройки не прочитаны"),
         QCoreApplication::translate("Settings", "Файл настроек не прочитать:\n%1\nОкна открыты как в первый раз; выбранное в этом "
                        "сеансе не запомнится, а сам файл остаётся как был.")
             .arg(path));
    return;
  }
  // A failed reset keeps the cleared settings for reading but stops writing.
  if (reset && k.Settings->status() != QSettings::NoError) {
    k.Writable = false;
    Tell(QCoreApplication::translate("Settings", "Настройки не сброшены"),
         QCoreApplication::translate("Settings", "Не удалось записать файл настроек\n%1").arg(FilePath()));
  }
}

void StopSettings() {
  TKept& k = Kept();
  // The receiver set by SetSettingsNote stays.
  k.Settings.reset();
  k.Writable = false;
  k.Told = false;
  k.Line.clear();
  k.ToolTip.clear();
}

QSettings* KeptSettings() { return Kept().Settings.get(); }

std::optional<QVariant> KeptValue(const QString& key) { return Get(key); }

void KeepValue(const QString& key, const QVariant& value) {
  // Only a changed value is written, sparing a sync per call.
  if (Get(key) != value) Put(key, value);
}

void SetSettingsNote(std::function<void(const QString&, const QString&)> note) {
  TKept& k = Kept();
  k.Note = std::move(note);
  // A problem met earlier is delivered now; exchange empties the stored text so it is not sent
  // twice.
  if (k.Note && !k.Told && !k.Line.isEmpty()) {
    k.Told = true;
    k.Note(std::exchange(k.Line, QString()), std::exchange(k.ToolTip, QString()));
  }
}

void KeepMainChoices(QMenu& research, QMenu& paceMenu, TTableSession& session, TFileDialog& chart) {
  if (!Started()) return;
  // The options of "Исследование" by name, whichever there are.
  for (QAction* a : research.actions())
    if (a->isCheckable() && !a->objectName().isEmpty()) Keep(QStringLiteral("research/") + a->objectName(), a);
  const QString pace = QStringLiteral("research/pace");
  const auto& paces = TProbePlayer::Paces();
  const QList<QAction*> paceItems = paceMenu.actions();
  // Pace items pair with TProbePlayer::Paces() by position, up to the shorter list; a stored pace
  // matching none of them selects nothing.
  for (qsizetype i = 0; i < paceItems.size() && i < static_cast<qsizetype>(paces.size()); ++i) {
    const int ms = paces[static_cast<std::size_t>(i)].Ms;
    // trigger, not a bare check, so anything else connected to triggered acts on the restored
    // pace; this item's own write is connected only after, so restoring writes nothing.
    if (const auto v = Get(pace); v && v->toInt() == ms) paceItems[i]->trigger();
    QObject::connect(paceItems[i], &QAction::triggered, paceItems[i], [pace, ms] { Put(pace, ms); });
  }
  RestoreFolder(QStringLiteral("folders/open"), session.OpenDialog);
  RestoreFolder(QStringLiteral("folders/save"), session.SaveDialog);
  RestoreFolder(QStringLiteral("folders/chart"), chart);
}

void KeepChoices(TFormExperiments& w) {
  if (!Started()) return;
  const QString g = QStringLiteral("experiments/");
  Keep(g + QStringLiteral("home"), w.HomeBox);
  Keep(g + QStringLiteral("linear"), w.LinearButton);
  Keep(g + QStringLiteral("quadratic"), w.QuadraticButton);
  Keep(g + QStringLiteral("double"), w.DoubleButton);
  Keep(g + QStringLiteral("c1"), w.C1Edit);
  Keep(g + QStringLiteral("c2"), w.C2Edit);
  Keep(g + QStringLiteral("trials"), w.TrialsEdit);
  Keep(g + QStringLiteral("clockSeed"), w.ClockSeedBox);
  Keep(g + QStringLiteral("logScale"), w.LogScaleBox);
  Keep(g + QStringLiteral("linearTheory"), w.LinearEstimatesBox);
  Keep(g + QStringLiteral("uniformTheory"), w.UniformEstimatesBox);
  RestoreFolder(QStringLiteral("folders/experimentsPicture"), w.PictureDialog);
  RestoreFolder(QStringLiteral("folders/experimentsNumbers"), w.NumbersDialog);
}

void KeepChoices(TFormExercises& w) {
  if (!Started()) return;
  // The level chooses the set only where no number or code gives one.
  const QString g = QStringLiteral("exercises/");
  Keep(g + QStringLiteral("level"), w.LevelBox);
  Keep(g + QStringLiteral("table"), w.TableBox);
  Keep(g + QStringLiteral("kind"), w.KindBox);
}

void KeepChoices(TFormAnalysis& w) {
  if (!Started()) return;
  const QString g = QStringLiteral("analysis/");
  // A file of keys is asked for when chosen, so the window does not start on one.
  Keep(g + QStringLiteral("set"), w.SetBox, [&w] { return w.CurrentSet() != TKeySet::File; });
  Keep(g + QStringLiteral("count"), w.CountBox);
  for (QCheckBox* box : w.FunctionBoxes)
    if (box) Keep(g + QStringLiteral("show/") + box->objectName(), box);
  for (QCheckBox* box : w.ReferenceBoxes)
    if (box) Keep(g + QStringLiteral("show/") + box->objectName(), box);
  RestoreFolder(QStringLiteral("folders/analysisKeys"), w.KeysDialog);
  RestoreFolder(QStringLiteral("folders/analysisPicture"), w.PictureDialog);
  RestoreFolder(QStringLiteral("folders/analysisNumbers"), w.CsvDialog);
}

void StoreFolders(const TTableSession& session, const TFileDialog& chart) {
  if (!Started()) return;
  StoreFolder(QStringLiteral("folders/open"), session.OpenDialog);
  StoreFolder(QStringLiteral("folders/save"), session.SaveDialog);
  StoreFolder(QStringLiteral("folders/chart"), chart);
  // Other windows' folders are stored only when those windows were made in this run.
  if (FormExperiments) {
    StoreFolder(QStringLiteral("folders/experimentsPicture"), FormExperiments->PictureDialog);
    StoreFolder(QStringLiteral("folders/experimentsNumbers"), FormExperiments->NumbersDialog);
  }
  if (FormAnalysis) {
    StoreFolder(QStringLiteral("folders/analysisKeys"), FormAnalysis->KeysDialog);
    StoreFolder(QStringLiteral("folders/analysisPicture"), FormAnalysis->PictureDialog);
    StoreFolder(QStringLiteral("folders/analysisNumbers"), FormAnalysis->CsvDialog);
  }
}
