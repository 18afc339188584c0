// Times the terminal emulator on a build log: in process (fed in 4 KiB chunks) at 80 × 24 and at
// 200 × 50 against libvterm alone on the same bytes, and a session reading `cat` through a real
// pseudo-terminal against `cat` read straight from a plain one (and, to tell reading from emulating,
// the session's pseudo-terminal process reading it without the emulator). Every figure is the median
// of the runs; a second, colour-heavy corpus shows what escape sequences cost. In process, the figures
// are of processor time ("inprocess" as the third argument times only those rows).

#include "base/clock.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/session/varnel_xterm_session.h"
#include "terminal/testing/terminal_output_corpus.h"
#include "toolchain/pty/native_pty_handle.h"
#include "toolchain/pty/pty_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <vterm.h>
}

using namespace varnel;
using terminal::testing::buildLog;
using terminal::testing::colourHeavy;
using terminal::testing::endMarker;

namespace {

constexpr qsizetype chunkSize = 4096;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double megabytesPerSecond(qint64 bytes, qint64 nanoseconds)
{
    return (bytes / (1024.0 * 1024.0)) / (nanoseconds / 1e9);
}

// The processor time this thread has had: feeding in process never waits, so on a shared machine
// this leaves out the time other work held the processor, which wall time counts.
class ThreadClock {
public:
    ThreadClock() { start_ = now(); }
    qint64 nsecsElapsed() const { return now() - start_; }

private:
    static qint64 now()
    {
        timespec at{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return qint64(at.tv_sec) * 1000000000 + at.tv_nsec;
    }
    qint64 start_;
};

double ours(const QByteArray& data, int columns, int rows)
{
    terminal::TerminalEmulator emulator(terminal::VarnelXtermSession::defaultMaxLines, {}, columns, rows);
    const ThreadClock clock;
    for (qsizetype at = 0; at < data.size(); at += chunkSize)
        emulator.write(QByteArrayView(data.constData() + at, std::min(chunkSize, data.size() - at)));
    const qint64 elapsed = clock.nsecsElapsed();
    if (!emulator.lineText(emulator.cursorRow() + emulator.scrollbackLines() - 1).contains(QLatin1String(endMarker)))
        std::fprintf(stderr, "the emulator lost the end of the output\n");
    return megabytesPerSecond(data.size(), elapsed);
}

// libvterm's own screen, set up as a host would use it, with nothing of ours around it.
double libvtermAlone(const QByteArray& data, int columns, int rows)
{
    VTerm* vt = vterm_new(rows, columns);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_set_damage_merge(screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(screen, 1);
    const ThreadClock clock;
    for (qsizetype at = 0; at < data.size(); at += chunkSize) {
        vterm_input_write(vt, data.constData() + at, size_t(std::min(chunkSize, data.size() - at)));
        vterm_screen_flush_damage(screen);
    }
    const qint64 elapsed = clock.nsecsElapsed();
    vterm_free(vt);
    return megabytesPerSecond(data.size(), elapsed);
}

const QStringList catArguments(const QString& file)
{
    return {QStringLiteral("-c"), QStringLiteral("stty raw -echo; exec cat \"$0\""), file};
}

// That `cat` as the pseudo-terminal's child.
toolchain::PtyProcess::Launch catLaunch(const QString& file)
{
    toolchain::PtyProcess::Launch launch;
    launch.executable = QStringLiteral("/bin/sh");
    launch.arguments = catArguments(file);
    launch.environment.set(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    return launch;
}

// `cat` in a session through PtyProcess and the backend, until the session has the exit code.
double throughSession(const QString& file, qint64 bytes)
{
    const toolchain::PtyProcess::Launch launch = catLaunch(file);
    QElapsedTimer clock;
    clock.start();
    auto handle = std::make_shared<toolchain::NativePtyHandle>(toolchain::PtyProcess::start(launch),
                                                               varnel::RealTimerSource::instance());
    terminal::VarnelXtermSession session(terminal::PtyTerminalBackend::over(handle));
    while (!session.exitCode())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 elapsed = clock.nsecsElapsed();
    // The marker ends the output, just above the exit notice: the screen's rows are enough to look at.
    const terminal::TerminalEmulator& screen = session.terminal();
    bool ended = false;
    for (int line = screen.scrollbackLines(); line < screen.totalLines() && !ended; ++line)
        ended = screen.lineText(line).contains(QLatin1String(endMarker));
    if (!ended)
        std::fprintf(stderr, "the session lost the end of the output\n");
    return megabytesPerSecond(bytes, elapsed);
}

// The same `cat` read by PtyProcess alone, its chunks counted on the event loop and thrown away: what
// the session's reading costs without the emulator, to tell the two apart.
double throughProcess(const QString& file, qint64 bytes)
{
    const toolchain::PtyProcess::Launch launch = catLaunch(file);
    QElapsedTimer clock;
    clock.start();
    const std::shared_ptr<toolchain::PtyProcess> process = toolchain::PtyProcess::start(launch);
    qint64 total = 0;
    process->output()->listen([&total](const QByteArray& chunk) { total += chunk.size(); });
    while (!process->hasExited())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 elapsed = clock.nsecsElapsed();
    if (total < bytes)
        std::fprintf(stderr, "the process gave %lld of %lld bytes\n", static_cast<long long>(total),
                     static_cast<long long>(bytes));
    return megabytesPerSecond(bytes, elapsed);
}

// The same `cat`, its terminal read as fast as the kernel hands it out and thrown away.
double throughPlainPty(const QString& file, qint64 bytes)
{
    const QByteArray script = catArguments(file).at(1).toUtf8();
    const QByteArray path = QFile::encodeName(file);
    QElapsedTimer clock;
    clock.start();
    int master = -1;
    struct winsize size {};
    size.ws_row = 24;
    size.ws_col = 80;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", script.constData(), path.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::vector<char> buffer(65536);
    qint64 total = 0;
    for (ssize_t count; (count = ::read(master, buffer.data(), buffer.size())) > 0;)
        total += count;
    ::waitpid(pid, nullptr, 0);
    const qint64 elapsed = clock.nsecsElapsed();
    ::close(master);
    if (total < bytes)
        std::fprintf(stderr, "the plain terminal gave %lld of %lld bytes\n", static_cast<long long>(total),
                     static_cast<long long>(bytes));
    return megabytesPerSecond(bytes, elapsed);
}

// Objects of a finished run that were handed to deleteLater go only once an event loop runs: the
// runs pump events without one, so they would pile up behind every later run's event processing.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

template <class Measure>
double medianOf(int runs, Measure measure)
{
    std::vector<double> values;
    for (int run = 0; run < runs; ++run)
        values.push_back(measure());
    return median(values);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // "corpus FILE [MiB]" writes the build log; "session FILE", "process FILE" and "plain FILE" move a
    // file through a terminal once, so that an outside timer can pair their runs on a machine whose
    // speed drifts; "feed FILE" gives a file to a new emulator once, in process, as the session's does.
    if (argc >= 3 && QByteArray(argv[1]) == "corpus") {
        QFile out(QFile::decodeName(argv[2]));
        const QByteArray data = buildLog((argc > 3 ? QByteArray(argv[3]).toLongLong() : 16) << 20);
        return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() ? 0 : 1;
    }
    const QByteArray mode = argc == 3 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "feed") {
        QFile in(QFile::decodeName(argv[2]));
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        std::printf("feed\t%.1f MB/s\n", ours(in.readAll(), 80, 24));
        return 0;
    }
    if (mode == "session" || mode == "process" || mode == "plain") {
        const QString file = QFile::decodeName(argv[2]);
        const qint64 bytes = QFileInfo(file).size();
        const double rate = mode == "session"   ? throughSession(file, bytes)
                            : mode == "process" ? throughProcess(file, bytes)
                                                : throughPlainPty(file, bytes);
        std::printf("%s\t%.1f MB/s\n", argv[1], rate);
        return 0;
    }
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 16;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    // "pty" times only the rows through a terminal, for a profile of that path.
    const bool ptyOnly = argc > 3 && QByteArray(argv[3]) == "pty";
    const bool inProcessOnly = argc > 3 && QByteArray(argv[3]) == "inprocess";
    // Rows for the benchmark table (row, measure, ours, peer, ratio, goal, method; tab-separated).
    const QByteArray method = QStringLiteral("MB/s of processor time, fed in 4 KiB chunks, runs taken in turn, median of %1 runs of %2 MiB")
                                  .arg(runs)
                                  .arg(megabytes)
                                  .toUtf8();
    // Both corpora are to run at three times libvterm alone; the build log also at 200 × 50 as at 80 × 24.
    const struct {
        const char* name;
        QByteArray data;
        bool goals;
    } corpora[] = {{"build log", buildLog(megabytes << 20), true},
                   {"colour-heavy output", colourHeavy(megabytes << 20), false}};
    for (const auto& corpus : corpora) {
        if (ptyOnly)
            break;
        double at80 = 0;
        for (auto [columns, rows] : {std::pair{80, 24}, std::pair{200, 50}}) {
            // Taken in turn, so that both sides meet the same machine.
            std::vector<double> mineRuns;
            std::vector<double> libraryRuns;
            for (int run = 0; run < runs; ++run) {
                mineRuns.push_back(ours(corpus.data, columns, rows));
                libraryRuns.push_back(libvtermAlone(corpus.data, columns, rows));
            }
            const double mine = median(mineRuns);
            const double library = median(libraryRuns);
            QByteArray goal = "≥ 3× libvterm";
            if (corpus.goals && columns != 80)
                goal = QStringLiteral("≥ 0.8× 80 × 24 (%1×)").arg(mine / at80, 0, 'f', 2).toUtf8();
            at80 = columns == 80 ? mine : at80;
            std::printf("row\tterminal in process, %s, %d × %d\t%.1f\t%.1f libvterm alone\t%.2f×\t%s\t%s\n", corpus.name,
                        columns, rows, mine, library, mine / library, goal.constData(), method.constData());
        }
    }

    if (inProcessOnly)
        return 0;

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("build.log"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(corpora[0].data) != corpora[0].data.size())
        return 1;
    out.close();
    const qint64 bytes = corpora[0].data.size();
    // The three are taken in turn, run by run: on a shared machine whose speed drifts, one after the
    // other would compare different machines.
    // A run through a terminal takes a fraction of a second and its speed swings by half between runs
    // on a shared machine, so more of them are taken than of the rest.
    const int ptyRuns = std::max(3 * runs, 15);
    std::vector<double> sessions, processes, plains;
    for (int run = 0; run < ptyRuns; ++run) {
        sessions.push_back(throughSession(file, bytes));
        settle();
        processes.push_back(throughProcess(file, bytes));
        settle();
        plains.push_back(throughPlainPty(file, bytes));
    }
    const double session = median(sessions);
    const double reading = median(processes);
    const double plain = median(plains);
    std::printf("row\tterminal through a PTY, build log\t%.1f\t%.1f cat through a plain PTY\t%.2f×\t≥ 0.9×\t"
                "MB/s, `cat` in raw mode at 80 × 24 into a session vs read and dropped, runs taken in turn, "
                "median of %d runs of %lld MiB\n",
                session, plain, session / plain, ptyRuns, static_cast<long long>(megabytes));
    std::printf("row\tthe same, read by the pseudo-terminal process without the emulator\t%.1f\t%.1f cat through a "
                "plain PTY\t%.2f×\t–\tas above; what reading costs apart from emulating\n",
                reading, plain, reading / plain);
    return 0;
}
