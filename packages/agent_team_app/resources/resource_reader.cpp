/*
 * Gathers the process table, the machine's capacity and folder sizes, either from kernel files
 * read on a pool thread or from child tools. Every tool run passes through one routine that
 * launches the child, collects both output streams, waits for its end or a time-out, and then
 * releases it. The closed flag and the set of running children live in a shared block that each
 * run holds for itself, so a run can finish after the reader is gone. Process samples and folder
 * sizes pass failures on to the caller, while capacity swallows them and returns what it has.
 */
#include "agent_team_app/resources/resource_reader.h"

#include "base/child_end.h"
#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/statvfs.h>
#include <unistd.h>

namespace varnel::agent_team_app {

// Shared between the reader and its running coroutines. `closed` goes from false to true once and
// is not reset; `live` holds each child from its launch until its run is over.
struct ResourceReader::State {
    std::shared_ptr<core::ProcessLauncher> launcher;
    TimerSource* timers = nullptr;
    QSet<std::shared_ptr<core::LaunchedProcess>> live;
    bool closed = false;
};

ResourceSource ResourceReader::defaultSource()
{
    return QFile::exists(QStringLiteral("/proc/self/stat")) ? ResourceSource::procfs : ResourceSource::commands;
}

ResourceReader::ResourceReader(std::shared_ptr<core::ProcessLauncher> launcher, ResourceSource source, TimerSource& timers)
    : state_(std::make_shared<State>()), source_(source)
{
    state_->launcher = std::move(launcher);
    state_->timers = &timers;
}

bool ResourceReader::isDisposed() const { return state_->closed; }

void ResourceReader::dispose()
{
    state_->closed = true;
    // Works on a copy, because the run of a killed child removes it from `live`, which could
    // change the set during the loop.
    const QSet<std::shared_ptr<core::LaunchedProcess>> live = state_->live;
    for (const std::shared_ptr<core::LaunchedProcess>& process : live)
        process->kill();
}

QCoro::Task<QString> ResourceReader::read(QString executable, QStringList arguments, std::chrono::milliseconds timeout)
{
    // Passes the shared state instead of `this`, so the run does not depend on the reader's
    // lifetime.
    return readWith(state_, std::move(executable), std::move(arguments), timeout);
}

QCoro::Task<QString> ResourceReader::readWith(std::shared_ptr<State> state, QString executable, QStringList arguments,
                                              std::chrono::milliseconds timeout)
{
    if (state->closed)
        throw StateError(closedMessage());
    core::ProcessLaunchRequest request;
    request.executable = executable;
    request.profile = core::SandboxProfile::humanTerminal;
    request.arguments = arguments;
    std::shared_ptr<core::LaunchedProcess> process;
    process = co_await state->launcher->start(request);
    state->live.insert(process);

    std::exception_ptr failure;
    bool exited = false;
    // The listeners share ownership of the buffers, since a chunk may still arrive after a
    // time-out has ended this coroutine.
    auto out = std::make_shared<QByteArray>();
    auto err = std::make_shared<QByteArray>();
    int exitCode = 0;
    try {
        const std::shared_ptr<core::ByteStream> stdoutStream = process->stdout();
        const std::shared_ptr<core::ByteStream> stderrStream = process->stderr();
        if (!stdoutStream || !stderrStream)
            throw StateError(QStringLiteral("stdio is not connected"));
        Completer<> stdoutDone, stderrDone;
        stdoutStream->listen([out](const QByteArray& chunk) { out->append(chunk); }, [stdoutDone]() mutable { stdoutDone.complete(); });
        stderrStream->listen([err](const QByteArray& chunk) { err->append(chunk); }, [stderrDone]() mutable { stderrDone.complete(); });
        // dispose may have run while the launch was awaited. The child was not in `live` then and
        // missed that kill, so it gets its own here.
        if (state->closed)
            process->kill();
        auto exit = std::make_shared<SharedOperation<int>>(process->exitCode());
        Completer<bool> outcome;
        // The watcher for the child's end starts first. If it has already settled the outcome, no
        // time-out is started.
        detach(awaitChildEnd(exit, stdoutDone, stderrDone, outcome), QStringLiteral("resource tool end"));
        if (!outcome.isCompleted())
            detach(expireChildWait(timeout, *state->timers, outcome), QStringLiteral("resource tool time-out"));
        bool ended = false;
        ended = co_await outcome.future();
        // Read before the time-out is thrown, so that the clean-up below knows whether there is
        // still a child to kill.
        exited = exit->isCompleted();
        if (!ended)
            throw StateError(QStringLiteral("%1: %2초 안에 끝나지 않았습니다.")
                                 .arg(executable)
                                 .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()));
        exitCode = co_await exit->future();
        if (exitCode != 0)
            throw StateError(executable + QStringLiteral(": ") + QString::fromUtf8(*err).trimmed());
    } catch (...) {
        // The failure is held back so that the kill and the removal from `live` come before it
        // reaches the caller.
        failure = std::current_exception();
    }
    // A non-zero exit is a failure too, but that child has already ended and needs no kill.
    if (failure && !exited)
        process->kill();
    state->live.remove(process);
    if (failure)
        std::rethrow_exception(failure);
    // Decoded in one go, so a character split across two chunks stays intact.
    co_return QString::fromUtf8(*out);
}

QCoro::Task<QList<ResourceProcess>> ResourceReader::sample()
{
    if (state_->closed)
        throw StateError(closedMessage());
    QFuture<QList<ResourceProcess>> working;
    if (source_ == ResourceSource::procfs) {
        working = QtConcurrent::run([] { return readProcfsTable(); });
    } else {
        // The empty titles suppress the header line, and the column order must match the pattern
        // in ResourceProcess::parse.
        const QStringList arguments{QStringLiteral("-axo"), QStringLiteral("pid=,ppid=,rss=,time=,lstart=,comm=")};
        const QString executable = QStringLiteral("/bin/ps");
        QString table;
        const std::chrono::milliseconds timeout = std::chrono::seconds(10);
        table = co_await read(executable, arguments, timeout);
        // The parse runs on a pool thread with its own copy of the text, so a long table does not
        // hold up the calling thread.
        working = QtConcurrent::run([table] { return ResourceProcess::parse(table); });
    }
    QList<ResourceProcess> records;
    records = co_await working;
    co_return records;
}

std::optional<qint64> ResourceReader::parseMemory(const QString& sysctlOutput)
{
    bool ok = false;
    const qint64 bytes = sysctlOutput.trimmed().toLongLong(&ok);
    // The trim removes the tool's line end; "17179869184" with a newline reads as 16 GiB.
    return ok ? std::optional<qint64>(bytes) : std::nullopt;
}

void ResourceReader::parseVolume(const QString& dfOutput, ResourceCapacity& capacity)
{
    // Captures the total and the available column and passes over the used one. A row "disk 1000
    // 400 600 40% /" gives 1024000 bytes in total and 614400 free. The header has no digits in
    // those columns and cannot match; without a match `capacity` is left as it was.
    static const QRegularExpression line(QStringLiteral(R"(^\S+\s+(\d+)\s+\d+\s+(\d+)\s+\d+%\s+.+$)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(dfOutput);
    if (!match.hasMatch())
        return;
    capacity.diskTotalBytes = match.captured(1).toLongLong() * 1024;
    capacity.diskFreeBytes = match.captured(2).toLongLong() * 1024;
}

QCoro::Task<ResourceCapacity> ResourceReader::commandCapacity(std::shared_ptr<State> state)
{
    // Static over the shared state: the reads go on safely should the reader go away meanwhile.
    ResourceCapacity capacity;
    // One try covers both reads in order: a failed memory read also skips the volume, while a
    // failed volume read keeps the memory size already stored.
    try {
        const QString sysctl = QStringLiteral("/usr/sbin/sysctl");
        const QStringList memoryArguments{QStringLiteral("-n"), QStringLiteral("hw.memsize")};
        QString memory;
        const std::chrono::milliseconds timeout = std::chrono::seconds(10);
        memory = co_await readWith(state, sysctl, memoryArguments, timeout);
        capacity.memoryBytes = parseMemory(memory);
        const QString df = QStringLiteral("/bin/df");
        // -k asks for units of 1024 bytes, which parseVolume multiplies back, and -P for the
        // portable layout with one line per file system.
        const QStringList volumeArguments{QStringLiteral("-kP"), QDir::currentPath()};
        QString volume;
        volume = co_await readWith(state, df, volumeArguments, timeout);
        parseVolume(volume, capacity);
    } catch (...) {
    }
    co_return capacity;
}

namespace {

ResourceCapacity readKernelCapacity()
{
    ResourceCapacity capacity;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        static const QRegularExpression total(QStringLiteral(R"(^MemTotal:\s+(\d+)\s+kB)"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = total.match(QString::fromLatin1(meminfo.readAll()));
        // The kernel's "kB" means 1024 bytes: 16384 kB becomes 16777216.
        if (match.hasMatch())
            capacity.memoryBytes = match.captured(1).toLongLong() * 1024;
    }
    struct statvfs volume {};
    if (statvfs(QDir::currentPath().toLocal8Bit().constData(), &volume) == 0) {
        // Block counts are in units of f_frsize, so 1000 blocks of 4096 make 4096000 bytes. Both
        // factors are widened before the product so that it is formed in 64 bits.
        capacity.diskTotalBytes = qint64(volume.f_blocks) * qint64(volume.f_frsize);
        // f_bavail counts the blocks open to ordinary users, without those reserved for the
        // superuser.
        capacity.diskFreeBytes = qint64(volume.f_bavail) * qint64(volume.f_frsize);
    }
    return capacity;
}

} // namespace

QCoro::Task<ResourceCapacity> ResourceReader::capacity()
{
    if (source_ == ResourceSource::commands) {
        ResourceCapacity capacity;
        capacity = co_await commandCapacity(state_);
        co_return capacity;
    }
    ResourceCapacity capacity;
    try {
        // A pool thread is used because statvfs can block on a slow or remote mount.
        QFuture<ResourceCapacity> working = QtConcurrent::run(readKernelCapacity);
        capacity = co_await working;
    } catch (...) {
    }
    co_return capacity;
}

QCoro::Task<qint64> ResourceReader::diskBytes(QString path)
{
    // The leading slash also ensures that du cannot take the path for an option.
    if (!path.startsWith(QLatin1Char('/')))
        throw InvalidArgumentError(QStringLiteral("path"), path, QStringLiteral("절대 경로가 필요합니다."));
    const QString du = QStringLiteral("/usr/bin/du");
    const QStringList arguments{QStringLiteral("-sk"), path};
    QString output;
    // du walks the whole folder tree, so it gets 60 seconds where the other tools get 10.
    const std::chrono::milliseconds timeout = std::chrono::seconds(60);
    output = co_await read(du, arguments, timeout);
    const QString first = output.trimmed().section(QRegularExpression(QStringLiteral(R"(\s+)")), 0, 0);
    bool ok = false;
    const qint64 kib = first.toLongLong(&ok);
    // The sign tests catch what the number test lets through, such as "+5" and "-0". An accepted
    // first field of 123 returns 125952 bytes.
    if (!ok || kib < 0 || first.startsWith(QLatin1Char('+')) || first.startsWith(QLatin1Char('-')))
        throw FormatError(QStringLiteral("디스크 크기를 읽지 못했습니다."));
    co_return kib * 1024;
}

// The command may itself hold blanks and parentheses, so it runs from the first "(" to the last
// ")": "12 (a) b) S 1" gives pid 12 and command "a) b". Splitting the whole line at blanks would
// shift the later fields.
std::optional<ResourceProcess> parseProcStat(const QString& statLine, long ticksPerSecond, qint64 pageSize)
{
    const qsizetype open = statLine.indexOf(QLatin1Char('('));
    const qsizetype close = statLine.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open || ticksPerSecond <= 0)
        return std::nullopt;
    bool ok = false;
    ResourceProcess process;
    process.pid = statLine.left(open).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    process.command = statLine.mid(open + 1, close - open - 1);
    // Fields from the state on; the kernel numbers them from 3.
    const QStringList fields = statLine.mid(close + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Field 24 is the last one used and sits at index 21, so 22 entries are the least that can be
    // read.
    if (fields.size() < 22)
        return std::nullopt;
    const auto field = [&](int number, bool& fine) { return fields.at(number - 3).toLongLong(&fine); };
    bool parentOk = false, userOk = false, systemOk = false, startOk = false, rssOk = false;
    process.parentPid = field(4, parentOk);
    const qint64 userTicks = field(14, userOk);
    const qint64 systemTicks = field(15, systemOk);
    // Only checks that the start time is a number; the record keeps its text.
    field(22, startOk);
    const qint64 residentPages = field(24, rssOk);
    if (!parentOk || !userOk || !systemOk || !startOk || !rssOk)
        return std::nullopt;
    // 250 user and 50 system ticks at 100 ticks a second make 3 seconds.
    process.cpuSeconds = double(userTicks + systemTicks) / double(ticksPerSecond);
    process.started = fields.at(22 - 3);
    process.rssBytes = residentPages * pageSize;
    return process;
}

QList<ResourceProcess> readProcfsTable(const QString& procRoot)
{
    // sysconf gives -1 on failure; parseProcStat then refuses each line and the table comes out
    // empty.
    const long ticks = sysconf(_SC_CLK_TCK);
    const qint64 pageSize = sysconf(_SC_PAGESIZE);
    QList<ResourceProcess> table;
    QDir root(procRoot);
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QList<qint64> pids;
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric)
            pids.append(pid);
    }
    // The directory listing is in name order, which puts 10 before 9; sorting the numbers gives
    // true pid order.
    std::sort(pids.begin(), pids.end());
    for (const qint64 pid : std::as_const(pids)) {
        // A process that ends while it is read leaves an unreadable or empty file: it is skipped.
        QFile stat(procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromUtf8(stat.readAll()).trimmed();
        if (const std::optional<ResourceProcess> process = parseProcStat(line, ticks, pageSize))
            table.append(*process);
    }
    return table;
}

} // namespace varnel::agent_team_app
