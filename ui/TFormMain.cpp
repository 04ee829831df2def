#include "ui/TFormMain.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "hash/Stats.h"
#include "hash/UHash.h"
#include "lab/RandomFill.h"
#include "quality/Chart.h"
#include "render/ChartRender.h"
#include "text/Cp1251.h"
#include "ui/Appearance.h"
#include "ui/ElidedLabel.h"
#include "ui/ExportFile.h"
#include "ui/ImageView.h"
#include "ui/ProbePlayer.h"
#include "ui/Settings.h"
#include "ui/Prompts.h"
#include "ui/StatusTexts.h"
#include "ui/Forms.h"
#include "ui/StringGrid.h"
#include "ui/TFormAnalysis.h"
#include "ui/TFormCalc.h"
#include "ui/TFormExercises.h"
#include "ui/TFormExperiments.h"
#include "ui/TFormFill.h"
#include "ui/TFormHelp.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

TFormMain* FormMain = nullptr;

// Made before any translator is installed: kept in Russian, translated where shown.
const QString TFormMain::ChartOffCaption = QString::fromUtf8(QT_TRANSLATE_NOOP("TFormMain", "Оценка &качества"));
const QString TFormMain::ChartOnCaption = QString::fromUtf8(QT_TRANSLATE_NOOP("TFormMain", "К &таблице"));

QString TFormMain::Shown(const QString& caption) {
  return QCoreApplication::translate("TFormMain", caption.toUtf8().constData());
}

namespace {

// Brings the status bar up to date however a command ends.
class TStatusUpdate {
 public:
  explicit TStatusUpdate(TFormMain* window) : window_(window) {}
  ~TStatusUpdate() { window_->UpdateStatus(); }
  TStatusUpdate(const TStatusUpdate&) = delete;
  TStatusUpdate& operator=(const TStatusUpdate&) = delete;

 private:
  TFormMain* window_;
};

}  // namespace

TFormMain::TFormMain(TTableSession& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QCoreApplication::translate("TFormMain", "Задание 1"));
  setFont(SmallFont());
  // The tool bar is not a dock to be hidden from a context menu.
  setContextMenuPolicy(Qt::NoContextMenu);

  LoadPictures();
  MakeClientArea();
  MakeToolBar();
  MakeMenus();
  MakeToolButtons();
  MakeCalculatorCorner();
  MakeStatusBar();
  MakeChartActions();
  ListenToSession();

  PlaceWindow(this, QPoint(231, 137), QSize(411, 355));
  FormMain = this;
  FormCreate();
}

void TFormMain::UpdateStatus() {
  if (!HTable) return;
  const TTableStats st = TableStats(*HTable);
  StatsLabel->SetText(StatsLine(st), StatsToolTip(st));
  ShowFileLine();
  UpdateRowTips();
}

void TFormMain::ShowFileLine() {
  const QString file = FileLine(CurrentFileName(), Modified);
  FileLabel->SetText(file, FileToolTip(CurrentFileName(), Modified));
  // The name keeps its room, up to the label's most, beside a long message.
  FileLabel->setMinimumWidth(
      std::min(FileLabel->fontMetrics().horizontalAdvance(file) + 2, FileLabel->maximumWidth()));
}

void TFormMain::UpdateRowTips() {
  for (int r = 0; r < TableSize; ++r) SGMain->SetRowToolTip(r, SlotToolTip(*HTable, r));
}

void TFormMain::TableChanged(const TTableChange& change) {
  UpdateStatus();
  if (change.Kind == TTableChange::New || change.Kind == TTableChange::Open) SGMain->scrollToTop();
  if (change.Kind == TTableChange::Undo) {
    // The slots put back are marked, not played: no path led to them.
    SGMain->MarkRows(change.Rows, TProbeRole::End);
    ShowNote(UndoLine(change.Redone, change.Caption), UndoToolTip(change.Redone, change.Caption, change.Rows));
  }
}

void TFormMain::ShowProbes(const TTableChange& change) {
  if (change.Kind == TTableChange::Fill) {
    if (change.Filled) ShowFill(*change.Filled);
    return;
  }
  if (!HTable) return;
  if (change.Trace.empty()) {
    if (!change.KeyChanges.isEmpty()) ShowNote(KeyChangedLine(change.KeyChanges), change.KeyChanges);
    return;
  }
  const bool endFree = change.EndFree();
  if (MStep->isChecked() && change.Steps) {
    // A path is played where it can be seen.
    if (ChartShown()) N8Click();
    // The operation is done; only its picture is played, and the end shown
    // as it is without stepping. A stored record shows in its row at the
    // end, not before the path reaches it.
    std::vector<TPlayPart> parts;
    parts.push_back(TPlayPart{*change.Steps, QString(), {}});
    std::optional<int> row;
    // The check's add may store in a deleted slot it passed: its Target.
    const bool checked = change.Steps->Target >= 0;
    if (change.Replaced) {
      row = checked ? change.Steps->Target : change.Steps->End();
      parts.back().Before = [row = *row, was = *change.Replaced] { HTable->DisplaySlot(row, was); };
    }
    std::optional<TProbeSteps> steps;
    if (checked) steps = change.Steps;
    Player->Play(std::move(parts), [this, op = change.Op, key = change.Key, trace = change.Trace,
                                    ok = change.Ok, endFree, row, changes = change.KeyChanges, steps] {
      if (row && HTable) HTable->DisplaySlot(*row, HTable->Slots[static_cast<std::size_t>(*row)]);
      ShowProbesAtOnce(op, key, trace, ok, endFree, changes, steps ? &*steps : nullptr);
    });
    return;
  }
  const bool checked = change.Steps && change.Steps->Target >= 0;
  ShowProbesAtOnce(change.Op, change.Key, change.Trace, change.Ok, endFree, change.KeyChanges,
                   checked ? &*change.Steps : nullptr);
}

void TFormMain::ShowFill(const TFillResult& fill) {
  if (fill.Longest >= 0) {
    const TFillInsert& longest = fill.Inserted[static_cast<std::size_t>(fill.Longest)];
    // The marks first: new marks take the old words away.
    SGMain->MarkProbes(longest.Trace);
    ProbeLabel->SetText(FillMessage(fill), FillDetails(fill));
  } else if (fill.Status == TFillStatus::InsertFailed && !fill.FailedTrace.empty()) {
    // An add fails only where every slot it looked at is full: no free slot
    // ended it.
    ShowProbesAtOnce(TProbeOp::Add, fill.FailedKey, fill.FailedTrace, false, false);
  }
}

void TFormMain::EndPlaying() { TProbePlayer::FinishAny(); }

void TFormMain::ShowProbesAtOnce(TProbeOp op, const Str255& key, const TProbeTrace& trace, bool ok,
                                 bool endFree, const QString& keyChanges, const TProbeSteps* checked) {
  const QString text = FromCp1251(key.View());
  QString line, details;
  if (checked) {
    // The path as walked, and where the record went or the key is as its
    // end: a deleted slot passed on the way may be where the record went.
    TProbeTrace marked = trace;
    if (checked->Target >= 0 && checked->Target != trace.back()) marked.push_back(checked->Target);
    SGMain->MarkProbes(marked);
    line = CheckedAddMessage(text, *checked);
    details = CheckedAddDetails(text, *checked);
  } else {
    SGMain->MarkProbes(trace);
    line = ProbeMessage(op, text, trace, ok, endFree);
    details = ProbeDetails(op, text, trace, ok, endFree);
  }
  // The surprise first: the table worked on another key than the one typed.
  if (!keyChanges.isEmpty()) {
    line = KeyChangedLine(keyChanges) + QStringLiteral(". ") + line;
    details = KeyChangedLine(keyChanges) + QStringLiteral(".\n") + details;
  }
  ProbeLabel->SetText(line, details);
}

void TFormMain::ClearProbeMessage() { ProbeLabel->SetText(QString()); }

void TFormMain::ShowNote(const QString& text, const QString& toolTip) { ProbeLabel->SetText(text, toolTip); }

void TFormMain::FormCreate() {
  raise();
  FormResize();
  session_.SetModified(false);
  session_.MakeTable(*SGMain);
  MNew->trigger();
}

void TFormMain::FormResize() {
  const int width = SGMain->width() / SGMain->columnCount() - 20;
  for (int c = 0; c < SGMain->columnCount(); ++c) SGMain->setColumnWidth(c, width < 0 ? 0 : width);
  const int height = SGMain->font().pointSize() + 5;
  SGMain->verticalHeader()->setDefaultSectionSize(height);
  for (int r = 0; r < SGMain->rowCount(); ++r) SGMain->setRowHeight(r, height);
}

void TFormMain::KeepChoices() { KeepMainChoices(*MResearch, *MPace, session_, PictureDialog); }

void TFormMain::FormClose() {
  // The other windows are still there to give their dialogs' folders.
  StoreFolders(session_, PictureDialog);
  session_.FreeTable();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  // The grid follows the window through the layout, after the window's own
  // resize: its columns are sized once it has its new width.
  if (watched == SGMain && event->type() == QEvent::Resize) FormResize();
  // A picture of the new size from the same counts: new keys come only with
  // the command.
  if (watched == Image1 && event->type() == QEvent::Resize && ChartShown()) DrawChart();
  if (watched == Image1 && event->type() == QEvent::MouseMove && ChartShown())
    ShowChartPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
  if (watched == SGMain && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      for (const auto& [listener, entered] : enterWatchers_)
        if (listener && entered()) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (HTable && !session_.SaveChangesFirst(this)) {
    // A save may have been tried: the file and the mark may have changed.
    UpdateStatus();
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TFormMain::MNewClick() {
  const TStatusUpdate status(this);
  session_.New(this);
}

void TFormMain::MOpenClick() {
  const TStatusUpdate status(this);
  session_.Open(this);
}

void TFormMain::MSaveClick() {
  const TStatusUpdate status(this);
  session_.Save(this);
}

void TFormMain::MSaveAsClick() {
  const TStatusUpdate status(this);
  session_.SaveAs(this);
}

void TFormMain::N3Click() {
  EnsureDialogs();
  FormAdd->Present();
}

void TFormMain::N4Click() {
  // The row's state is read from the grid's state word, as shown, not from
  // the slot: a row whose state byte is no state keeps its old word.
  const int r = SGMain->SelectionTop();
  if (SGMain->Cell(2, r) != QLatin1String("full")) return;
  EnsureDialogs();
  FormEdit->Present();
}

void TFormMain::N5Click() {
  EnsureDialogs();
  FormFind->Present();
}

void TFormMain::N6Click() {
  const TStatusUpdate status(this);
  session_.Clear();
}

void TFormMain::N7Click() {
  EnsureDialogs();
  FormDel->Present();
}

void TFormMain::MUndoClick() {
  const TStatusUpdate status(this);
  // The table is shown where its marks can be seen.
  if (ChartShown()) N8Click();
  session_.Undo();
}

void TFormMain::MRedoClick() {
  const TStatusUpdate status(this);
  if (ChartShown()) N8Click();
  session_.Redo();
}

void TFormMain::N8Click() {
  if (ChartShown()) {
    SGMain->setVisible(true);
    Image1->setToolTip(QString());
    UpdateLegend();
    N8->setText(Shown(ChartOffCaption));
    MChartCopy->setEnabled(false);
    MChartSave->setEnabled(false);
    return;
  }
  // New keys each time, drawn as the command-line tool draws them.
  chart_ = MakeChartData(EvaluateAll(IdealKeysPerBucket, session_.Random()));
  SGMain->setVisible(false);
  UpdateLegend();
  DrawChart();
  N8->setText(Shown(ChartOnCaption));
  MChartCopy->setEnabled(true);
  MChartSave->setEnabled(true);
}

bool TFormMain::ChartShown() const { return chart_ && SGMain->isHidden(); }

void TFormMain::DrawChart() {
  const QSize size = Image1->size();
  if (!chart_ || size.isEmpty()) return;
  chartSize_ = size;
  Image1->SetPicture(
      RenderChartImage(size.width(), size.height(), *chart_, Image1->devicePixelRatioF()));
}

void TFormMain::ShowChartPoint(QPoint pos) {
  // The picture is drawn at the view's size from its top-left corner.
  const int slot = ChartSlotAt(chartSize_.width(), pos.x());
  const QString text =
      slot < 0 ? QString() : QString::fromStdString(ChartSlotText(chart_->Counts, slot, chart_->Ideal));
  Image1->setToolTip(text);
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(Image1->mapToGlobal(pos), text, Image1);
}

void TFormMain::EndKeyPreview() {
  // A command's own marks and words take the preview's place.
  SGMain->MarkPreviewRow(-1);
  previewLine_ = QString();
}

void TFormMain::ShowKeyPreview(int home, const QString& line) {
  SGMain->MarkPreviewRow(home);
  const bool showing = !previewLine_.isNull() && ProbeLabel->text() == previewLine_;
  if (home < 0) {
    if (showing) ProbeLabel->SetText(coveredLine_, coveredTip_);
    previewLine_ = QString();
    return;
  }
  if (!showing) {
    coveredLine_ = ProbeLabel->text();
    coveredTip_ = ProbeLabel->toolTip();
  }
  previewLine_ = line;
  ProbeLabel->SetText(line);
}

void TFormMain::MCalcClick() {
  if (!FormCalc) new TFormCalc(this, session_);
  FormCalc->Present();
}

void TFormMain::MFillClick() { TFormFill::Ask(this, session_); }

void TFormMain::MExperimentsClick() {
  if (!FormExperiments) new TFormExperiments(this);
  FormExperiments->show();
  FormExperiments->raise();
  FormExperiments->activateWindow();
}

void TFormMain::MExercisesClick() {
  if (!FormExercises) new TFormExercises(this, session_, this);
  FormExercises->Present();
}

void TFormMain::MAnalysisClick() {
  if (!FormAnalysis) new TFormAnalysis(this);
  FormAnalysis->Present();
}

void TFormMain::MChartCopyClick() {
  if (!chart_) return;
  // At one pixel a point, as large as the chart is on the screen.
  QGuiApplication::clipboard()->setImage(
      RenderChartImage(chartSize_.width(), chartSize_.height(), *chart_));
  ShowNote(PictureCopiedLine(), PictureCopiedToolTip(chartSize_.width(), chartSize_.height()));
}

void TFormMain::MChartSaveClick() {
  if (!chart_) return;
  const int W = chartSize_.width(), H = chartSize_.height();
  ExportFile(this, PictureDialog,
             PictureFormats([&] { return RenderChartPng(W, H, *chart_); },
                            [&] { return RenderChartSvg(W, H, *chart_); }),
             QCoreApplication::translate("TFormMain", "рисунок"));
}

void TFormMain::ShowGrid() {
  // The grid in sight, not the chart.
  if (!SGMain->isVisible() && isVisible()) N8->trigger();
  raise();
}

void TFormMain::WatchRows(QObject* listener, std::function<void(int row)> picked,
                          std::function<bool()> entered) {
  connect(SGMain, &QTableWidget::currentCellChanged, listener, [picked](int row) { picked(row); });
  connect(SGMain, &QTableWidget::cellClicked, listener, [picked](int row) { picked(row); });
  enterWatchers_.emplace_back(listener, std::move(entered));
}

void TFormMain::ShowInCalculator(const QString& key) {
  MCalc->trigger();
  if (FormCalc) FormCalc->Edit1->setText(key);
}

void TFormMain::MHelpPagesClick() {
  // The window in use, before the help comes up over it.
  QWidget* active = QApplication::activeWindow();
  if (!FormHelp) new TFormHelp(this, [grid = SGMain] { return grid->DeletedTint(); });
  if (active == FormHelp) return;
  FormHelp->ShowPage(HelpPageOf(active ? active : this));
}

void TFormMain::MAboutClick() {
  // "О порграмме" in the caption and "иследовать" in the task are spelt so
  // on purpose: the box shows the assignment as it was handed out.
  const QStringList lines{
      QCoreApplication::translate("TFormMain", "Курс «Алгоритмы и структуры данных»: хеширование, задание 1"),
      QCoreApplication::translate("TFormMain", "Авторы: разработчики hashlab, 2026; свободная программа, GPL-3.0-or-later"),
      QString(36, QLatin1Char('_')),
      QCoreApplication::translate("TFormMain", "Текст задания: разработать несколько хеш-функций"),
      QCoreApplication::translate("TFormMain", "для случая, когда ключевое поле имеет тип string"),
      QCoreApplication::translate("TFormMain", "и иследовать качество предложенных хеш-функций."),
      QCoreApplication::translate("TFormMain", "Результаты должны быть представлены в виде графиков"),
  };
  Prompts().ShowAbout(QCoreApplication::translate("TFormMain", "О порграмме"), lines.join(QLatin1Char('\n')));
}
