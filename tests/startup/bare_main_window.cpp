// Run by hand with startup_benchmark.py: the floor for start-up, a bare QMainWindow built like velmora.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Main Window"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
