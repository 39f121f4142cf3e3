// The yardstick for start-up: the least a Qt Widgets program does to show
// one empty window, reporting its first paint as ledbuck's splash does.
#include "first_paint_probe.h"

#include <QApplication>
#include <QWidget>

namespace {
class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { ledbuck::ui::ReportFirstPaintIfAsked(); }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(59, 77);
    window.show();
    return app.exec();
}
