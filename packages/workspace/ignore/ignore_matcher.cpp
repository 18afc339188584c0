/*
 * Answers which entries of a folder are ignored, from git or from the root's `.gitignore`. `open`
 * picks the mode once, by looking for `.git` and probing git, and only the git mode receives the
 * launcher. `ignoredAmong` looks in the per-folder cache first, then asks `askGit` or the parsed
 * rules, and stores the answer. Both git calls run through `withinBound`, so a hanging git delays
 * a listing by the bound at most.
 */
#include "workspace/ignore/ignore_matcher.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/git/git_command.h"
#include "workspace/human_edit/strict_utf8.h"

#include <QDir>

namespace varnel::workspace {

namespace posix = varnel::posix;

namespace {

core::ProcessLaunchRequest workTreeProbeRequest(const QString& root)
{
    return gitCommand(root, {QStringLiteral("rev-parse"), QStringLiteral("--is-inside-work-tree")});
}

core::ProcessLaunchRequest checkIgnoreRequest(const QString& root)
{
    return gitCommand(root, {QStringLiteral("check-ignore"), QStringLiteral("--stdin"), QStringLiteral("-z")});
}

// Moves the outcome of `work` into the completer, exceptions included, because nobody awaits this
// coroutine and an error would otherwise be lost. The completer is taken by value, since the
// coroutine may outlive the call that started it.
template <class T>
QCoro::Task<void> settleWith(QCoro::Task<T> work, varnel::Completer<std::optional<T>> out)
{
    try {
        T value = co_await std::move(work);
        out.complete(std::optional<T>(std::move(value)));
    } catch (...) {
        out.fail(std::current_exception());
    }
}

// The other side of the race: an empty optional means that the bound passed.
template <class T>
QCoro::Task<void> expireAfter(varnel::Completer<std::optional<T>> out, varnel::TimerSource* timers, std::chrono::milliseconds bound)
{
    co_await timers->sleep(bound);
    out.complete(std::optional<T>());
}

// Runs `task` against a bound: its result, or nothing when the bound passed first. A failure that
// comes after the bound is dropped.
template <class T>
QCoro::Task<std::optional<T>> withinBound(QCoro::Task<T> task, varnel::TimerSource& timers, std::chrono::milliseconds bound)
{
    varnel::Completer<std::optional<T>> outcome;
    settleWith<T>(std::move(task), outcome);
    // A QCoro task starts running when it is called, so work that never suspends has already
    // settled and needs no timer.
    if (!outcome.isCompleted())
        expireAfter<T>(outcome, &timers, bound);
    return outcome.future();
}

// A missing, unreadable or non-UTF-8 file gives no rules; one malformed byte drops the whole text,
// not just its line.
GitignoreRules readRules(const QString& root)
{
    const QString path = root + QStringLiteral("/.gitignore");
    try {
        if (!posix::statFollow(path).exists())
            return {};
        const auto decoded = decodeStrictUtf8(posix::readFile(path));
        const QString* text = std::get_if<QString>(&decoded);
        return text ? GitignoreRules::parse(*text) : GitignoreRules();
    } catch (const varnel::FileSystemError&) {
        return {};
    }
}

// `src/a.o` gives `src`, and a top-level `a.o` gives `.`, the key that `forgetFolders` expects for
// the root.
QString folderKeyOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : path.left(slash);
}

// Shared by `askGit` and `checkIgnore`, so that the process can be ended whether the bound passes
// before or after it has started.
struct CheckIgnoreExchange {
    std::shared_ptr<core::LaunchedProcess> process;
    bool abandoned = false;
};

QCoro::Task<QSet<QString>> checkIgnore(std::shared_ptr<core::ProcessLauncher> launcher, QString root,
                                       QList<QString> paths, std::shared_ptr<CheckIgnoreExchange> exchange)
{
    auto process = co_await launcher->start(checkIgnoreRequest(root));
    exchange->process = process;
    // The bound passed while the start was pending, when `askGit` had no process to kill yet, so
    // it is killed here.
    if (exchange->abandoned) {
        process->kill();
        co_return {};
    }
    const auto out = process->stdout();
    const auto err = process->stderr();
    if (!out || !err)
        throw varnel::StateError(QStringLiteral("stdio is not connected"));

    auto bytes = std::make_shared<QByteArray>();
    varnel::Completer<> outputDone;
    // Both outputs are listened to before the paths are written: git answers while it reads, and a
    // full pipe that nobody drains could block both sides.
    out->listen([bytes](const QByteArray& chunk) { bytes->append(chunk); }, [outputDone]() mutable { outputDone.complete(); });
    err->listen([](const QByteArray&) {});
    // Paths are separated by NUL because a file name may contain a newline. Closing the input
    // tells git that the list is complete.
    process->stdin().write(paths.join(QChar(u'\0')).toUtf8());
    process->stdin().close();
    const int exitCode = co_await process->exitCode();
    // The exit may be reported before the last chunk has arrived, so the end of the output is
    // awaited as well.
    co_await outputDone.future();

    const auto decoded = decodeStrictUtf8(*bytes);
    const QString* text = std::get_if<QString>(&decoded);
    if (!text)
        throw varnel::FormatError(QStringLiteral("git check-ignore: standard output is not valid UTF-8"));
    // Git exits with 0 when some path is ignored and 1 when none is; anything higher is an error,
    // and its output is not used.
    if (exitCode > 1)
        co_return {};
    QSet<QString> ignored;
    // Each answer ends with NUL, so `a.o` NUL `b.o` NUL splits into two names and an empty piece,
    // which is skipped.
    for (const QString& piece : text->split(QChar(u'\0'), Qt::SkipEmptyParts))
        ignored.insert(piece);
    co_return ignored;
}

} // namespace

IgnoreMatcher::IgnoreMatcher(IgnoreMode mode, QString root, std::shared_ptr<core::ProcessLauncher> launcher,
                             varnel::TimerSource& timers)
    : mode_(mode), root_(std::move(root)), launcher_(std::move(launcher)), timers_(timers)
{
    readRootRules();
}

QCoro::Task<std::shared_ptr<IgnoreMatcher>> IgnoreMatcher::open(std::shared_ptr<core::ProcessLauncher> launcher,
                                                               QString rootDirectory, varnel::TimerSource& timers)
{
    const QString root = QDir::cleanPath(QDir(rootDirectory).absolutePath());
    // Any kind of entry counts, since `.git` is a plain file in a linked work tree. Only the root
    // itself is looked at: a folder deeper inside a repository uses the file rules.
    if (!posix::statNoFollow(root + QStringLiteral("/.git")).exists())
        co_return std::make_shared<IgnoreMatcher>(IgnoreMode::fileRules, root, nullptr, timers);
    if (!launcher)
        co_return std::make_shared<IgnoreMatcher>(IgnoreMode::fileRulesFallback, root, nullptr, timers);

    bool insideWorkTree = false;
    try {
        const auto probe = co_await withinBound(
            launcher->run(workTreeProbeRequest(root)),
            timers, kGitTimeout);
        // An empty probe means that the bound passed and is treated like a failed git.
        insideWorkTree = probe && probe->exitCode == 0;
    } catch (...) {
        insideWorkTree = false;
    }
    if (!insideWorkTree)
        co_return std::make_shared<IgnoreMatcher>(IgnoreMode::fileRulesFallback, root, nullptr, timers);
    co_return std::make_shared<IgnoreMatcher>(IgnoreMode::gitAuthoritative, root, std::move(launcher), timers);
}

void IgnoreMatcher::readRootRules() { rules_ = readRules(root_); }

QCoro::Task<QSet<QString>> IgnoreMatcher::ignoredAmong(QList<QString> paths, QSet<QString> directories)
{
    if (paths.isEmpty())
        co_return {};
    // The first path stands for the whole list, and the cache is keyed by folder alone. Callers
    // must therefore pass the complete listing: a second call for the same folder gets the first
    // answer, even with other paths.
    const QString folder = folderKeyOfPath(paths.first());
    if (const auto cached = cache_.constFind(folder); cached != cache_.constEnd())
        co_return *cached;

    QSet<QString> ignored;
    if (mode_ == IgnoreMode::gitAuthoritative) {
        // Moves `paths` away, which is why the folder key is taken beforehand. `directories` is
        // not passed on; it serves only the file rules, for patterns that end in `/`.
        ignored = co_await askGit(std::move(paths));
    } else {
        for (const QString& path : paths)
            if (rules_.isIgnored(path, directories.contains(path)))
                ignored.insert(path);
    }
    cache_.insert(folder, ignored);
    co_return ignored;
}

QCoro::Task<QSet<QString>> IgnoreMatcher::askGit(QList<QString> paths)
{
    if (!launcher_)
        co_return {};
    auto exchange = std::make_shared<CheckIgnoreExchange>();
    const auto answer = co_await withinBound(checkIgnore(launcher_, root_, std::move(paths), exchange), timers_, kGitTimeout);
    if (!answer) {
        // Set before the kill so that a start still in progress sees it and ends its own process.
        exchange->abandoned = true;
        if (exchange->process)
            exchange->process->kill();
        co_return {};
    }
    co_return *answer;
}

QCoro::Task<void> IgnoreMatcher::invalidate()
{
    cache_.clear();
    readRootRules();
    co_return;
}

// The rules are not read again and subfolders keep their cached answers, so a changed `.gitignore`
// calls for `invalidate` instead.
void IgnoreMatcher::forgetFolders(const QSet<QString>& folderKeys)
{
    for (const QString& folder : folderKeys)
        cache_.remove(folder);
}

} // namespace varnel::workspace
