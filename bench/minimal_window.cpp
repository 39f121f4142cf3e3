// The yardstick for start-up: the least a Qt Widgets program does to show
// one empty window of the splash's kind and size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window.resize(59, 77); // pixels, the splash's client area at 96 dots per inch
    window.show();
    return app.exec();
}
