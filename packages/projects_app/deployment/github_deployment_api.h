#pragma once
// The deployment side's only road to the hosted-git service: each call runs the service's own
// command-line client (`gh api`) as a child, so the person's existing sign-in is used and no token
// ever passes through the program. Every call is bounded in time and output, refused while the
// project's access check fails or once the runner is closed, and ends in a DeploymentFailure whose
// kind tells a write that surely did not happen from one that may have taken effect (`uncertain`).
#include "base/clock.h"
#include "base/json.h"
#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace varnel::projects_app {

// Completes when the project may be reached online and its repository is trusted; fails otherwise.
using DeploymentAccessCheck = std::function<QCoro::Task<void>()>;

// Query pairs, sent in this order.
using DeploymentQuery = QList<std::pair<QString, QString>>;

struct GitHubDeploymentSettings {
    // Given to `gh` with "--hostname".
    QString host = QStringLiteral("github.com");
    // Where run pages and the REST root live, as the service reports them back.
    QString webHost = QStringLiteral("github.com");
    QString apiHost = QStringLiteral("api.github.com");
    QString apiVersion = QStringLiteral("2026-03-10");
};

class GitHubDeploymentApi {
public:
    static constexpr std::chrono::seconds kTimeLimit{30};
    static constexpr qsizetype kOutputLimit = 4194304;
    static constexpr qsizetype kDiagnosticsLimit = 65536;

    GitHubDeploymentApi(std::shared_ptr<core::ProcessLauncher> launcher, DeploymentAccessCheck access,
                        GitHubDeploymentSettings settings = {}, TimerSource& timers = RealTimerSource::instance());
    ~GitHubDeploymentApi();
    GitHubDeploymentApi(const GitHubDeploymentApi&) = delete;
    GitHubDeploymentApi& operator=(const GitHubDeploymentApi&) = delete;

    // `path` is the list of segments below the REST root; the answer's JSON value, or none when the
    // answer is empty.
    QCoro::Task<std::optional<Json>> get(QStringList path, DeploymentQuery query = {});
    // A POST whose body goes to the child's standard input when `body` is given, else a GET.
    QCoro::Task<std::optional<Json>> request(QStringList path, std::optional<Json> body, DeploymentQuery query = {});
    // Final: kills every `gh` still running; calls in flight end `closed` (or `uncertain` once a body
    // was sent), later ones fail `closed` without starting anything.
    void close();

    const GitHubDeploymentSettings& settings() const { return settings_; }

    // "repos/o/r/commits/feature%2Fx?per_page=1": every segment encoded on its own, so a "/" inside
    // one stays inside it. Fails `invalid` for an empty path or segment, a dot segment (which an HTTP
    // client would fold into its neighbour) and a first segment that `gh` would take for an option.
    static QString endpoint(const QStringList& path, const DeploymentQuery& query);

    // Shared with the calls in flight, which may outlive the runner.
    struct State;

private:
    std::shared_ptr<State> state_;
    GitHubDeploymentSettings settings_;
};

} // namespace varnel::projects_app
