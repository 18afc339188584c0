// The host program's entry: opens the main window in which the application runs.

#include "host/main_window.h"

#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varnel IDE"));
    const QStringList arguments = varnel::host::appArguments(QGuiApplication::arguments());
    Q_UNUSED(arguments); // handed to the application entry once it exists

    QQuickWindow window;
    varnel::host::styleMainWindow(window);
    window.show();
    return QGuiApplication::exec();
}
