#pragma once
// The pseudo-terminal primitive: a child started as the leader of a new session and process group,
// with the terminal as its controlling terminal, exactly the given environment and nothing of ours.
// `start` returns only once the child has its own session, so its process group can be captured at
// once. Exit is observed through a pidfd on the event loop; output is read without blocking.
//
// While the child runs this object keeps itself alive, so the child is always reaped.

#include "base/completer.h"
#include "core/contract/byte_stream.h"
#include "core/contract/environment_map.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <sys/types.h>

class QSocketNotifier;

namespace varnel::toolchain {

class PtyProcess final : public std::enable_shared_from_this<PtyProcess> {
public:
    struct Launch {
        // A bare name is looked up in the child's own PATH, as exec does; a child that cannot be
        // executed writes why to its terminal and exits 127 (126 when not executable).
        QString executable;
        QList<QString> arguments;
        std::optional<QString> workingDirectory;
        core::EnvironmentMap environment;
        int rows = 24;
        int columns = 80;
    };

    // Raises PtyUnavailable when no terminal or child can be made.
    static std::shared_ptr<PtyProcess> start(const Launch& launch);
    ~PtyProcess();

    qint64 pid() const { return pid_; }
    std::shared_ptr<core::ByteStream> output() const { return output_; }
    void write(const QByteArray& bytes);
    void resize(int rows, int columns);
    // Sends `signal` to the child; false once it has exited or when the call failed.
    bool kill(int signal);
    // The child's exit status; a child ended by a signal gives minus the signal number.
    QCoro::Task<int> exitCode() const { return exit_.future(); }
    bool hasExited() const { return exit_.isCompleted(); }

private:
    PtyProcess() = default;
    void watch();
    // Reads what one wake-up may take, or everything there is when `drain` is set.
    void readOutput(bool drain = false);
    void flushInput();
    void reap();
    void closeMaster();

    pid_t pid_ = 0;
    int master_ = -1;
    int pidfd_ = -1;
    // Notifiers may be dropped from inside their own signal, so they go through deleteLater.
    struct DeleteLater {
        void operator()(QObject* object) const;
    };
    std::unique_ptr<QSocketNotifier, DeleteLater> readNotifier_;
    std::unique_ptr<QSocketNotifier, DeleteLater> writeNotifier_;
    std::unique_ptr<QSocketNotifier, DeleteLater> exitNotifier_;
    std::unique_ptr<QTimer, DeleteLater> exitPoll_;
    QByteArray pendingInput_;
    std::shared_ptr<core::ByteStream> output_ = std::make_shared<core::ByteStream>();
    varnel::Completer<int> exit_;
    std::shared_ptr<PtyProcess> selfWhileRunning_;
};

} // namespace varnel::toolchain
