#include "program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledbuck"));
    QApplication::setApplicationVersion(QStringLiteral(LEDBUCK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ledbuck"));

    ledbuck::ui::Program program;
    program.StartUp();
    return app.exec();
}
