/*
 * Turns probe traces, table statistics, file names and undo steps into translated status-bar lines
 * and tooltips, wrapping the core's std::string texts (probe counts, figures, quoted keys,
 * outcomes, the stats tooltip) as QString. Messages come in pairs: a short line for the bar and
 * full sentences for the tooltip, with PathDetails building the long form for plain and checked
 * operations and ProbePath writing the slot lists for both. The functions keep no state; the probe
 * and fill texts return an empty string when there is no path or nothing was added.
 */
#include "ui/StatusTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "lab/RandomFill.h"
#include "lab/TheoryText.h"
#include "text/Cp1251.h"
#include "text/RussianWords.h"

QString ProbeCount(int n) { return QString::fromStdString(ProbeCountText(n)); }

QString StatsNumber(double v) { return QString::fromStdString(ProbeFigure(v)); }

QString QuoteKey(const QString& key) { return QString::fromStdString(QuotedKey(key.toStdString())); }

QString ProbePath(const TProbeTrace& trace, bool brief) {
  constexpr std::size_t kHead = 6, kTail = 3;
  const QString arrow = QStringLiteral(" → ");
  QStringList parts;
  for (std::size_t k = 0; k < trace.size(); ++k) {
    // brief shortens only paths of more than ten slots, so the ellipsis always stands for at least
    // two; it keeps the first six and last three. Example: twelve slots print indices 0 to 5, then
    // the ellipsis, then k is set to 8 and the loop's increment resumes at 9, printing 9, 10 and
    // 11.
    if (brief && trace.size() > kHead + kTail + 1 && k == kHead) {
      parts << QString(QChar(0x2026));
      k = trace.size() - kTail - 1;
      continue;
    }
    parts << QString::number(trace[k]);
  }
  return parts.join(arrow);
}

QString ProbeMessage(TProbeOp op, const QString& key, const TProbeTrace& trace, bool ok,
                     bool endFree) {
  // An empty trace has no home or end slot to name, so nothing is said.
  if (trace.empty()) return {};
  const int end = trace.back();
  QString what;
  switch (op) {
    case TProbeOp::Add: what = ok ? QCoreApplication::translate("StatusTexts", "Добавлен") : QCoreApplication::translate("StatusTexts", "Не добавлен"); break;
    case TProbeOp::Find: what = ok ? QCoreApplication::translate("StatusTexts", "Найден") : QCoreApplication::translate("StatusTexts", "Не найден"); break;
    case TProbeOp::Delete: what = ok ? QCoreApplication::translate("StatusTexts", "Удалён") : QCoreApplication::translate("StatusTexts", "Не удалён"); break;
  }
  // A success names the slot where the path ended; a failed add found no room; a failed search or
  // delete either stopped at a free slot or met none free.
  QString outcome;
  if (ok)
    outcome = QCoreApplication::translate("StatusTexts", "ячейка %1").arg(end);
  else if (op == TProbeOp::Add)
    outcome = QCoreApplication::translate("StatusTexts", "мест нет");
  else if (endFree)
    outcome = QCoreApplication::translate("StatusTexts", "до свободной %1").arg(end);
  else
    outcome = QCoreApplication::translate("StatusTexts", "свободных нет");
  // The hash shown is the trace's first slot, the home; the probe count is the trace's length.
  return QCoreApplication::translate("StatusTexts", "%1 %2: хеш %3, %4, %5")
      .arg(what, QuoteKey(key), QString::number(trace.front()),
           ProbeCount(static_cast<int>(trace.size())), outcome);
}

namespace {

// The full sentences of a path: what was done with the key, its home, the
// slots in rows, and `outcome` in the stepper's words.
QString PathDetails(const QString& what, const QString& key, const TProbeTrace& trace, std::string outcomeText) {
  // The core's outcome is made a sentence: first letter raised, full stop added.
  QString outcome = QString::fromStdString(outcomeText);
  outcome[0] = outcome[0].toUpper();
  outcome += QLatin1Char('.');
  // The path in rows of a dozen slots, so that a long one stays readable.
  constexpr std::size_t kRow = 12;
  QStringList rows;
  // Example: thirty slots give rows of 12, 12 and 6, each written unabridged, and the join puts an
  // arrow at the end of each row before the line break.
  for (std::size_t k = 0; k < trace.size(); k += kRow)
    rows << ProbePath(TProbeTrace(trace.begin() + static_cast<std::ptrdiff_t>(k),
                                  trace.begin() + static_cast<std::ptrdiff_t>(std::min(k + kRow, trace.size()))),
                      false);
  return QCoreApplication::translate("StatusTexts", "%1 ключа «%2»: начальная ячейка (Hash1) %3, %4:\n%5\n%6")
      .arg(what, key, QString::number(trace.front()), ProbeCount(static_cast<int>(trace.size())),
           rows.join(QStringLiteral(" →\n")), outcome);
}

}  // namespace

QString ProbeDetails(TProbeOp op, const QString& key, const TProbeTrace& trace, bool ok,
                     bool endFree) {
  if (trace.empty()) return {};
  QString what;
  switch (op) {
    case TProbeOp::Add: what = QCoreApplication::translate("StatusTexts", "Добавление"); break;
    case TProbeOp::Find: what = QCoreApplication::translate("StatusTexts", "Поиск"); break;
    case TProbeOp::Delete: what = QCoreApplication::translate("StatusTexts", "Удаление"); break;
  }
  // OutcomeOf maps the operation and its two flags to the core's outcome, whose text names the
  // trace's last slot.
  return PathDetails(what, key, trace, OutcomeText(OutcomeOf(op, ok, endFree), trace.back()));
}

QString CheckedAddMessage(const QString& key, const TProbeSteps& steps) {
  const TProbeTrace trace = steps.Trace();
  QString what, outcome;
  // The verdict comes from the steps' outcome: Present for a key already stored, Stored for a new
  // record, and any other outcome reads as not added.
  switch (steps.Outcome) {
    case TProbeOutcome::Present: what = QCoreApplication::translate("StatusTexts", "Уже есть"); break;
    case TProbeOutcome::Stored: what = QCoreApplication::translate("StatusTexts", "Добавлен"); break;
    default: what = QCoreApplication::translate("StatusTexts", "Не добавлен"); break;
  }
  // Any Target of zero or more is named as the slot whatever the verdict; a negative one reads as
  // no room.
  outcome = steps.Target >= 0 ? QCoreApplication::translate("StatusTexts", "ячейка %1").arg(steps.Target) : QCoreApplication::translate("StatusTexts", "мест нет");
  // Home, not the trace's first slot, is given as the hash here.
  return QCoreApplication::translate("StatusTexts", "%1 %2: хеш %3, %4, %5")
      .arg(what, QuoteKey(key), QString::number(steps.Home), ProbeCount(static_cast<int>(trace.size())),
           outcome);
}

QString CheckedAddDetails(const QString& key, const TProbeSteps& steps) {
  // OutcomeText is given the whole steps here, not an operation and flags as in ProbeDetails.
  return PathDetails(QCoreApplication::translate("StatusTexts", "Добавление с проверкой повтора"), key, steps.Trace(), OutcomeText(steps));
}

namespace {

QString Estimate(const std::optional<double>& v) {
  // A missing theoretical value prints as an em dash rather than a number.
  return v ? StatsNumber(*v) : QString(QChar(0x2014));
}

}  // namespace

QString StatsLine(const TTableStats& st) {
  // The core's full line (StatsLineText) does not fit the window's width;
  // this one keeps its figures, the exact theory in brackets, and leaves
  // the words to the tooltip.
  const QString successful =
      st.SuccessfulMeanProbes ? StatsNumber(*st.SuccessfulMeanProbes) : QString(QChar(0x2014));
  // With deleted slots the load the theory in brackets takes, named so
  // ("с удал." for the core's "с удалёнными"): both loads do not fit the
  // window's width, and the counts before it and the tooltip give the other.
  const QString load = st.Deleted > 0 ? QCoreApplication::translate("StatusTexts", "α с удал. ") + StatsNumber(st.LoadWithDeleted)
                                      : QStringLiteral("α ") + StatsNumber(st.LoadFactor);
  // Chained arg calls each fill the lowest remaining marker: the three counts take %1 to %3 one at
  // a time, as the multi-argument form takes only strings, and that last call fills %4 to %8 in
  // order.
  return QCoreApplication::translate("StatusTexts", "%1/%2/%3 · %4 · усп. %5 (%6) · неусп. %7 (%8)")
      .arg(st.Full)
      .arg(st.Deleted)
      .arg(st.Free)
      .arg(load, successful, Estimate(st.SuccessfulExact),
           StatsNumber(st.UnsuccessfulMeanProbes), Estimate(st.UnsuccessfulExact));
}

// The core's words, as `hashlab-cli stats` says them.
QString StatsToolTip(const TTableStats& st) { return QString::fromStdString(StatsToolTipText(st)); }

QString SlotToolTip(const THTable& table, int slot) {
  // slot must index Slots; it is not checked here.
  const THSlot& s = table.Slots[static_cast<std::size_t>(slot)];
  if (s.State == ssFree) return QCoreApplication::translate("StatusTexts", "Ячейка %1: свободна").arg(slot);
  const QString key = QuoteKey(FromCp1251(s.Key.View()));
  // A state byte that is neither full nor deleted is shown as its number, so an unexpected value
  // stays visible.
  const QString what = s.State == ssFull      ? QCoreApplication::translate("StatusTexts", "запись с ключом %1").arg(key)
                       : s.State == ssDeleted ? QCoreApplication::translate("StatusTexts", "удалённая запись с ключом %1").arg(key)
                                              : QCoreApplication::translate("StatusTexts", "ключ %1, байт состояния %2").arg(key, QString::number(s.State));
  TProbeTrace trace;
  // A real search for the key is run to report its probe count and where it ends: this slot,
  // another slot, or no slot at all.
  const int found = table.IndexOf(s.Key, &trace);
  const QString probes = ProbeCount(static_cast<int>(trace.size()));
  const QString search = found == slot ? QCoreApplication::translate("StatusTexts", "находит эту ячейку")
                         : found >= 0  ? QCoreApplication::translate("StatusTexts", "находит ячейку %1").arg(found)
                                       : QCoreApplication::translate("StatusTexts", "ключа не находит");
  return QCoreApplication::translate("StatusTexts", "Ячейка %1: %2\nНачальная ячейка (Hash1): %3\nПоиск ключа: %4, %5")
      .arg(QString::number(slot), what, QString::number(THTable::Hash1(s.Key)), probes, search);
}

QString SavedLine(const QString& fileName) {
  const QFileInfo file(fileName);
  // The name first: a narrow window cuts the folder, not the name.
  return QCoreApplication::translate("StatusTexts", "Таблица записана в «%1» (%2)").arg(file.fileName(), file.absolutePath());
}

QString SavedToolTip(const QString& fileName) {
  return QCoreApplication::translate("StatusTexts", "Таблица записана в файл %1").arg(QFileInfo(fileName).absoluteFilePath());
}

namespace {

// "файл «t.dat» занят другой программой (PID 1234)"
QString BusyWords(const QString& fileName, long holder) {
  // Only a positive holder adds the PID; zero, for unknown, leaves it out.
  const QString name = QFileInfo(fileName).fileName();
  if (holder > 0) return QCoreApplication::translate("StatusTexts", "файл «%1» занят другой программой (PID %2)").arg(name).arg(holder);
  return QCoreApplication::translate("StatusTexts", "файл «%1» занят другой программой").arg(name);
}

}  // namespace

QString BusyFileQuestion(const QString& fileName, long holder) {
  const QString words = BusyWords(fileName, holder);
  // The phrase is worded to follow a colon elsewhere, so here its first letter is raised before
  // the question is added.
  return words.left(1).toUpper() + words.mid(1) + QCoreApplication::translate("StatusTexts", ". Повторить?");
}

QString BusyFileLine(const QString& fileName, long holder, bool saving) {
  return (saving ? QCoreApplication::translate("StatusTexts", "Таблица не сохранена: ") : QCoreApplication::translate("StatusTexts", "Таблица не открыта: ")) +
         BusyWords(fileName, holder);
}

QString KeyChangedLine(const QString& changes) { return QCoreApplication::translate("StatusTexts", "Ключ изменён: ") + changes; }

QString UndoCaption(bool redo, const QString& command) {
  // The default words carry their own accelerator; a command such as "a&b" becomes "a&&b" so it
  // prints as typed.
  QString caption = redo ? QCoreApplication::translate("StatusTexts", "По&вторить") : QCoreApplication::translate("StatusTexts", "От&менить");
  // A '&' of a key is shown, not taken for the item's letter.
  if (!command.isEmpty()) caption += QLatin1Char(' ') + QString(command).replace(QLatin1Char('&'), QStringLiteral("&&"));
  return caption;
}

QString UndoLine(bool redo, const QString& command) {
  return (redo ? QCoreApplication::translate("StatusTexts", "Повторено: ") : QCoreApplication::translate("StatusTexts", "Отменено: ")) + command;
}

QString UndoToolTip(bool redo, const QString& command, const std::vector<int>& rows) {
  QStringList numbers;
  for (const int r : rows) numbers << QString::number(r);
  // A single row takes the singular wording; any other count, an empty list included, takes the
  // plural with the numbers joined by commas.
  return UndoLine(redo, command) + QStringLiteral(".\n") +
         (rows.size() == 1 ? QCoreApplication::translate("StatusTexts", "Изменена ячейка ") : QCoreApplication::translate("StatusTexts", "Изменены ячейки: ")) +
         numbers.join(QStringLiteral(", "));
}

QString PictureCopiedLine() { return QCoreApplication::translate("StatusTexts", "Рисунок скопирован в буфер обмена"); }

QString PictureCopiedToolTip(int width, int height) {
  return QCoreApplication::translate("StatusTexts", "Рисунок %1×%2 точек скопирован в буфер обмена: его можно вставить в отчёт")
      .arg(width)
      .arg(height);
}

QString FileLine(const QString& fileName, bool modified) {
  const QString name =
      fileName.isEmpty() ? QCoreApplication::translate("StatusTexts", "без имени") : QFileInfo(fileName).fileName();
  // The asterisk is the mark that FileToolTip explains.
  return modified ? name + QStringLiteral(" *") : name;
}

QString FileToolTip(const QString& fileName, bool modified) {
  QString tip = fileName.isEmpty() ? QCoreApplication::translate("StatusTexts", "Таблица ещё не сохранялась в файл")
                                   : QCoreApplication::translate("StatusTexts", "Файл: %1").arg(fileName);
  if (modified) tip += QCoreApplication::translate("StatusTexts", "\n* — есть несохранённые изменения");
  return tip;
}

QString FillMessage(const TFillResult& fill) {
  const auto added = static_cast<long long>(fill.Inserted.size());
  // Both checks come before the optional mean is dereferenced below.
  if (added == 0 || !fill.MeanProbes) return {};
  // Short, as the stats line below it: the window is narrow.
  return QCoreApplication::translate("StatusTexts", "%1 %2: проб %3, ср. %4, макс. %5")
      .arg(QString::fromUtf8(PluralWord(added, "Добавлена", "Добавлено", "Добавлено")),
           QString::fromStdString(Counted(added, "запись", "записи", "записей")))
      .arg(fill.TotalProbes)
      .arg(StatsNumber(*fill.MeanProbes))
      .arg(fill.LongestProbes());
}

QString FillDetails(const TFillResult& fill) {
  // A negative Longest means no insert is marked, so there is no path to describe.
  if (fill.Longest < 0) return {};
  // The longest insert's path is described as a successful add, in the same words ProbeDetails
  // gives a single add.
  const TFillInsert& longest = fill.Inserted[static_cast<std::size_t>(fill.Longest)];
  const auto added = static_cast<long long>(fill.Inserted.size());
  // Whether the end is free matters only to an operation that failed.
  return QCoreApplication::translate("StatusTexts", "Случайное заполнение: %1 %2.\nПроб всего %3, в среднем %4, самое "
                        "большее %5.\nВ таблице отмечен самый длинный путь:\n%6")
      .arg(QString::fromUtf8(PluralWord(added, "добавлена", "добавлено", "добавлено")),
           QString::fromStdString(Counted(added, "запись", "записи", "записей")))
      .arg(fill.TotalProbes)
      .arg(StatsNumber(*fill.MeanProbes))
      .arg(fill.LongestProbes())
      .arg(ProbeDetails(TProbeOp::Add, FromCp1251(longest.Key.View()), longest.Trace, true, false));
}
