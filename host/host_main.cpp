// The host program's entry: opens the main window in which the application runs.

#include "host/main_window.h"
#include "host/native_menu_host.h"
#include "toolchain/launcher/descriptor_limit.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    // Before anything opens a descriptor: agents' connections must not starve the program's own.
    varnel::toolchain::raiseDescriptorLimit();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varnel IDE"));
    const QStringList arguments = varnel::host::appArguments(QGuiApplication::arguments());
    Q_UNUSED(arguments); // handed to the application entry once it exists

    // One router per direction of the process's method channels: App's calls to the host, and back.
    varnel::core::MethodChannelRouter toHost, toApp;
    // Until the application's quit request exists, Quit ends the program directly.
    varnel::host::NativeMenuHost menuHost(toHost, toApp, [] { QGuiApplication::quit(); });

    QQuickWindow window;
    varnel::host::styleMainWindow(window);
    QQmlEngine engine;
    QQmlComponent menuBarComponent(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
    auto* menuBar = qobject_cast<QQuickItem*>(menuBarComponent.createWithInitialProperties(
        {{QStringLiteral("host"), QVariant::fromValue<QObject*>(&menuHost)}}));
    if (menuBar) {
        menuBar->setParentItem(window.contentItem());
        menuBar->setWidth(window.width());
        QObject::connect(&window, &QQuickWindow::widthChanged, menuBar, [menuBar, &window] { menuBar->setWidth(window.width()); });
    }
    window.show();
    return QGuiApplication::exec();
}
