// The floor for start-up: the least a Qt Widgets program does to show a
// window of the same size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("bare window");
  window.resize(411, 355);
  window.show();
  return app.exec();
}
