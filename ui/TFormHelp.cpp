/*
 * Serves the help window: HTML pages from the qrc:/help/ resource, shown in a QTextBrowser
 * subclass. As each HTML page loads, the subclass replaces {{…}} marks with the grid's current
 * colours. HelpPageOf maps a window's object name to the page about it, ShowPage loads a page and
 * brings the window forward, and Page reads the current page back in the same "file#fragment"
 * form. The single window is reachable through FormHelp while it lives.
 */
#include "ui/TFormHelp.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "ui/StringGrid.h"
#include "ui/WindowPlace.h"

// A static library's resources are linked in only when asked for by name.
static void InitHelpPages() { Q_INIT_RESOURCE(help); }

TFormHelp* FormHelp = nullptr;

namespace {

const QString kPages = QStringLiteral("qrc:/help/");

// The pages name the marks' colours by role, so that they are the grid's own.
class THelpBrowser : public QTextBrowser {
 public:
  // deletedTint is called at every page load, so pages show whatever colour it returns at that
  // moment.
  THelpBrowser(QWidget* parent, std::function<QColor()> deletedTint)
      : QTextBrowser(parent), deletedTint_(std::move(deletedTint)) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    QVariant page = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource) return page;
    // The resource may come back as a string or as bytes; bytes are decoded as UTF-8.
    QString html = page.typeId() == QMetaType::QString ? page.toString() : QString::fromUtf8(page.toByteArray());
    const std::pair<const char*, QColor> colours[] = {
        {"{{home}}", TStringGrid::ProbeBackground(TProbeRole::Home)},
        {"{{passed}}", TStringGrid::ProbeBackground(TProbeRole::Passed)},
        {"{{end}}", TStringGrid::ProbeBackground(TProbeRole::End)},
        {"{{current}}", TStringGrid::ProbeBackground(TProbeRole::Current)},
        {"{{preview}}", TStringGrid::PreviewBackground()},
        {"{{text}}", TStringGrid::ProbeText()},
        {"{{deleted}}", deletedTint_ ? deletedTint_() : QColor(Qt::transparent)},
    };
    // Each mark becomes the colour's "#rrggbb" name. An empty deletedTint gives the transparent
    // colour's name instead.
    for (const auto& [mark, colour] : colours) html.replace(QLatin1String(mark), colour.name());
    return html;
  }

 private:
  std::function<QColor()> deletedTint_;
};

}  // namespace

// A null window falls through to the index. The main window's page depends on whether the grid
// named SGMain is hidden, in which case the chart shows in its place. The four record dialogs
// share one section of grid.html.
QString HelpPageOf(const QWidget* window) {
  const QString name = window ? window->objectName() : QString();
  if (name == QLatin1String("FormMain")) {
    // The chart is shown in the grid's place.
    const auto* grid = window->findChild<const QWidget*>(QStringLiteral("SGMain"));
    return grid && grid->isHidden() ? QStringLiteral("chart.html") : QStringLiteral("grid.html");
  }
  if (name == QLatin1String("FormExperiments")) return QStringLiteral("experiments.html");
  if (name == QLatin1String("FormAnalysis")) return QStringLiteral("analysis.html");
  if (name == QLatin1String("FormExercises")) return QStringLiteral("exercises.html");
  if (name == QLatin1String("FormTables")) return QStringLiteral("tables.html");
  if (name == QLatin1String("FormCalc")) return QStringLiteral("research.html#calc");
  if (name == QLatin1String("FormFill")) return QStringLiteral("research.html#fill");
  for (const char* dialog : {"FormAdd", "FormEdit", "FormFind", "FormDel"})
    if (name == QLatin1String(dialog)) return QStringLiteral("grid.html#commands");
  return QStringLiteral("index.html");
}

TFormHelp::TFormHelp(QWidget* owner, std::function<QColor()> deletedTint) : QWidget(owner, Qt::Window) {
  // The help resource is registered before any page can load.
  InitHelpPages();
  setObjectName(QStringLiteral("FormHelp"));
  setWindowTitle(QCoreApplication::translate("TFormHelp", "Справка"));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  BackButton = new QPushButton(QCoreApplication::translate("TFormHelp", "&Назад"), this);
  BackButton->setObjectName(QStringLiteral("BackButton"));
  ContentsButton = new QPushButton(QCoreApplication::translate("TFormHelp", "&Содержание"), this);
  ContentsButton->setObjectName(QStringLiteral("ContentsButton"));
  buttons->addWidget(BackButton);
  buttons->addWidget(ContentsButton);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  Browser = new THelpBrowser(this, std::move(deletedTint));
  Browser->setObjectName(QStringLiteral("Browser"));
  Browser->setAccessibleName(QCoreApplication::translate("TFormHelp", "Страница справки"));
  Browser->setOpenLinks(true);
  Browser->setOpenExternalLinks(false);
  layout->addWidget(Browser, 1);
  BackButton->setEnabled(false);
  // Back follows the browser's history, so it stays disabled until there is somewhere to go back
  // to.
  connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QWidget::setEnabled);
  connect(BackButton, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(ContentsButton, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("index.html")); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
  PlaceBesideOwner(this, QSize(560, 520));
  FormHelp = this;
}

TFormHelp::~TFormHelp() {
  if (FormHelp == this) FormHelp = nullptr;
}

void TFormHelp::ShowPage(const QString& page) {
  // For example, "research.html#fill" loads qrc:/help/research.html#fill.
  Browser->setSource(QUrl(kPages + page));
  show();
  raise();
  activateWindow();
}

// Reverses ShowPage: qrc:/help/research.html#fill gives "research.html#fill". Only the file name
// is kept, which matches the flat page folder that ShowPage loads from.
QString TFormHelp::Page() const {
  const QUrl url = Browser->source();
  QString page = url.fileName();
  if (url.hasFragment()) page += QLatin1Char('#') + url.fragment();
  return page;
}
