// The help: a few short Russian pages shipped inside the program (the
// :/help/ resources), linked to each other, in a browser window of its own.
// It opens at the page of the window a person is working in.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class QTextBrowser;

// The page, with its anchor, that tells about the window ("grid.html",
// "research.html#calc"); the contents for a window it knows nothing of.
QString HelpPageOf(const QWidget* window);

class TFormHelp : public QWidget {
  Q_OBJECT

 public:
  // deletedTint: the colour the grid gives deleted rows now, shown on the
  // page of the marks beside the marks' own colours.
  TFormHelp(QWidget* owner, std::function<QColor()> deletedTint);
  ~TFormHelp() override;

  QTextBrowser* Browser;
  QPushButton* BackButton;
  QPushButton* ContentsButton;

  // Shows the page ("marks.html", "grid.html#undo") and brings the window up.
  void ShowPage(const QString& page);
  // The page on show, with its anchor.
  QString Page() const;
};

extern TFormHelp* FormHelp;
