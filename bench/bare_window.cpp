// The floor for start-up: the least a Qt Widgets program does to show a
// window of the same size. With --text the window shows one line of text as
// well, the least that any window with words in it pays for fonts; start-up
// reports it beside the floor, not as the floor.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("bare window");
  window.resize(411, 355);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
    window.setCentralWidget(new QLabel(QStringLiteral("Ключ"), &window));
  window.show();
  return app.exec();
}
