#pragma once
// The pseudo-terminal primitive: a child started as the leader of a new session and process group,
// with the terminal as its controlling terminal, exactly the given environment and nothing of ours.
// `start` returns only once the child has its own session, so its process group can be captured at
// once. Exit is observed through a pidfd on the event loop. Output is read on a thread of its own and
// handed to the event loop in order, so the terminal's reader keeps the kernel moving while the
// owner's thread works on what came before.
//
// While the child runs this object keeps itself alive, so the child is always reaped.

#include "base/completer.h"
#include "core/contract/byte_stream.h"
#include "core/contract/environment_map.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <thread>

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
    // Typing the terminal's interrupt, quit or suspend key also drops the output queued and not yet
    // handed on, as the terminal drops what it holds.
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
    // The reading thread: waits for output, reads it and queues it for `deliver`.
    void readLoop();
    // On the owner's thread: hands the queued output on, and the end once the reader met it.
    void deliver();
    // On the owner's thread, once the child has ended: queues everything the terminal holds now, after
    // what the reader queued, and has the exit code follow the last of it.
    void drain();
    void finishExit();
    void handOn(const std::deque<QByteArray>& chunks, bool ended);
    void stopReading();
    void flushInput();
    // Whether these keys make the terminal send the child a signal and drop its pending output.
    bool interrupts(const QByteArray& bytes) const;
    void discardQueued();
    void reap();
    void closeMaster();

    pid_t pid_ = 0;
    int master_ = -1;
    int pidfd_ = -1;
    // Notifiers may be dropped from inside their own signal, so they go through deleteLater.
    struct DeleteLater {
        void operator()(QObject* object) const;
    };
    // Wakes the thread that started the child for the reader's deliveries. Not a posted event: an
    // object with events still posted to it cannot be deleted while the application shuts down.
    std::unique_ptr<QSocketNotifier, DeleteLater> deliveryNotifier_;
    std::unique_ptr<QSocketNotifier, DeleteLater> writeNotifier_;
    std::unique_ptr<QSocketNotifier, DeleteLater> exitNotifier_;
    std::unique_ptr<QTimer, DeleteLater> exitPoll_;
    QByteArray pendingInput_;

    bool outputClosed_ = false;
    bool reaped_ = false;
    // The child's exit code, held back until the bytes queued before it have been handed on.
    std::optional<int> exitPending_;
    qint64 exitAfter_ = 0;
    qint64 handedOn_ = 0;
    std::thread reader_;
    int wakeReader_ = -1; // an eventfd that ends the reader's wait for output
    int wakeOwner_ = -1;  // an eventfd the reader signals when it has queued output
    // Held around a read and the queueing of its bytes, so a drain on the owner's thread reads
    // after every byte the reader has and before any it reads next.
    std::mutex reading_;
    // Guards the queue, its counts and the three flags after them, which the reader shares with the
    // owner's thread.
    std::mutex queue_;
    std::condition_variable room_;
    std::deque<QByteArray> queued_;
    qsizetype queuedBytes_ = 0;
    qint64 queuedTotal_ = 0; // every byte ever queued
    bool deliveryPosted_ = false;
    bool readerEnded_ = false; // the terminal's other side has gone
    bool stopping_ = false;

    std::shared_ptr<core::ByteStream> output_ = std::make_shared<core::ByteStream>();
    varnel::Completer<int> exit_;
    std::shared_ptr<PtyProcess> selfWhileRunning_;
};

} // namespace varnel::toolchain
