#pragma once
// The program's own look at what a deployed app serves: its release document, read over HTTPS from
// the environment's application address. A project names that address, so it could point anywhere:
// the probe resolves the name itself, connects only when every address is public, and then only to
// the first one on port 443, verifies the certificate for the name before sending a byte, follows no
// redirect and no proxy, and bounds every stage in time and the document in size. Every problem
// gives no observation rather than a failure.
#include "base/clock.h"
#include "projects_app/deployment/deployment_connection.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_observation.h"
#include "projects_app/deployment/github_deployment_api.h"
#include "toolchain/proxy/proxy_resolver.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QSslSocket;

namespace varnel::projects_app {

// Opens the TCP connection to an address the probe has already checked.
class DeploymentProbeDialer {
public:
    virtual ~DeploymentProbeDialer() = default;
    // Starts connecting `socket` (proxy-free, not yet encrypted) to `address` at `port`.
    virtual void connectTo(QSslSocket& socket, const QHostAddress& address, quint16 port) = 0;
};

// A direct connection to the address asked for.
class SystemDeploymentProbeDialer final : public DeploymentProbeDialer {
public:
    void connectTo(QSslSocket& socket, const QHostAddress& address, quint16 port) override;
};

// What reaches the network, for tests to replace. The program always takes the defaults: the
// system's resolver, a direct connection and the platform's authorities. Which addresses count as
// public is no option.
struct DeploymentHealthProbeOptions {
    std::shared_ptr<toolchain::ProxyResolver> resolver;
    std::shared_ptr<DeploymentProbeDialer> dialer;
    // The authorities a server certificate must chain to; none: the platform's.
    std::optional<QList<QSslCertificate>> authorities;
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
};

// Non-public by the egress rule, or in 198.18.0.0/15 (benchmarking), also as its 64:ff9b::/96 form.
bool isNonPublicReleaseAddress(const QHostAddress& address);

class DeploymentHealthProbe {
public:
    static constexpr std::chrono::seconds kTimeLimit{10};
    static constexpr qsizetype kMaxDocumentBytes = 65536;

    // Fails with DeploymentFailure `invalid` for an address validateApplicationUrl refuses.
    DeploymentHealthProbe(QUrl applicationUrl, DeploymentAccessCheck access, DeploymentHealthProbeOptions options = {});
    // Closes.
    ~DeploymentHealthProbe();
    DeploymentHealthProbe(const DeploymentHealthProbe&) = delete;
    DeploymentHealthProbe& operator=(const DeploymentHealthProbe&) = delete;

    // The document the app serves for `environment`, if it can be read and keeps the rules; never fails.
    QCoro::Task<std::optional<DeploymentReleaseObservation>> read(DeploymentConnection connection, DeploymentEnvironment environment);
    // `read` for the intent's connection and environment.
    QCoro::Task<std::optional<DeploymentReleaseObservation>> call(DeploymentIntent intent);
    // Final: every read in flight ends with nothing, and so does every later one.
    void close();

    const QUrl& applicationUrl() const;
    // ".well-known/varnel-release.json" below the address's path, taken as a folder.
    static QUrl documentUrl(const QUrl& applicationUrl);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace varnel::projects_app
