// A probe path played on a grid one slot at a time: the slot being looked at
// marked and in view, the slots passed keeping their marks, and the words of
// each step (ProbeSteps' words) told to whoever shows them. The main window
// plays its record commands with it while "Пошагово" is on, and the
// exercises play their explanations with it.
//
// The player only paints: the operation it shows was done before it starts.
// Space or → shows the next step, Esc the rest at once, wherever the keyboard
// is in the program except in a field being typed in; a chosen pace plays the
// steps by themselves. One player plays at a time: starting one ends any
// other first, and a redraw of the grid by anyone else ends it silently, as
// it takes the marks with it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "hash/ProbeSteps.h"
#include "ui/StringGrid.h"

class QMenu;

// The words of step k, as the stepper, the calculator and the exercises all
// say them.
QString StepWords(const TProbeSteps& steps, std::size_t k);
// The words of every step, one a line; a walk longer than `most` lines keeps
// its start and its end, and says how many steps are left out between.
QString StepList(const TProbeSteps& steps, std::size_t most = 24);
// The words as a label that wraps shows them: the arithmetic at their end,
// "(7 + 1·3 + 0·3²) mod 71 = 10", kept on one line.
QString Unbroken(QString words);
// How the operation ended, as a sentence: "Ключ найден в ячейке 8."
QString OutcomeSentence(const TProbeSteps& steps);

// One operation of what is played.
struct TPlayPart {
  TProbeSteps Steps;
  // What the operation is, before each step's words ("операция 2 из 4:
  // удалить «abc»"); empty: the words alone.
  QString Title;
  // Puts the table the steps were taken on into the grid, before the first
  // step; none: the grid shows it already.
  std::function<void()> Before;
};

class TProbePlayer : public QObject {
  Q_OBJECT

 public:
  // The pause between steps that play by themselves, in milliseconds; 0:
  // each step waits for a key. One pace for the whole run.
  static int Pace();
  static void SetPace(int ms);
  // The paces offered: by key, then from slow to fast; the pause and its
  // name with a mnemonic.
  struct TPaceChoice {
    int Ms;
    const char* Name;
  };
  static const std::vector<TPaceChoice>& Paces();

  // The player that plays now, if any.
  static TProbePlayer* Active();
  // Shows the rest of whatever plays at once: what every other command does
  // first.
  static void FinishAny();
  // Runs `then` once whatever plays now has ended, after its end is shown
  // (at once when nothing plays): a command's answer must not give away the
  // path still being played. It runs too when a redraw ends the playing.
  static void AfterAny(std::function<void()> then);

  explicit TProbePlayer(TStringGrid* grid, QObject* parent = nullptr);
  ~TProbePlayer() override;

  // Plays the parts one after another, from the first step of the first.
  // After the last step, `end` shows how it all ended; without one, the last
  // part's path is marked whole and its outcome said. Steps must not be
  // empty.
  void Play(std::vector<TPlayPart> parts, std::function<void()> end = {});
  void Play(const TProbeSteps& steps, std::function<void()> end = {});

  bool Playing() const { return playing_; }
  TStringGrid* Grid() const { return grid_; }
  // Which step is on show: the part and the step within it, from 0.
  std::size_t PartShown() const { return part_; }
  std::size_t StepShown() const { return step_; }

  // Tells the words as a step's are told: an end's own words, say.
  void Say(const QString& words, const QString& details = QString());

 public slots:
  // The next step; after the last, the end.
  void Next();
  // The rest at once: the end.
  void Finish();

 signals:
  // The words of the step on show, and the same with where it stands in the
  // whole and which keys go on, for a tooltip.
  void WordsShown(const QString& words, const QString& details);
  void PlayingChanged(bool playing);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();
  void Begin();  // the current part's Before
  void KeepInSight(int slot);
  void Schedule();
  void Stop();
  void RunAfter();
  void GridRedrawn();
  bool TakesKey(QObject* watched, int key) const;

  QPointer<TStringGrid> grid_;
  std::vector<TPlayPart> parts_;
  std::function<void()> end_;
  std::vector<std::function<void()>> after_;  // AfterAny's, in order
  std::size_t part_ = 0;
  std::size_t step_ = 0;
  bool playing_ = false;
  bool painting_ = false;  // the grid changes by the player's own hand
  QTimer timer_;
};

// The submenu "Темп": one checked item a pace.
QMenu* NewPaceMenu(QMenu* parent);
