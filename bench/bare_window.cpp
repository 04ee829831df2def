// The floor for start-up: the least a Qt Widgets program does to show a
// window of the same size. With --text the window shows one line of text as
// well, the least that any window with words in it pays for fonts; start-up
// reports it beside the floor, not as the floor. With --menus it has the
// program's menu bar, the same menus and items with their shortcuts, and a
// plain table of 71 rows and 3 columns: the floor the program's window is
// held to. With --quit it ends just after the window's first paint, so that
// a whole process can be timed to its first paint (window_start does the
// same for the program's own window).
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <cstring>

namespace {

bool Has(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], flag) == 0) return true;
  return false;
}

// Ends the process just after the first paint.
class TQuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // Straight out once the paint is done, before any other work that
      // waited for it: the process is timed to its first paint, not its end.
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

void AddMenus(QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  const auto add = [](QMenu* menu, const char* caption, const QKeySequence& key) {
    menu->addAction(QString::fromUtf8(caption))->setShortcut(key);
  };
  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  add(file, "&Создать", QKeySequence::New);
  add(file, "&Открыть", QKeySequence::Open);
  add(file, "Со&хранить", QKeySequence::Save);
  add(file, "Сохранить &как...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  add(file, "&Выход", QKeySequence(Qt::CTRL | Qt::Key_Q));
  QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
  add(edit, "&Добавить", QKeySequence(Qt::Key_Insert));
  add(edit, "&Редактировать", QKeySequence(Qt::Key_F2));
  add(edit, "&Поиск", QKeySequence(Qt::CTRL | Qt::Key_F));
  add(edit, "&Очистить", QKeySequence());
  add(edit, "&Удалить", QKeySequence(Qt::Key_Delete));
  add(edit, "Оценка &качества", QKeySequence());
  QMenu* research = bar->addMenu(QStringLiteral("&Исследование"));
  add(research, "&Калькулятор хеша", QKeySequence(Qt::CTRL | Qt::Key_H));
  add(research, "&Заполнить случайно…", QKeySequence(Qt::CTRL | Qt::Key_R));
  add(research, "&Опыты…", QKeySequence(Qt::CTRL | Qt::Key_E));
  add(research, "&Упражнения", QKeySequence(Qt::CTRL | Qt::Key_U));
  add(research, "&Анализ хеш-функций", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
  research->addSeparator();
  add(research, "&Пошагово", QKeySequence(Qt::Key_F8));
  add(research, "&Номера ячеек", QKeySequence());
  add(research, "&Цвета состояний", QKeySequence());
  QMenu* help = bar->addMenu(QStringLiteral("По&мощь"));
  add(help, "&О программе", QKeySequence(Qt::Key_F1));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("bare window");
  window.resize(411, 355);
  if (Has(argc, argv, "--text"))
    window.setCentralWidget(new QLabel(QStringLiteral("Ключ"), &window));
  if (Has(argc, argv, "--menus")) {
    AddMenus(window);
    auto* table = new QTableWidget(71, 3, &window);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    for (int r = 0; r < 71; ++r) table->setItem(r, 2, new QTableWidgetItem(QStringLiteral("free")));
    window.setCentralWidget(table);
  }
  TQuitAfterPaint quit;
  if (Has(argc, argv, "--quit")) app.installEventFilter(&quit);
  window.show();
  return app.exec();
}
