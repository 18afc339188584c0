// The host program's entry: opens the main window, draws the menu bar at its top, and hands the
// process arguments and the area below the bar to App's entry. The program ends when its last window
// closes, which the quit request lets happen.

#include "host/host_main.h"

#include "base/async.h"
#include "core/contract/method_channel_router.h"
#include "desktop_updater/linux/linux_updater_channel.h"
#include "editor/webeditor/varnel_monaco_scheme.h"
#include "desktop_updater/linux/restart_gate.h"
#include "run_app/preview/linux_preview_zoom_channel.h"
#include "host/main_window.h"
#include "host/native_menu_host.h"
#include "host/notification_bridge.h"
#include "host/quit_request_sources.h"
#include "host/screen_protection.h"
#include "host/start_memory.h"
#include "shell_app/menu/native_shell_menu.h"
#include "toolchain/launcher/descriptor_limit.h"
#include "ui/preview/varnel_web_engine_start.h"
#include "ui/theme/varnel_fonts.h"
#include "update_app/service/varnel_update_config.h"
#include "varnel/entry/app_link_channel.h"
#include "varnel/entry/launch_arguments.h"
#include "varnel/entry/varnel_app_entry.h"
#include "varnel/workbench/host_quit_request.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)
Q_IMPORT_QML_PLUGIN(varnel_uiPlugin)
Q_IMPORT_QML_PLUGIN(varnel_customer_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_shell_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_renewal_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_projects_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_varnelPlugin)
Q_IMPORT_QML_PLUGIN(varnel_run_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_project_builder_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_settings_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_agent_team_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_terminal_appPlugin)

namespace {

// A start that cannot go on (an unusable service address) ends the program with its reason.
QCoro::Task<void> startApp(QStringList arguments, varnel::app::VarnelAppHost host)
{
    try {
        co_await varnel::app::main(std::move(arguments), std::move(host));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "varnel: %s\n", failure.what());
        QCoreApplication::exit(1);
    }
}

} // namespace

namespace {

// While an install helper is still replacing the program or starting its new release, this start
// must not run: it ends before any window, with the status a refused start has.
bool mayStart()
{
    varnel::desktop_updater::RestartGateOptions gate;
#ifdef VARNEL_RESTART_GATE_WAIT_FROM_ENVIRONMENT
    // Test builds only: the program's own check of a refused start need not wait the whole minute.
    bool given = false;
    const int wait = qEnvironmentVariableIntValue("VARNEL_RESTART_GATE_WAIT_MS", &given);
    if (given)
        gate.wait = std::chrono::milliseconds(wait);
#endif
    return varnel::desktop_updater::awaitRestartParentExitIfRequested(gate);
}

} // namespace

int varnel::host::runProgram(int argc, char** argv)
{
    if (!mayStart()) {
        std::fprintf(stderr, "varnel: an update is still being installed\n");
        return 78;
    }
    // Before anything opens a descriptor: agents' connections must not starve the program's own.
    varnel::toolchain::raiseDescriptorLimit();
    // Before the application reads its font database, so the bundled faces are listed from
    // fontconfig's cache instead of each file being parsed at every start.
    varnel::ui::VarnelFonts::registerFolders(varnel::ui::VarnelFonts::folders(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()));
    // The preview's web views share the window's graphics context, which must be set up before the
    // application: what the web engine's own initialisation asks for, without loading the engine. It
    // loads with its QML module, when the first preview is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    varnel::host::capImageAtlas();
    // The web editor's page scheme, which the engine reads once, at its start: with the first web view
    // of any kind, so that the engine's libraries load only when one is shown.
    varnel::ui::beforeWebEngineStarts([] { varnel::editor::registerVarnelMonacoScheme(); });
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varnel IDE"));
    const QStringList arguments = varnel::host::appArguments(QGuiApplication::arguments());

    // Started by the desktop for a link while the program runs: the running one takes the link.
    const QStringList links = varnel::app::appLinkArguments(arguments);
    if (!links.isEmpty() && QCoro::waitFor(varnel::app::AppLinkChannel::forward(links)))
        return 0;
    // A second instance without a link runs on its own; it just receives no links.
    varnel::app::AppLinkChannel linkChannel;
    linkChannel.listen();

    // One router per direction of the process's method channels: App's calls to the host, and back.
    varnel::core::MethodChannelRouter toHost, toApp;
    varnel::shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
    varnel::app::HostQuitRequest quitRequest;
    varnel::host::QuitRequestSources quitSources(quitRequest);
    varnel::host::NativeMenuHost menuHost(toHost, toApp, [&quitSources] { quitSources.request(); });
    // The native side of updates: an accepted install asks the same quit request as "종료", so the
    // workbench still settles its documents before the install helper replaces the program.
    const QString executable = QCoreApplication::applicationFilePath();
    varnel::desktop_updater::registerLinuxUpdaterChannel(toHost, {
        .version = QStringLiteral(VARNEL_VERSION),
        .buildNumber = QString(),
        .expectedPackageId = varnel::update_app::VarnelUpdateConfig::fromBuildSettings().packageIdOn(QStringLiteral("linux")).value_or(QString()),
        .executablePath = executable,
        .helperPath = QFileInfo(executable).dir().filePath(QStringLiteral("varnel-update-installer")),
        .store = varnel::desktop_updater::InstallTransactionStore(),
        .applicationPid = 0,
        .requestQuit = [&quitSources] { quitSources.request(); },
        .clock = nullptr,
    });
    // The native side of the preview's web views: their zoom and the fold surface's snapshots.
    varnel::run_app::registerLinuxPreviewZoomChannel(toHost);

    // The engine outlives the window, whose items it made.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    varnel::host::styleMainWindow(window);
    QQmlComponent menuBarComponent(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
    auto* menuBar = qobject_cast<QQuickItem*>(menuBarComponent.createWithInitialProperties(
        {{QStringLiteral("host"), QVariant::fromValue<QObject*>(&menuHost)}}));
    auto* appArea = new QQuickItem(window.contentItem());
    appArea->setObjectName(QStringLiteral("varnel.host.app_area"));
    const auto layOut = [&window, menuBar, appArea] {
        const qreal barHeight = menuBar ? menuBar->implicitHeight() : 0;
        if (menuBar) {
            menuBar->setWidth(window.width());
            menuBar->setHeight(barHeight);
        }
        appArea->setPosition(QPointF(0, barHeight));
        appArea->setSize(QSizeF(window.width(), window.height() - barHeight));
    };
    if (menuBar) {
        menuBar->setParentItem(window.contentItem());
        QObject::connect(menuBar, &QQuickItem::implicitHeightChanged, appArea, layOut);
    }
    QObject::connect(&window, &QQuickWindow::widthChanged, appArea, layOut);
    QObject::connect(&window, &QQuickWindow::heightChanged, appArea, layOut);
    layOut();

    // The desktop's notifications for App's notices; a click on one brings this window forward.
    varnel::host::NotificationBridge notificationBridge(toHost, &window);
    varnel::host::registerScreenProtectionChannel(toHost, &window);
    // A link that a second start hands over comes forward with this window, as a click on it would.
    varnel::host::bringForwardOnLinks(linkChannel, window);

    quitSources.watchWindow(window);
    quitSources.watchSignals();
    window.show();
    // A second after the sign-in screen first shows, its start is done and what it left is freed.
    varnel::host::afterStartSettles(window, std::chrono::seconds(1), [&engine] { varnel::host::releaseUnusedMemory(engine); });
    varnel::detach(startApp(arguments, {.rootParent = appArea, .engine = &engine, .quitRequest = &quitRequest, .updaterRouter = &toHost,
                                           .linkChannel = &linkChannel}),
                   QStringLiteral("starting the application"));
    const int status = QGuiApplication::exec();
    // What the loop's last turns handed to deleteLater goes now, before the window, the engine and
    // the application: a web view left alive until the web engine shuts down with the application
    // has a pending script answered into its engine after that engine is gone, which crashes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
