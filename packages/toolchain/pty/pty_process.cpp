#include "toolchain/pty/pty_process.h"

#include "core/contract/pty_unavailable.h"
#include "toolchain/launcher/executable_lookup.h"
#include "toolchain/launcher/inherited_descriptors.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace varnel::toolchain {

namespace {

// Output is queued in chunks of up to this size, and one burst of reading takes at most this much.
constexpr qsizetype chunkBytes = 64 * 1024;
// With this much queued and not yet taken by the owner's thread, the reader stops reading, so a
// child that floods its terminal waits in the kernel rather than filling our memory. The owner falls
// behind for milliseconds at a time: a fresh terminal's scrollback is new memory for its first ten
// thousand lines, and a busy machine deschedules it. A queue of a few hundred KiB filled within that
// and stopped the reader with it; this much rides it out. The owner still takes it in pieces, also
// when the child has ended, so a deep queue costs no long turn of its loop.
constexpr qsizetype queueLimit = 4 * 1024 * 1024;
// The owner takes about this much per turn of its loop, so a flood still lets it paint and handle
// input between pieces of output. A turn's cost is the emulator's work on these bytes; the loop's own
// cost per turn is small beside it, so a smaller piece keeps the gaps short on a slow machine without
// costing throughput.
constexpr qsizetype deliveryBytes = 64 * 1024;

// Strings and pointer arrays prepared before fork: between fork and exec the child may only make
// async-signal-safe calls, so it must not allocate.
struct ExecPlan {
    std::vector<std::string> storage;
    std::vector<char*> argv;
    std::vector<char*> shellArgv; // "/bin/sh" <candidate> <arguments…> for scripts without "#!"
    std::vector<char*> envp;
    std::vector<char*> candidates;
    std::string slaveName;
    std::string workingDirectory;
    bool hasWorkingDirectory = false;
    std::string notFound, notExecutable, noDirectory, noDescriptors;
};

std::string bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

ExecPlan planFor(const PtyProcess::Launch& launch, const std::string& slaveName)
{
    ExecPlan plan;
    // Reserve first: the pointer arrays point into these strings.
    std::vector<std::string>& s = plan.storage;
    const QList<QString> candidates =
        executableCandidates(launch.executable, launch.environment.value(QStringLiteral("PATH")), std::nullopt);
    s.reserve(2 + launch.arguments.size() + launch.environment.size() + candidates.size());
    auto keep = [&](std::string text) {
        s.push_back(std::move(text));
        return s.back().data();
    };
    char* executable = keep(bytes(launch.executable));
    plan.argv.push_back(executable);
    plan.shellArgv.push_back(keep("/bin/sh"));
    plan.shellArgv.push_back(nullptr); // the candidate, filled in by the child
    for (const QString& argument : launch.arguments) {
        char* kept = keep(bytes(argument));
        plan.argv.push_back(kept);
        plan.shellArgv.push_back(kept);
    }
    plan.argv.push_back(nullptr);
    plan.shellArgv.push_back(nullptr);
    for (const auto& [name, value] : launch.environment)
        plan.envp.push_back(keep(bytes(name) + '=' + bytes(value)));
    plan.envp.push_back(nullptr);
    for (const QString& candidate : candidates)
        plan.candidates.push_back(keep(bytes(candidate)));
    plan.slaveName = slaveName;
    if (launch.workingDirectory) {
        plan.hasWorkingDirectory = true;
        plan.workingDirectory = bytes(*launch.workingDirectory);
    }
    const std::string name = bytes(launch.executable);
    plan.notFound = "varnel: " + name + ": " + std::strerror(ENOENT) + "\r\n";
    plan.notExecutable = "varnel: " + name + ": " + std::strerror(EACCES) + "\r\n";
    plan.noDirectory = "varnel: " + plan.workingDirectory + ": " + std::strerror(ENOENT) + "\r\n";
    plan.noDescriptors = "varnel: " + name + ": " + std::strerror(EMFILE) + "\r\n";
    return plan;
}

void writeAll(int fd, const std::string& text)
{
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            return;
        }
        data += written;
        left -= size_t(written);
    }
}

[[noreturn]] void runChild(ExecPlan& plan, int readySignal)
{
    ::setsid();
    const int slave = ::open(plan.slaveName.c_str(), O_RDWR);
    if (slave >= 0)
        ::ioctl(slave, TIOCSCTTY, 0);
    // The parent waits for this byte: from now on the child leads its own session and group.
    const char ready = 1;
    (void)::write(readySignal, &ready, 1);
    if (slave < 0)
        ::_exit(127);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    if (slave > 2)
        ::close(slave);

    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &defaults, nullptr);
    // Nothing of ours beyond the terminal reaches the program.
    keepOnlyStandardStreamsAcrossExec();

    if (plan.hasWorkingDirectory && ::chdir(plan.workingDirectory.c_str()) != 0) {
        writeAll(2, plan.noDirectory);
        ::_exit(127);
    }
    bool denied = false;
    bool exhausted = false;
    for (char* candidate : plan.candidates) {
        ::execve(candidate, plan.argv.data(), plan.envp.data());
        if (errno == ENOEXEC) {
            plan.shellArgv[1] = candidate;
            ::execve("/bin/sh", plan.shellArgv.data(), plan.envp.data());
        }
        if (errno == EACCES)
            denied = true;
        if (errno == EMFILE || errno == ENFILE)
            exhausted = true;
    }
    // Running out of descriptors is not a missing program.
    writeAll(2, exhausted ? plan.noDescriptors : denied ? plan.notExecutable : plan.notFound);
    ::_exit(denied ? 126 : 127);
}

[[noreturn]] void unavailable(const char* call, int error)
{
    throw core::PtyUnavailable(QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(error))));
}

// How a run of reads into one buffer stopped.
enum class FillEnd { full, empty, ended };

// Reads the terminal until the buffer is full, the terminal is empty (EAGAIN) or gone (EIO: every
// holder of its other side has gone).
FillEnd fillFromTerminal(int master, char* data, qsizetype capacity, qsizetype& filled)
{
    while (filled < capacity) {
        const ssize_t count = ::read(master, data + filled, size_t(capacity - filled));
        if (count > 0) {
            filled += count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return count < 0 && errno == EAGAIN ? FillEnd::empty : FillEnd::ended;
    }
    return FillEnd::full;
}

} // namespace

std::shared_ptr<PtyProcess> PtyProcess::start(const Launch& launch)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        unavailable("posix_openpt", errno);
    std::shared_ptr<PtyProcess> process(new PtyProcess);
    process->master_ = master;
    char slaveName[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, slaveName, sizeof slaveName) != 0)
        unavailable("pseudo-terminal", errno);
    struct winsize size {};
    size.ws_row = (unsigned short)std::max(1, launch.rows);
    size.ws_col = (unsigned short)std::max(1, launch.columns);
    ::ioctl(master, TIOCSWINSZ, &size);

    ExecPlan plan = planFor(launch, slaveName);
    process->wakeReader_ = ::eventfd(0, EFD_CLOEXEC);
    process->wakeOwner_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (process->wakeReader_ < 0 || process->wakeOwner_ < 0)
        unavailable("eventfd", errno);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        unavailable("pipe2", errno);
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(ready[0]);
        ::close(ready[1]);
        unavailable("fork", error);
    }
    if (pid == 0)
        runChild(plan, ready[1]);

    ::close(ready[1]);
    char byte = 0;
    while (::read(ready[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);

    process->pid_ = pid;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    try {
        process->watch();
    } catch (const std::system_error& failure) {
        // Without its reader the child's output would go nowhere: end it rather than leave it running.
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        unavailable("reader thread", failure.code().value());
    }
    process->selfWhileRunning_ = process;
    return process;
}

void PtyProcess::DeleteLater::operator()(QObject* object) const
{
    if (auto* notifier = qobject_cast<QSocketNotifier*>(object))
        notifier->setEnabled(false);
    object->disconnect();
    // At shutdown the last reference can go while Qt discards queued events under its post-event
    // lock; posting a deferred delete from there deadlocks, and there is no later turn to wait for.
    if (QCoreApplication::closingDown()) {
        delete object;
        return;
    }
    object->deleteLater();
}

PtyProcess::~PtyProcess()
{
    stopReading();
    deliveryNotifier_.reset();
    writeNotifier_.reset();
    exitNotifier_.reset();
    exitPoll_.reset();
    if (pidfd_ >= 0)
        ::close(pidfd_);
    if (wakeReader_ >= 0)
        ::close(wakeReader_);
    if (wakeOwner_ >= 0)
        ::close(wakeOwner_);
    closeMaster();
}

void PtyProcess::watch()
{
    deliveryNotifier_ = decltype(deliveryNotifier_)(new QSocketNotifier(wakeOwner_, QSocketNotifier::Read));
    QObject::connect(deliveryNotifier_.get(), &QSocketNotifier::activated, deliveryNotifier_.get(), [this] { deliver(); });
    writeNotifier_ = decltype(writeNotifier_)(new QSocketNotifier(master_, QSocketNotifier::Write));
    writeNotifier_->setEnabled(false);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, writeNotifier_.get(), [this] { flushInput(); });

    pidfd_ = int(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ >= 0) {
        exitNotifier_ = decltype(exitNotifier_)(new QSocketNotifier(pidfd_, QSocketNotifier::Read));
        QObject::connect(exitNotifier_.get(), &QSocketNotifier::activated, exitNotifier_.get(), [this] { reap(); });
    } else {
        // Kernels without pidfds: look for the exit now and then.
        exitPoll_ = decltype(exitPoll_)(new QTimer);
        QObject::connect(exitPoll_.get(), &QTimer::timeout, exitPoll_.get(), [this] { reap(); });
        exitPoll_->start(50);
    }
    // Reading on the owner's thread put the kernel's work and ours in one line: the terminal hands
    // out at most a few KiB per read, and the kernel refills it only while its reader waits. A reader
    // of its own waits at once, as a plain reader does, while the owner's thread works on the last
    // bytes, and whatever arrives meanwhile reaches the owner as one chunk.
    reader_ = std::thread([this] { readLoop(); });
}

void PtyProcess::readLoop()
{
    // Read into the buffer that is queued, so a flood's bytes are not copied again on their way to the
    // owner; only a small read that can join the chunk the owner has not taken yet is copied.
    QByteArray buffer;
    // Waking the owner's thread costs about as much as reading the few KiB the terminal hands out at
    // a time: while a flood lasts, bytes are gathered for a moment before the owner is told, so it
    // wakes once per chunk, not once per read. Output that stops comes through within `gatherWait`.
    constexpr auto gatherWait = std::chrono::microseconds(200);
    constexpr auto gatherLimit = std::chrono::milliseconds(2);
    bool gathering = false;
    std::chrono::steady_clock::time_point gatherStart;
    auto post = [&] {
        gathering = false;
        {
            std::lock_guard lock(queue_);
            if (deliveryPosted_ || (queued_.empty() && !readerEnded_))
                return;
            deliveryPosted_ = true;
        }
        const std::uint64_t one = 1;
        (void)::write(wakeOwner_, &one, sizeof one);
    };
    for (;;) {
        {
            std::unique_lock lock(queue_);
            room_.wait(lock, [this] { return stopping_ || queuedBytes_ < queueLimit; });
            if (stopping_)
                return;
        }
        if (buffer.capacity() < chunkBytes)
            buffer.reserve(chunkBytes);
        buffer.resize(chunkBytes);
        qsizetype filled = 0;
        bool empty = false;
        bool ended = false;
        bool busy = false;
        qsizetype queued = 0;
        {
            std::lock_guard reading(reading_);
            // Read again at once rather than wait in poll first: a read that finds the terminal empty
            // waits in the kernel for the refill already under way, which costs less than a wait in
            // poll and a read after it, and only a terminal that stays empty is waited for in poll.
            const FillEnd end = fillFromTerminal(master_, buffer.data(), chunkBytes, filled);
            empty = end == FillEnd::empty;
            ended = end == FillEnd::ended;
            std::lock_guard lock(queue_);
            if (filled > 0) {
                // A few bytes that arrive while the owner is busy join the chunk it has not taken yet;
                // a larger read is queued as it is.
                if (!queued_.empty() && filled < chunkBytes / 4 && queued_.back().size() + filled <= chunkBytes) {
                    queued_.back().append(buffer.constData(), filled);
                } else {
                    buffer.truncate(filled);
                    queued_.push_back(std::move(buffer));
                    buffer = QByteArray();
                }
                queuedBytes_ += filled;
                queuedTotal_ += filled;
            }
            readerEnded_ = readerEnded_ || ended;
            busy = deliveryPosted_;
            queued = queuedBytes_;
        }
        if (ended) {
            post();
            return;
        }
        if (busy || filled == 0) {
            // The owner has yet to take the last delivery, and takes these bytes with it.
            gathering = false;
        } else if (queued >= chunkBytes) {
            post();
        } else if (!gathering) {
            gathering = true;
            gatherStart = std::chrono::steady_clock::now();
        }
        if (!empty)
            continue;
        timespec wait {};
        if (gathering) {
            const auto left = std::min<std::chrono::nanoseconds>(
                gatherWait, gatherStart + gatherLimit - std::chrono::steady_clock::now());
            if (left <= std::chrono::nanoseconds::zero()) {
                post();
            } else {
                wait.tv_nsec = long(left.count());
            }
        }
        pollfd waits[2] = {{master_, POLLIN, 0}, {wakeReader_, POLLIN, 0}};
        const int ready = ::ppoll(waits, 2, gathering ? &wait : nullptr, nullptr);
        if (ready < 0) {
            if (errno == EINTR || errno == ENOMEM)
                continue;
            return;
        }
        if (ready == 0) {
            post();
            continue;
        }
        if (waits[1].revents & POLLIN) {
            std::uint64_t count = 0;
            (void)::read(wakeReader_, &count, sizeof count);
        }
    }
}

void PtyProcess::deliver()
{
    // A listener may let go of the last owner of this object.
    const std::shared_ptr<PtyProcess> keep = shared_from_this();
    // Cleared before the queue is taken: a signal given after this finds the bytes it announces
    // taken, or still queued for the next wake-up.
    std::uint64_t given = 0;
    (void)::read(wakeOwner_, &given, sizeof given);
    std::deque<QByteArray> chunks;
    bool ended = false;
    bool more = false;
    qsizetype taken = 0;
    {
        std::lock_guard lock(queue_);
        while (!queued_.empty() && taken < deliveryBytes) {
            taken += queued_.front().size();
            chunks.push_back(std::move(queued_.front()));
            queued_.pop_front();
        }
        queuedBytes_ -= taken;
        more = !queued_.empty();
        // The rest is announced again below, so the reader need not.
        deliveryPosted_ = more;
        ended = readerEnded_ && !more;
    }
    room_.notify_one();
    if (more) {
        const std::uint64_t one = 1;
        (void)::write(wakeOwner_, &one, sizeof one);
    }
    handOn(chunks, ended);
    handedOn_ += taken;
    if (exitPending_ && handedOn_ >= exitAfter_)
        finishExit();
}

void PtyProcess::drain()
{
    {
        // The reader is kept out until this is done: its queue holds every byte before ours.
        std::lock_guard reading(reading_);
        bool ended = false;
        {
            std::lock_guard lock(queue_);
            ended = readerEnded_;
        }
        // Bounded: a straggler that keeps writing must not hold the loop.
        for (int round = 0; round < 64 && !ended; ++round) {
            QByteArray chunk(chunkBytes, Qt::Uninitialized);
            qsizetype filled = 0;
            const FillEnd end = fillFromTerminal(master_, chunk.data(), chunkBytes, filled);
            const bool empty = end == FillEnd::empty;
            ended = end == FillEnd::ended;
            std::lock_guard lock(queue_);
            if (filled > 0) {
                chunk.truncate(filled);
                queued_.push_back(std::move(chunk));
                queuedBytes_ += filled;
                queuedTotal_ += filled;
            }
            readerEnded_ = readerEnded_ || ended;
            if (empty)
                break;
        }
        std::lock_guard lock(queue_);
        exitAfter_ = queuedTotal_;
    }
    // Handed on in the usual pieces, one per turn of the loop, rather than all at once: what a flood
    // left queued would otherwise hold the loop as long as the emulator takes to digest it.
    deliver();
}

void PtyProcess::handOn(const std::deque<QByteArray>& chunks, bool ended)
{
    for (const QByteArray& chunk : chunks)
        output_->add(chunk);
    if (ended && !outputClosed_) {
        outputClosed_ = true;
        output_->close();
    }
}

void PtyProcess::stopReading()
{
    if (!reader_.joinable())
        return;
    {
        std::lock_guard lock(queue_);
        stopping_ = true;
    }
    room_.notify_all();
    const std::uint64_t one = 1;
    (void)::write(wakeReader_, &one, sizeof one);
    reader_.join();
}

void PtyProcess::write(const QByteArray& bytes)
{
    if (master_ < 0 || bytes.isEmpty())
        return;
    if (interrupts(bytes))
        discardQueued();
    pendingInput_ += bytes;
    flushInput();
}

bool PtyProcess::interrupts(const QByteArray& bytes) const
{
    // On a pseudo-terminal's master side this reads the child's side, whose settings decide.
    termios settings {};
    if (::tcgetattr(master_, &settings) != 0 || !(settings.c_lflag & ISIG) || (settings.c_lflag & NOFLSH))
        return false;
    for (const int key : {VINTR, VQUIT, VSUSP}) {
        const cc_t character = settings.c_cc[key];
        if (character != _POSIX_VDISABLE && bytes.contains(char(character)))
            return true;
    }
    return false;
}

void PtyProcess::discardQueued()
{
    // The terminal drops the output it holds when its interrupt, quit or suspend key is typed, so the
    // program's output stops at once; what we queued ahead of the owner is dropped with it, or a deep
    // queue would go on printing long after the key.
    qsizetype dropped = 0;
    {
        std::lock_guard lock(queue_);
        dropped = queuedBytes_;
        queued_.clear();
        queuedBytes_ = 0;
        // The end of the output, or an exit code waiting for the dropped bytes, is handed on by the
        // next delivery.
        if (!deliveryPosted_ && (readerEnded_ || exitPending_)) {
            deliveryPosted_ = true;
            const std::uint64_t one = 1;
            (void)::write(wakeOwner_, &one, sizeof one);
        }
    }
    handedOn_ += dropped;
    room_.notify_one();
}

void PtyProcess::flushInput()
{
    while (!pendingInput_.isEmpty() && master_ >= 0) {
        const ssize_t written = ::write(master_, pendingInput_.constData(), size_t(pendingInput_.size()));
        if (written > 0) {
            pendingInput_.remove(0, written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN)
            break;
        pendingInput_.clear(); // the terminal is gone
    }
    if (writeNotifier_)
        writeNotifier_->setEnabled(!pendingInput_.isEmpty());
}

void PtyProcess::resize(int rows, int columns)
{
    if (master_ < 0)
        return;
    struct winsize size {};
    size.ws_row = (unsigned short)std::max(1, rows);
    size.ws_col = (unsigned short)std::max(1, columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyProcess::kill(int signal)
{
    // Once reaped, the child's number may already belong to another process.
    if (reaped_)
        return false;
    return ::kill(pid_, signal) == 0;
}

void PtyProcess::reap()
{
    if (reaped_)
        return;
    int status = 0;
    const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
    if (reaped == 0 || (reaped < 0 && errno == EINTR))
        return;
    if (exitNotifier_)
        exitNotifier_->setEnabled(false);
    if (exitPoll_)
        exitPoll_->stop();
    reaped_ = true;
    exitPending_ = -1;
    if (reaped == pid_)
        exitPending_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    // Output the child wrote before it ended goes out before its exit code, which follows the last
    // of it.
    drain();
}

void PtyProcess::finishExit()
{
    const int code = *exitPending_;
    exitPending_.reset();
    // Let go of ourselves on the next turn, not inside our own notifier's signal.
    QTimer::singleShot(0, [keep = std::move(selfWhileRunning_)] {});
    exit_.complete(code);
}

void PtyProcess::closeMaster()
{
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

} // namespace varnel::toolchain
