#pragma once
// A scriptable hosted-git service for the deployment tests, reached through the stand-in `gh` (and
// `aws`) executable: the stand-in forwards each call (its name, arguments and standard input) over
// loopback, and the world logs it and tells the stand-in what to print and how to exit. Answers come
// from scripts keyed by method and endpoint path, then from the world's routes (a file's contents at
// a commit), and otherwise are "gh: Not Found (HTTP 404)" with status 1.
//
// The stand-ins live in standInFolder(): put it first on the launcher's PATH, and give the launcher
// the world's home as HOME, where the world writes the port the stand-ins connect to.

#include "base/json.h"
#include "core/contract/process_launcher.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace varnel::projects_app::testing {

// What the stand-in does once it has been answered.
struct StandInAnswer {
    QByteArray output;
    QByteArray diagnostics;
    int exitCode = 0;
    // Real time the stand-in waits before printing.
    int delayMs = 0;
    // Prints, then waits until it is killed.
    bool untilKilled = false;

    static StandInAnswer json(const Json& value) { return StandInAnswer{.output = dumpJson(value)}; }
    // What `gh` prints when the service answered `status`.
    static StandInAnswer httpError(int status);
};

struct HostedGitCall {
    QString program;
    QStringList arguments;
    QByteArray input;
    // From `gh api <endpoint> ... --method <method>`.
    QString method;
    // The endpoint's path as sent, still encoded, and its segments decoded.
    QString path;
    QStringList segments;
    QList<std::pair<QString, QString>> query;
    std::optional<QString> queryValue(const QString& key) const;
};

class HostedGitWorld : public QObject {
public:
    // Listens on 127.0.0.1 and writes its port under `home`.
    explicit HostedGitWorld(QString home);
    ~HostedGitWorld() override;

    // The folder holding the stand-ins, named `gh` and `aws`.
    static QString standInFolder();
    // A launcher whose children find the stand-ins first on their PATH (unless `withStandIns` is off)
    // and get `home` as HOME.
    static std::shared_ptr<core::ProcessLauncher> launcher(const QString& home, bool withStandIns = true);

    // Every later call of `method` to `path` (encoded, without query) gets `answer`.
    void script(const QString& method, const QString& path, StandInAnswer answer);
    // The file at `path` of `repository` ("owner/name") as of commit `ref`, served by the contents route.
    void putFile(const QString& repository, const QString& path, const QString& ref, QByteArray bytes);
    // The contents answer for a file, its base64 broken into lines as the service sends it.
    static Json contentsOf(const QString& path, const QByteArray& bytes);

    // Consulted after the scripts and before the contents route; none passes the call on.
    using Route = std::function<std::optional<StandInAnswer>(const HostedGitCall&)>;
    void route(Route route) { route_ = std::move(route); }
    // Every call of the stand-in named `program` ("aws") is answered by `answer` alone.
    using ProgramAnswer = std::function<StandInAnswer(const HostedGitCall&)>;
    void answerProgram(const QString& program, ProgramAnswer answer) { programs_.insert(program, std::move(answer)); }
    // Calls that match are answered (their effects happen) but their answers are kept back until
    // release(); a stand-in killed meanwhile drops its own.
    void holdWhen(std::function<bool(const HostedGitCall&)> matches) { hold_ = std::move(matches); }
    int heldAnswers() const { return int(held_.size()); }
    void release();

    const QList<HostedGitCall>& calls() const { return calls_; }
    // Stand-ins still connected: one that was killed or has exited is no longer counted.
    int openConnections() const { return openConnections_; }
    const QString& home() const { return home_; }

private:
    void accept();
    void answer(QTcpSocket* socket, const QByteArray& line);
    StandInAnswer answerFor(const HostedGitCall& call) const;

    QString home_;
    std::unique_ptr<QTcpServer> server_;
    QHash<QString, StandInAnswer> scripts_;
    QHash<QString, QByteArray> files_;
    QList<HostedGitCall> calls_;
    int openConnections_ = 0;
    Route route_;
    QHash<QString, ProgramAnswer> programs_;
    std::function<bool(const HostedGitCall&)> hold_;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> held_;
};

} // namespace varnel::projects_app::testing
