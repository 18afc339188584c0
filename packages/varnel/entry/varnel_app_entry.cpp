#include "varnel/entry/varnel_app_entry.h"

#include "base/async.h"
#include "base/failures.h"
#include "core/usecase/json_file_preferences_store.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/usage/customer_company_usage.h"
#include "settings_app/notifications/desktop_notifications.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "run_app/preview/varnel_preview_web_view.h"
#include "shell_app/dialogs/qml_file_dialogs.h"
#include "shell_app/history/launch_workspace.h"
#include "shell_app/menu/native_app_menu.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/pty/native_pty_spawner.h"
#include "ui/icons/register_varnel_icons.h"
#include "ui/theme/varnel_fonts.h"
#include "update_app/dialog/varnel_update_dialog.h"
#include "update_app/service/desktop_update_service.h"
#include "update_app/service/varnel_update_service.h"
#include "varnel/cleanup/legacy_ai_data_cleanup.h"
#include "varnel/desktop/application_support_folder.h"
#include "varnel/desktop/desktop_customer_service.h"
#include "varnel/desktop/desktop_exports.h"
#include "varnel/entry/admin_workspace_view.h"
#include "varnel/entry/app_link_channel.h"
#include "varnel/entry/held_item_component.h"
#include "varnel/entry/launch_arguments.h"
#include "varnel/entry/varnel_app_builder.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/icons/icon_resolver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <unistd.h>

namespace varnel::app {

namespace {

void fill(QQuickItem* item, QQuickItem* parent)
{
    item->setParentItem(parent);
    item->setSize(parent->size());
    QObject::connect(parent, &QQuickItem::widthChanged, item, [item, parent] { item->setWidth(parent->width()); });
    QObject::connect(parent, &QQuickItem::heightChanged, item, [item, parent] { item->setHeight(parent->height()); });
}

int noUnsavedDocuments()
{
    return 0;
}

vexa_kit::VexaKitServices& kitServicesOf(QQmlEngine& engine)
{
    if (auto* installed = engine.findChild<vexa_kit::VexaKitServices*>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    return *new vexa_kit::VexaKitServices(&engine);
}

// The sign-in screens have no navigator of their own: the dialog then opens on the entry's. The
// customer mode has no open documents and no terminals, so neither can hold an install back.
QCoro::Task<void> showUpdatesOver(QPointer<QQuickItem> context, QPointer<QQuickItem> fallback)
{
    QQuickItem* over = context && vexa_kit::OverlayRouteStack::rootOf(context) ? context.data() : fallback.data();
    co_await update_app::showVarnelUpdateDialog(over, noUnsavedDocuments);
}

} // namespace

VarnelAppEntry::VarnelAppEntry(VarnelAppHost host, QObject* parent) : QObject(parent), host_(std::move(host)), links_(this)
{
    if (!host_.rootParent || !host_.engine)
        throw InvalidArgumentError(QStringLiteral("host"), QString(), QStringLiteral("The entry needs a root item and a QML engine"));
}

VarnelAppEntry::~VarnelAppEntry()
{
    delete gate_.data();
    delete dialogNavigator_.data();
    // The router may end with the entry; previews made later must not call it.
    if (host_.updaterRouter && run_app::previewHostRouter() == host_.updaterRouter)
        run_app::usePreviewHostRouter(nullptr);
}

void VarnelAppEntry::writeError(const QByteArray& bytes) const
{
    if (host_.standardError) {
        host_.standardError(bytes);
        return;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(STDERR_FILENO, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return;
        written += n;
    }
}

void VarnelAppEntry::onUsageLimit()
{
    detach(settings_app::withoutDelivery(notifications_->emit_(settings_app::DesktopAttention{
               .id = usageLimitId,
               .kind = settings_app::DesktopAttentionKind::limit,
               .title = QStringLiteral("AI 사용 한도에 닿았어요"),
               .body = QStringLiteral("앱에서 사용 한도를 확인한 뒤 작업을 이어갈 수 있어요."),
           })),
           QStringLiteral("telling of the usage limit"));
}

QCoro::Task<void> VarnelAppEntry::start(QStringList arguments)
{
    // The steps around the one wait are plain functions: lambdas made inside a coroutine body are
    // where this compiler's coroutine support is least dependable.
    prepare(arguments);
    QPointer<VarnelAppEntry> self(this);
    const shell_app::LaunchFallback fallback = noFallback;
    const shell_app::NotAFolderNotice notice = notAFolderNotice();
    // 9.
    std::optional<QString> root = co_await shell_app::resolveLaunchWorkspace(withoutLinkArguments(arguments), fallback, notice);
    if (!self)
        co_return;
    launchRoot_ = std::move(root);
    showGate();
}

QCoro::Task<std::optional<QString>> VarnelAppEntry::noFallback()
{
    co_return std::nullopt;
}

shell_app::NotAFolderNotice VarnelAppEntry::notAFolderNotice()
{
    QPointer<VarnelAppEntry> self(this);
    return [self](const QString& path) {
        if (!self)
            return;
        self->writeError(notAFolderLine(path));
        self->missingLaunchPath_ = path;
    };
}

QCoro::Task<void> VarnelAppEntry::runCleanup(std::shared_ptr<LegacyAiDataCleanup> cleanup)
{
    co_await cleanup->run();
}

void VarnelAppEntry::prepare(const QStringList& arguments)
{
    QQmlEngine& engine = *host_.engine;

    // 1. The toolkit runs already: the host made the application object and the window.
    // 2. Links: those the program was started with, then every later one the channel receives.
    for (const QString& link : appLinkArguments(arguments))
        links_.add(link);
    if (host_.linkChannel) {
        connect(host_.linkChannel, &AppLinkChannel::linkArrived, &links_, &AppLinkQueue::add);
        connect(host_.linkChannel, &AppLinkChannel::failed, &links_, &AppLinkQueue::addError);
    }

    // 3. The bundled fonts go in before any text is laid out: adding faces later resets the font
    // database under text that the window already holds (a terminal's font, added on its first
    // view, crashed the threaded render loop on X).
    ui::VarnelFonts::install();
    icons_ = std::make_unique<vexa_kit::IconResolver>();
    ui::registerVarnelIcons(*icons_);
    kitServicesOf(engine).setIconResolver(icons_.get());

    // 4. The sign-in screen uses none of the background jobs: they start once it is on screen. The
    // notifications keep their settings in the preferences, so those are opened first.
    preferences_ = host_.preferences ? host_.preferences : std::make_shared<core::JsonFilePreferencesStore>();
    core::MethodChannelRouter& toHost = host_.updaterRouter ? *host_.updaterRouter : noHost_;
    notifications_ = host_.makeNotifications
        ? host_.makeNotifications(*preferences_, toHost)
        : std::make_unique<settings_app::DesktopNotifications>(std::make_unique<settings_app::NativeDesktopNotificationPlatform>(toHost),
                                                               *preferences_);
    afterFirstFrame([](VarnelAppEntry& entry) {
        detach(entry.notifications_->refresh(), QStringLiteral("reading the notification settings"));
    });

    // 5.
    fileDialogs_ = host_.fileDialogs;
    if (!fileDialogs_)
        fileDialogs_ = std::make_shared<shell_app::QmlFileDialogs>(engine, host_.rootParent->window());
    service_ = createDesktopCustomerService([this] { onUsageLimit(); }, fileDialogs_);

    // 6.
    transport_ = std::make_unique<DesktopIdeAiTransport>(*service_);
    ideAi_ = std::make_unique<core::IdeAiClient>(*transport_);

    // 7.
    afterFirstFrame([](VarnelAppEntry& entry) {
        detach(runCleanup(std::shared_ptr<LegacyAiDataCleanup>(createDesktopLegacyAiCleanup(entry.preferences_))),
               QStringLiteral("removing legacy AI data"));
    });

    // 8. Over the host's native side; without one, only a service set up before is used.
    if (host_.updaterRouter) {
        // The preview's web views reach the host's native side through the same router.
        run_app::usePreviewHostRouter(host_.updaterRouter);
        // The login shell's PATH is for the tools this launcher starts, and the sign-in screen starts
        // none: the probe's login shell waits until the screen is on show instead of racing its start.
        auto launcher = std::make_shared<toolchain::ToolchainProcessLauncher>(
                toolchain::ToolchainProcessLauncher::Options{.ptySpawner = std::make_shared<toolchain::NativePtySpawner>()});
        afterFirstFrame([launcher](VarnelAppEntry&) { detach(launcher->adoptLoginShellPath(), QStringLiteral("the login-shell PATH probe")); });
        urlLauncher_ = launcher;
        update_app::installDesktopUpdateService(*host_.updaterRouter, *preferences_, desktop_updater::externalUrlLauncherOn(*urlLauncher_));
    }
    if (update_app::hasSharedUpdateService()) {
        update_app::VarnelUpdateService& updates = update_app::VarnelUpdateService::shared();
        // The service outlives any one entry; a restart after the entry ended has no session to keep.
        QPointer<VarnelAppEntry> self(this);
        updates.setRestartHook([self](std::function<QCoro::Task<void>()> restart) {
            return self ? self->service_->restartWithSession(std::move(restart)) : restart();
        });
        afterFirstFrame([](VarnelAppEntry&) {
            if (update_app::hasSharedUpdateService())
                detach(update_app::VarnelUpdateService::shared().recoverOnLaunch(), QStringLiteral("recovering a pending update"));
        });
    }
}

void VarnelAppEntry::afterFirstFrame(std::function<void(VarnelAppEntry&)> job)
{
    QQuickWindow* window = host_.rootParent->window();
    // Without a window that draws there is no frame to wait for.
    if (!window || !window->isVisible()) {
        job(*this);
        return;
    }
    // The render loop may swap on its own thread; the job runs on this one, after the frame, once
    // even when a second frame was queued before it ran.
    struct Pending {
        QMetaObject::Connection connection;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->connection = connect(window, &QQuickWindow::frameSwapped, this, [this, pending, job = std::move(job)] {
        if (std::exchange(pending->done, true))
            return;
        disconnect(pending->connection);
        job(*this);
    }, Qt::QueuedConnection);
}

void VarnelAppEntry::showGate()
{
    // 10.
    QPointer<VarnelAppEntry> self(this);
    customer_app::CustomerAuthGateParameters gate;
    gate.service = service_.get();
    gate.links = &links_;
    gate.engine = host_.engine;
    gate.previewBuilder = previewBuilder();
    gate.showUpdates = [self] {
        if (self)
            self->_showCustomerUpdates(self->gate_);
    };
    gate.menuFrame = [self](QQuickItem* context, QQuickItem* child) -> QQuickItem* {
        auto* frame = new shell_app::NativeAppMenu(context);
        frame->setCheckForUpdates([self](shell_app::NativeAppMenu& menu) {
            if (self)
                self->_showCustomerUpdates(&menu);
        });
        child->setParentItem(frame);
        return frame;
    };
    gate.adminBuilder = [self](const customer_app::CustomerAccount& account, customer_app::CustomerAuthGateParameters::SignOut signOut) {
        return self ? self->adminBuilder(account, std::move(signOut)) : nullptr;
    };
    dialogNavigator_ = new QQuickItem(host_.rootParent);
    dialogNavigator_->setObjectName(QStringLiteral("varnel.entry.dialogs"));
    QQmlEngine::setContextForObject(dialogNavigator_, host_.engine->rootContext());
    (new vexa_kit::OverlayRouteStack(dialogNavigator_))->componentComplete();
    // The stack serves the items below its navigator.
    dialogHost_ = new QQuickItem(dialogNavigator_);
    QQmlEngine::setContextForObject(dialogHost_, host_.engine->rootContext());
    gate_ = new customer_app::CustomerAuthGate(std::move(gate));
    gate_->setObjectName(QStringLiteral("varnel.gate"));
    QQmlEngine::setContextForObject(gate_, host_.engine->rootContext());
    fill(gate_, host_.rootParent);
}

QQuickItem* VarnelAppEntry::adminBuilder(const customer_app::CustomerAccount& account,
                                         customer_app::CustomerAuthGateParameters::SignOut signOut)
{
    QPointer<VarnelAppEntry> self(this);
    AdminWorkspaceView::Inputs inputs;
    inputs.build.engine = host_.engine;
    inputs.build.account = account;
    inputs.build.signOut = std::move(signOut);
    inputs.build.ideAi = ideAi_.get();
    inputs.build.notifications = notifications_.get();
    inputs.build.service = service_.get();
    inputs.build.preferences = preferences_.get();
    inputs.build.fileDialogs = fileDialogs_.get();
    inputs.build.quitRequest = host_.quitRequest;
    inputs.build.previewBuilder = previewBuilder();
    if (!previewComponent_)
        previewComponent_ = run_app::varnelPreviewWebViewComponent(host_.engine, this);
    inputs.build.previewComponent = previewComponent_;
    inputs.build.showUpdates = [self](QQuickItem* context) {
        if (self)
            self->_showCustomerUpdates(context);
    };
    if (!renewedShell_)
        renewedShell_ = varnelRenewedShellComponent(host_.engine, this);
    inputs.build.renewedShell = renewedShell_;
    if (account.role == customer_app::CustomerRole::admin) {
        makeUsageViews();
        inputs.build.usageCard = usageCard_;
        inputs.build.usagePage = usagePage_;
    }
    inputs.appBuilder = host_.appBuilder ? host_.appBuilder : VarnelAppBuilderFactory(varnelAppBuilder);
    inputs.claimLaunchRoot = [self]() -> std::optional<QString> { return self ? self->claimLaunchRoot() : std::nullopt; };
    inputs.claimMissingLaunchPath = [self]() -> std::optional<QString> { return self ? self->claimMissingLaunchPath() : std::nullopt; };
    inputs.supportFolder = host_.supportFolder.isEmpty() ? applicationSupportFolder() : host_.supportFolder;
    return new AdminWorkspaceView(std::move(inputs));
}

std::function<QQuickItem*(const QString&, int)> VarnelAppEntry::previewBuilder() const
{
    QQmlEngine* engine = host_.engine;
    return [engine](const QString& address, int reloadToken) { return run_app::makeConfinedPreviewWebView(*engine, address, reloadToken); };
}

void VarnelAppEntry::makeUsageViews()
{
    customer_app::CustomerServerService* service = service_.get();
    if (!usageCard_)
        usageCard_ = new HeldItemComponent(host_.engine, [service] { return new customer_app::CustomerCompanyUsageCard(service); }, this);
    if (!usagePage_) {
        std::shared_ptr<shell_app::FileDialogs> dialogs = fileDialogs_;
        customer_app::CustomerUsageCsvSaver saver = [dialogs](QString name, std::function<std::optional<QString>()> text) {
            return saveDesktopUsageCsv(*dialogs, std::move(name), std::move(text));
        };
        usagePage_ = new HeldItemComponent(host_.engine, [service, saver] {
            return new customer_app::CustomerCompanyUsagePage(service, saver);
        }, this);
    }
}

std::optional<QString> VarnelAppEntry::claimLaunchRoot()
{
    return std::exchange(launchRoot_, std::nullopt);
}

std::optional<QString> VarnelAppEntry::claimMissingLaunchPath()
{
    return std::exchange(missingLaunchPath_, std::nullopt);
}

void VarnelAppEntry::_showCustomerUpdates(QQuickItem* context)
{
    detach(showUpdatesOver(context, dialogHost_), QStringLiteral("checking for updates"));
}

QCoro::Task<void> main(QStringList arguments, VarnelAppHost host)
{
    // Lives as long as the process: nothing the entry made is released before it ends.
    QObject* owner = host.rootParent;
    auto* entry = new VarnelAppEntry(std::move(host), owner);
    co_await entry->start(std::move(arguments));
}

QString _workspaceNameOf(const QString& folder)
{
    const QStringList segments = QUrl::fromLocalFile(folder).path().split(u'/', Qt::SkipEmptyParts);
    return segments.isEmpty() ? folder : segments.last();
}

} // namespace varnel::app
