#pragma once
// Cloning a repository with `git clone --progress` through the process launcher: git's standard
// error becomes progress values as it arrives, and the caller gets the process to stop it.

#include "core/contract/launched_process.h"
#include "core/contract/process_launcher.h"
#include "projects_app/clone/git_clone_progress.h"

#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace varnel::projects_app {

struct GitCloneSucceeded {
    bool operator==(const GitCloneSucceeded&) const = default;
};

struct GitCloneFailed {
    int exitCode = 0;
    // The last non-empty line git wrote on standard error.
    std::optional<QString> lastLine;
    bool operator==(const GitCloneFailed&) const = default;
};

// git could not be started at all.
struct GitCloneLaunchFailed {
    QString message;
    bool operator==(const GitCloneLaunchFailed&) const = default;
};

using GitCloneResult = std::variant<GitCloneSucceeded, GitCloneFailed, GitCloneLaunchFailed>;

void PrintTo(const GitCloneSucceeded& result, std::ostream* out);
void PrintTo(const GitCloneFailed& result, std::ostream* out);
void PrintTo(const GitCloneLaunchFailed& result, std::ostream* out);

// git's standard error cut into lines as the bytes come: malformed UTF-8 is replaced, and CR, LF or
// CR LF each end a line, also when a chunk ends between the CR and the LF. Lines come trimmed; blank
// ones are dropped.
class CloneOutputLines {
public:
    QStringList add(const QByteArray& chunk);
    // What is left after the last line end.
    QStringList finish();

private:
    QStringList take(const QString& text);

    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString pending_;
    bool afterCarriageReturn_ = false;
};

class GitClone {
public:
    using OnProgress = std::function<void(const GitCloneProgress&)>;
    using OnStarted = std::function<void(std::shared_ptr<core::LaunchedProcess>)>;

    explicit GitClone(std::shared_ptr<core::ProcessLauncher> launcher) : launcher_(std::move(launcher)) {}

    // Clones `url` into `destination`. `onStarted` gets the process (to stop it), `onProgress` every
    // progress line. There is no time limit: a clone ends when git ends.
    QCoro::Task<GitCloneResult> run(QString destination, OnProgress onProgress, OnStarted onStarted, QString url);

    // The request `run` gives the launcher.
    static core::ProcessLaunchRequest requestFor(const QString& destination, const QString& url);

private:
    std::shared_ptr<core::ProcessLauncher> launcher_;
};

} // namespace varnel::projects_app
