// The host program's entry: opens the main window in which the application runs.

#include "host/main_window.h"
#include "toolchain/launcher/descriptor_limit.h"

#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    // Before anything opens a descriptor: agents' connections must not starve the program's own.
    varnel::toolchain::raiseDescriptorLimit();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varnel IDE"));
    const QStringList arguments = varnel::host::appArguments(QGuiApplication::arguments());
    Q_UNUSED(arguments); // handed to the application entry once it exists

    QQuickWindow window;
    varnel::host::styleMainWindow(window);
    window.show();
    return QGuiApplication::exec();
}
