#pragma once
// One store-screenshots session's way out: an egress proxy that admits only the run's hosts and a
// contained launcher whose every connection goes through it. Both are made when the session first
// launches and closed with the session; what the proxy refused meanwhile is read for the page.

#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "toolchain/proxy/policy_proxy_server.h"

#include <QCoroTask>
#include <QList>
#include <functional>
#include <memory>

namespace varnel::store_screenshots_app {

class BuilderSandbox {
public:
    using OpenProxy = std::function<QCoro::Task<std::shared_ptr<toolchain::PolicyProxyServer>>()>;
    using CreateLauncher =
        std::function<QCoro::Task<std::shared_ptr<core::ProcessLauncher>>(std::shared_ptr<toolchain::PolicyProxyServer> proxy)>;

    // "샌드박스가 이미 닫혔습니다."
    static QString closedMessage();

    BuilderSandbox(OpenProxy openProxy, CreateLauncher createLauncher);
    ~BuilderSandbox();
    BuilderSandbox(const BuilderSandbox&) = delete;
    BuilderSandbox& operator=(const BuilderSandbox&) = delete;

    // Makes proxy and launcher at its first launch, shared by concurrent ones; a failed making is
    // tried again by the next launch. After `close` every launch fails with closedMessage().
    const std::shared_ptr<core::ProcessLauncher>& launcher() const { return launcher_; }
    // Closes the proxy when one was started; a making still under way closes its proxy itself.
    QCoro::Task<void> close();
    bool isClosed() const;
    // The distinct hosts the proxy refused at or after `since`, in order of their first refusal;
    // none before the proxy exists.
    QList<QString> blockedHostsSince(varnel::Timestamp since) const;
    // The started proxy, or none.
    std::shared_ptr<toolchain::PolicyProxyServer> proxy() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
};

// A proxy on 127.0.0.1 admitting storeScreenshotsAllowedHosts(extraHosts) under the policy key
// "store-screenshots" with a log of its own, stamping refusals by `clock` (the system's when none),
// and the contained agent launcher over it.
std::shared_ptr<BuilderSandbox> storeScreenshotsSandbox(QList<QString> extraHosts, const varnel::Clock* clock = nullptr);

} // namespace varnel::store_screenshots_app
