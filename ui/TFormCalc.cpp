/*
 * Shows a typed key's hash, step by step. Each edit of the key encodes it to Windows-1251 and
 * computes its running sums once into steps_. Every part of the window is then refilled from that
 * one value: the length, the hex and decimal bytes, Hash3's extremes, the per-byte table and the
 * results. A change to the table only redoes the probe paths. The search path is read from the
 * live table, while the insert path is run on a copy, so the calculator leaves the table as it
 * was.
 */
#include "ui/TFormCalc.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "text/RussianWords.h"
#include "ui/Appearance.h"
#include "ui/ProbePlayer.h"
#include "ui/StatusTexts.h"
#include "ui/TableSession.h"
#include "ui/Widgets.h"

// Set by the constructor and cleared by the destructor, but only while it still points at that
// window.
TFormCalc* FormCalc = nullptr;

namespace {

QString ByteCount(int n) { return QString::fromStdString(ByteCountText(n)); }

// Each char is cast to uint8_t before printing, so bytes above 127 read 128–255 rather than
// negative. For example, bytes 0x41 0xC0 give "65 192".
QString Codes(std::string_view bytes) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char b : bytes) out << QString::number(static_cast<std::uint8_t>(b));
  return out.join(QLatin1Char(' '));
}

// Two upper-case hex digits per byte, separated by spaces, with three characters reserved per
// byte. For example, byte 0x0A gives "0A".
QString Hex(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size() * 3));
  for (const char b : bytes) {
    if (!out.isEmpty()) out += QLatin1Char(' ');
    out += QStringLiteral("%1").arg(static_cast<unsigned>(static_cast<std::uint8_t>(b)), 2, 16,
                                    QLatin1Char('0')).toUpper();
  }
  return out;
}

// A byte as a person reads it: its letter, a visible blank, or a dot for a
// control character.
QString Letter(std::uint8_t b) {
  // A plain space would be invisible in a table cell, so it is shown as a visible blank sign.
  if (b == ' ') return QStringLiteral("␣");
  // Decodes the single byte through Windows-1251. Anything that does not come back as exactly one
  // printable character is shown as a dot.
  const QString s = FromCp1251(std::string_view(reinterpret_cast<const char*>(&b), 1));
  if (s.size() != 1 || !s[0].isPrint()) return QStringLiteral("·");
  return s;
}

// Table cells can be selected but not edited, and are always vertically centred. They are
// right-aligned unless told otherwise.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignRight) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  it->setTextAlignment(align | Qt::AlignVCenter);
  return it;
}

// There are six headers but only three static tips. The tips of the three hash columns are built
// from HashStepFormula in MakeStepsTable.
const char* const kColumns[] = {"i", "Символ", "Код", "Hash1", "Hash2", "Hash3"};
const char* const kColumnTips[] = {
    "Номер байта в ключе, с 1",
    "Символ ключа",
    "Байт c в кодировке Windows-1251",
};

}  // namespace

TFormCalc::TFormCalc(QWidget* owner, TTableSession& session)
    : TDialogForm(owner, "FormCalc", QStringLiteral("Калькулятор хеша")) {
  PlaceBesideOwner(this, QSize(390, 470));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);

  auto* prompt = new QLabel(QStringLiteral("Ключ:"), this);
  layout->addWidget(prompt);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  prompt->setBuddy(Edit1);
  layout->addWidget(Edit1);
  SetFirstField(Edit1);

  LengthLabel = AddLabel(layout, "LengthLabel");

  // Each row of bytes under a name of its own, the names in one column.
  auto* rows = new QGridLayout;
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setHorizontalSpacing(6);
  rows->setVerticalSpacing(4);
  // Each call takes the grid's next free row, with the caption in column 0 and the read-only field
  // in column 1. The field can be selected and copied but not typed into.
  const auto byteRow = [this, rows](const char* name, const QString& caption, const QString& tip) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFont(HeadingFont());
    edit->setToolTip(tip);
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    const int row = rows->rowCount();
    rows->addWidget(label, row, 0);
    rows->addWidget(edit, row, 1);
    return edit;
  };
  BytesEdit = byteRow("BytesEdit", QStringLiteral("байты (hex):"),
                      QStringLiteral("Байты ключа в Windows-1251, шестнадцатеричные"));
  CodesEdit = byteRow("CodesEdit", QStringLiteral("коды:"),
                      QStringLiteral("Те же байты десятичными кодами, как их берут суммы хеш-функций"));
  layout->addLayout(rows);

  Hash3Label = AddLabel(layout, "Hash3Label");
  MakeStepsTable();
  layout->addWidget(Steps, 1);

  ResultLabel = AddLabel(layout, "ResultLabel", false);
  QFont bold = font();
  bold.setBold(true);
  ResultLabel->setFont(bold);

  SearchLabel = AddLabel(layout, "SearchLabel");
  InsertLabel = AddLabel(layout, "InsertLabel");

  // Tab goes from the key through the two byte fields to the table. The table's own Tab navigation
  // is turned off, so Tab leaves it.
  setTabOrder(Edit1, BytesEdit);
  setTabOrder(BytesEdit, CodesEdit);
  setTabOrder(CodesEdit, Steps);
  connect(Edit1, &QLineEdit::textChanged, this, &TFormCalc::Edit1Change);
  connect(&session, &TTableSession::TableChanged, this, &TFormCalc::TableChange);
  // FormCalc is set before the first Edit1Change. That call fills every label for the empty key,
  // and through TableChange it also shows the probe paths, so nothing is blank when the window
  // first shows.
  FormCalc = this;
  Edit1Change();
}

QLabel* TFormCalc::AddLabel(QVBoxLayout* layout, const char* name, bool wrap) {
  QLabel* label = NewLabel(this, name, wrap);
  layout->addWidget(label);
  return label;
}

void TFormCalc::MakeStepsTable() {
  Steps = new QTableWidget(0, 6, this);
  Steps->setObjectName(QStringLiteral("Steps"));
  Steps->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Steps->setSelectionMode(QAbstractItemView::SingleSelection);
  Steps->verticalHeader()->hide();
  Steps->verticalHeader()->setMinimumSectionSize(1);
  // Rows are one text line plus 4 pixels. The minimum section size of 1 lets that default be
  // smaller than the header's usual minimum.
  Steps->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  Steps->setWordWrap(false);
  Steps->setTabKeyNavigation(false);
  for (int c = 0; c < 6; ++c) {
    auto* head = new QTableWidgetItem(QString::fromUtf8(kColumns[c]));
    // Columns 0–2 take the static tips. Columns 3–5 map to hash functions 1–3 through c − 2; for
    // example, column 4 gets Hash2's step formula.
    head->setToolTip(c < 3 ? QString::fromUtf8(kColumnTips[c])
                           : QStringLiteral("Сумма после байта: ") +
                                     QString::fromStdString(HashStepFormula(c - 2)));
    Steps->setHorizontalHeaderItem(c, head);
  }
  Steps->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

TFormCalc::~TFormCalc() {
  // Only clears the global while it still names this window, so a later window's registration is
  // not erased.
  if (FormCalc == this) FormCalc = nullptr;
}

// steps_ must be computed first, because every Show method reads it. TableChange goes last because
// it builds the key from steps_.Bytes.
void TFormCalc::Edit1Change() {
  const QString text = Edit1->text();
  const std::string bytes = ToCp1251(text);
  steps_ = HashSteps(bytes);
  // If the bytes decode back to something other than the typed text, some characters were outside
  // Windows-1251 and were replaced; the length label then says so.
  ShowLength(FromCp1251(bytes) != text);
  ShowBytes();
  ShowHash3Extremes();
  ShowSteps();
  ShowResults();
  TableChange();
}

void TFormCalc::ShowLength(bool replaced) {
  const THashSteps& st = steps_;
  QString length = st.Bytes.empty() ? QStringLiteral("Пустой ключ: все суммы равны 0")
                                    : QStringLiteral("Длина: %1").arg(ByteCount(static_cast<int>(st.Bytes.size())));
  // A key longer than 255 bytes hashes only its first Used bytes. For example, a 300-byte key
  // reports 45 bytes discarded.
  if (st.Cut())
    length += QStringLiteral("; в хеш идут первые 255, отброшено %1")
                  .arg(ByteCount(static_cast<int>(st.Bytes.size()) - st.Used));
  if (replaced) length += QStringLiteral("; символы вне Windows-1251 стали «?»");
  LengthLabel->setText(length);
}

void TFormCalc::ShowBytes() {
  const std::string_view all(steps_.Bytes);
  // With a cut, both fields show the hashed bytes, a scissors mark, then the discarded rest.
  if (steps_.Cut()) {
    const QString kept = Hex(all.substr(0, 255));
    BytesEdit->setText(kept + QStringLiteral(" ✂ ") + Hex(all.substr(255)));
    CodesEdit->setText(Codes(all.substr(0, 255)) + QStringLiteral(" ✂ ") + Codes(all.substr(255)));
    // The cut in view, with what follows it as far as there is room: from
    // the end back to the cut the field scrolls no further than it must.
    BytesEdit->end(false);
    BytesEdit->setCursorPosition(static_cast<int>(kept.size()) + 1);
  } else {
    BytesEdit->setText(Hex(all));
    BytesEdit->setCursorPosition(0);
    CodesEdit->setText(Codes(all));
    CodesEdit->setCursorPosition(0);
  }
}

void TFormCalc::ShowHash3Extremes() {
  const THashSteps& st = steps_;
  // With no bytes used, the label states mx = 0 and mn = 255 itself instead of reading st.Max and
  // st.Min. Otherwise the product is taken mod 256; for example, mx = 200 and mn = 65 give 13000
  // mod 256 = 200.
  Hash3Label->setText(
      st.Used == 0
          ? QStringLiteral("Hash3: байтов нет, mx = 0, mn = 255")
          : QStringLiteral("Hash3: наибольший байт mx = %1 («%2»), наименьший mn = %3 («%4»), "
                           "mx·mn mod 256 = %5")
                .arg(st.Max)
                .arg(Letter(st.Max))
                .arg(st.Min)
                .arg(Letter(st.Min))
                .arg(st.Max * st.Min % 256));
}

void TFormCalc::ShowSteps() {
  const THashSteps& st = steps_;
  // One row a used byte, one for the cut-off rest, one for the results.
  Steps->setUpdatesEnabled(false);
  // Spans from the previous key's cut and total rows would otherwise stay on reused rows, so they
  // are cleared before the contents.
  Steps->clearSpans();
  Steps->clearContents();
  // One row per used byte, one for the cut, one for the total. A 3-byte key gets 4 rows, a
  // 300-byte key gets 255 + 1 + 1 = 257, and the empty key gets only the total row.
  Steps->setRowCount(st.Used + (st.Cut() ? 1 : 0) + 1);
  for (int k = 0; k < st.Used; ++k) ShowByteRow(k);
  int row = st.Used;
  if (st.Cut()) ShowCutRow(row++);
  ShowTotalRow(row);
  Steps->setUpdatesEnabled(true);
}

void TFormCalc::ShowByteRow(int k) {
  // The byte is read unsigned so that codes above 127 print as 128–255.
  const auto b = static_cast<std::uint8_t>(steps_.Bytes[static_cast<std::size_t>(k)]);
  Steps->setItem(k, 0, Cell(QString::number(k + 1)));
  Steps->setItem(k, 1, Cell(Letter(b), Qt::AlignHCenter));
  Steps->setItem(k, 2, Cell(QString::number(b)));
  // Sums[k][f] is function f+1's running sum after byte k, so the row shows all three sums side by
  // side.
  for (std::size_t f = 0; f < 3; ++f)
    Steps->setItem(k, 3 + static_cast<int>(f),
                   Cell(QString::number(steps_.Sums[static_cast<std::size_t>(k)][f])));
}

void TFormCalc::ShowCutRow(int row) {
  // Shows one number when a single byte was dropped, otherwise a range. For example, 256 bytes
  // give "256" and 300 bytes give "256…300".
  const int used = steps_.Used, last = static_cast<int>(steps_.Bytes.size());
  Steps->setItem(row, 0, Cell(last == used + 1 ? QString::number(last)
                                               : QStringLiteral("%1…%2").arg(used + 1).arg(last)));
  // The note spans the symbol, code and three sum columns, and is drawn in the disabled text
  // colour.
  Steps->setSpan(row, 1, 1, 5);
  auto* cut = Cell(QStringLiteral("✂ отброшены: ключ обрезан до 255 байт"), Qt::AlignLeft);
  cut->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
  Steps->setItem(row, 1, cut);
}

void TFormCalc::ShowTotalRow(int row) {
  QFont bold = Steps->font();
  bold.setBold(true);
  // The "mod 71" caption spans the first three columns. Each function column holds Result, and its
  // tip shows the arithmetic, Sum mod 71 = Result.
  auto* total = Cell(QStringLiteral("mod 71"), Qt::AlignLeft);
  total->setFont(bold);
  total->setToolTip(QStringLiteral("Итог: последняя сумма по модулю 71 — номер ячейки"));
  Steps->setItem(row, 0, total);
  Steps->setSpan(row, 0, 1, 3);
  for (std::size_t f = 0; f < 3; ++f) {
    auto* r = Cell(QString::number(steps_.Result[f]));
    r->setFont(bold);
    r->setToolTip(QStringLiteral("%1 mod 71 = %2").arg(steps_.Sum[f]).arg(steps_.Result[f]));
    Steps->setItem(row, 3 + static_cast<int>(f), r);
  }
}

void TFormCalc::ShowResults() {
  const THashSteps& st = steps_;
  ResultLabel->setText(QStringLiteral("Hash1 = %1 · Hash2 = %2 · Hash3 = %3")
                           .arg(st.Result[0])
                           .arg(st.Result[1])
                           .arg(st.Result[2]));
  // The label shows the three slots; its tip keeps the unreduced sums they come from.
  ResultLabel->setToolTip(
      QStringLiteral("Суммы %1, %2, %3 по модулю 71").arg(st.Sum[0]).arg(st.Sum[1]).arg(st.Sum[2]));
}

void TFormCalc::TableChange() {
  // The traces are emptied first, so that with no table the SearchTrace and InsertTrace accessors
  // report empty paths to match the cleared labels.
  searchTrace_.clear();
  insertTrace_.clear();
  if (!HTable) {
    SearchLabel->clear();
    InsertLabel->clear();
    return;
  }
  // The key is built from the whole byte string that the calculator shows.
  const Str255 key = Str255::From(steps_.Bytes);
  ShowSearchPath(key);
  ShowInsertPath(key);
}

void TFormCalc::ShowSearchPath(const Str255& key) {
  // IndexOf fills searchTrace_ with the slots it probes; found is the key's slot, or negative when
  // the key is absent.
  const int found = HTable->IndexOf(key, &searchTrace_);
  const TProbeSteps steps = ProbeSteps(*HTable, TProbeOp::Find, key);
  // When the key is absent, the stepper's end tells apart a search stopped by a free slot and one
  // that ran through a table with no free slot.
  const QString searchOutcome =
      found >= 0       ? QStringLiteral("найден в ячейке %1").arg(found)
      : steps.EndFree() ? QStringLiteral("не найден, ячейка %1 свободна").arg(steps.End())
                        : QStringLiteral("не найден, свободных ячеек нет");
  SearchLabel->setText(QStringLiteral("Поиск (%1): %2 — %3")
                           .arg(ProbeCount(static_cast<int>(searchTrace_.size())),
                                ProbePath(searchTrace_, true), searchOutcome));
  // Each step with its arithmetic, in the stepper's words.
  SearchLabel->setToolTip(ProbePath(searchTrace_, false) + QLatin1Char('\n') +
                          StepList(steps));
}

void TFormCalc::ShowInsertPath(const Str255& key) {
  // Insert changes the table it works on: a copy of the slots takes it.
  TSlotTable copy = *HTable;
  // The record carries the key with an empty value. Only the copy is changed, so the live table
  // and everything shown from it stay as they were.
  const bool stored = copy.Insert(THRecord{key, Str255{}}, &insertTrace_);
  // When the insert succeeds, the last slot of its trace is where the record went.
  const QString insertOutcome = stored ? QStringLiteral("в ячейку %1").arg(insertTrace_.back())
                                       : QStringLiteral("свободной ячейки нет");
  InsertLabel->setText(QStringLiteral("Вставка (%1): %2 — %3")
                           .arg(ProbeCount(static_cast<int>(insertTrace_.size())),
                                ProbePath(insertTrace_, true), insertOutcome));
  // The stepper's Add steps run on the live table, not on the copy, which has already taken the
  // key.
  InsertLabel->setToolTip(ProbePath(insertTrace_, false) + QLatin1Char('\n') +
                          StepList(ProbeSteps(*HTable, TProbeOp::Add, key)));
}
