/*
 * Keeps the process's update service and, through it, one update session. openSession() starts the
 * construction once and shares its result, and makeSession() picks either a session over the
 * updater controller or a static one that carries the reason why there is none. recoverOnLaunch()
 * takes the same path, so the recovery and later screens act on one session. The version label
 * comes from the platform layer and needs no session.
 */
#include "update_app/service/varnel_update_service.h"

#include "base/failures.h"

namespace varnel::update_app {

using namespace desktop_updater;

namespace {

std::unique_ptr<VarnelUpdateService>& sharedUpdateService()
{
    static std::unique_ptr<VarnelUpdateService> service;
    return service;
}

} // namespace

VarnelUpdateService::VarnelUpdateService(VarnelUpdateConfig config, QString platform, DesktopUpdaterPlatform& updaterPlatform,
                                         core::PreferencesStore& preferences, ExternalUrlLauncher urlLauncher, VarnelUpdateServiceOptions options)
    : config_(std::move(config)),
      platform_(std::move(platform)),
      updaterPlatform_(updaterPlatform),
      preferences_(preferences),
      urlLauncher_(std::move(urlLauncher)),
      options_(options)
{
}

VarnelUpdateService& VarnelUpdateService::shared()
{
    if (!sharedUpdateService())
        throw StateError(QStringLiteral("The update service has not been set up."));
    return *sharedUpdateService();
}

void VarnelUpdateService::installShared(std::unique_ptr<VarnelUpdateService> service)
{
    sharedUpdateService() = std::move(service);
}

QCoro::Task<VarnelUpdateSession*> VarnelUpdateService::openSession()
{
    // Running openSessionNow() again would replace session_ and destroy the session whose pointer
    // earlier callers hold.
    if (!opening_.isStarted())
        opening_ = SharedOperation<VarnelUpdateSession*>(openSessionNow());
    return opening_.future();
}

QCoro::Task<VarnelUpdateSession*> VarnelUpdateService::openSessionNow()
{
    session_ = makeSession();
    co_return session_.get();
}

std::unique_ptr<VarnelUpdateSession> VarnelUpdateService::makeSession()
{
    const QStringList missing = config_.missingOn(platform_);
    // Past this check the feed address and the package identifier both exist, which the
    // dereference of packageIdOn() below relies on.
    if (!missing.isEmpty())
        return std::make_unique<StaticUpdateSession>(VarnelUpdateNotConfigured{missing});
    try {
        // The controller is given *store before the pointer moves into the session. Moving a
        // unique_ptr leaves its object at the same address, so a reference to the store stays
        // good.
        auto store = std::make_unique<PreferencesUpdateRecoveryStore>(preferences_);
        UpdateClientOptions client{.platform = platform_, .temporaryFolder = options_.temporaryFolder, .clock = options_.clock};
        client.http.client = options_.network;
        auto controller = std::make_unique<DesktopUpdaterController>(
            config_.feedUri(), *config_.packageIdOn(platform_), *store, config_.releasePublicKeys, updaterPlatform_, urlLauncher_,
            DesktopUpdaterControllerOptions{.clock = options_.clock, .client = client});
        // Looks at restartHook_ when the restart runs, not when the session is made, so a hook set
        // after the session was opened still takes effect.
        UpdateRestartFunction restart = [this](std::function<QCoro::Task<void>()> operation) -> QCoro::Task<void> {
            if (restartHook_)
                co_await restartHook_(operation);
            else
                co_await operation();
        };
        return std::make_unique<DesktopUpdaterUpdateSession>(std::move(store), std::move(controller), std::move(restart));
    } catch (const std::exception& error) {
        return std::make_unique<StaticUpdateSession>(
            VarnelUpdateFailed{QStringLiteral("업데이트 설정을 읽지 못했습니다: ") + errorText(error), false, false});
    }
}

QCoro::Task<void> VarnelUpdateService::recoverOnLaunch()
{
    try {
        VarnelUpdateSession* session = nullptr;
        session = co_await openSession();
        co_await session->recoverPendingInstall();
    } catch (...) {
    }
}

QCoro::Task<std::optional<QString>> VarnelUpdateService::currentVersionLabel()
{
    std::optional<DesktopVersionInfo> running;
    bool unreadable = false;
    try {
        running = co_await updaterPlatform_.currentVersionInfo();
    } catch (...) {
        unreadable = true;
    }
    if (unreadable || !running)
        co_return std::nullopt;
    // The raw version name stands in only when there is no normalized one; a normalized name that
    // is present but empty gives no label.
    QString label = running->normalizedVersionName.value_or(running->versionName.value_or(QString()));
    if (label.isEmpty())
        co_return std::nullopt;
    if (running->buildNumber)
        label += QStringLiteral(" (빌드 %1)").arg(*running->buildNumber);
    co_return label;
}

} // namespace varnel::update_app
