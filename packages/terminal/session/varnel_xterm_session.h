#pragma once
// One terminal backend bound to one emulator: the child's output feeds the emulator in arrival
// order, the emulator's replies and typed keys go back to the child, and the system writes its own
// dim notices in between. When the child ends, the exit notice is written before `exitCode` is set,
// so whoever watches the code finds the notice already on screen. After `dispose` nothing more is
// written and no signal is emitted.

#include "base/async.h"
#include "terminal/backend/varnel_terminal_backend.h"
#include "terminal/session/terminal_emulator.h"
#include "terminal/session/varnel_xterm_theme.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace varnel::terminal {

class VarnelXtermSession : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultMaxLines = 10000;
    static constexpr std::chrono::milliseconds defaultGrace{2000};

    explicit VarnelXtermSession(std::shared_ptr<VarnelTerminalBackend> backend, int maxLines = defaultMaxLines,
                                QObject* parent = nullptr);
    ~VarnelXtermSession() override;

    TerminalEmulator& terminal() { return *terminal_; }
    const TerminalEmulator& terminal() const { return *terminal_; }
    const std::shared_ptr<VarnelTerminalBackend>& backend() const { return backend_; }
    const VarnelXtermTheme& theme() const { return theme_; }

    // The latest window title the child set.
    const std::optional<QString>& title() const { return title_; }
    const std::optional<int>& exitCode() const { return exitCode_; }
    bool isRunning() const { return !exitCode_.has_value(); }
    bool isDisposed() const { return disposed_; }

    // Writes a notice on its own line, dim, with the attributes reset afterwards.
    void writeNotice(const QString& text);
    QCoro::Task<void> terminate(std::chrono::milliseconds grace = defaultGrace);
    QCoro::Task<void> dispose();
    // Colour queries are answered from this theme from now on.
    void updateTheme(const VarnelXtermTheme& theme);

signals:
    void titleChanged();
    void exitCodeChanged();
    // What the emulator shows may have changed.
    void screenChanged();

private:
    void feed(QByteArrayView bytes);
    void exitStep(int code);
    static QCoro::Task<void> watchExit(QPointer<VarnelXtermSession> self, std::shared_ptr<VarnelTerminalBackend> backend);
    static QCoro::Task<void> runDispose(QPointer<VarnelXtermSession> self, std::shared_ptr<VarnelTerminalBackend> backend);
    void bindQueries();

    VarnelXtermTheme theme_ = VarnelXtermTheme::componentDefault();
    std::shared_ptr<VarnelTerminalBackend> backend_;
    std::unique_ptr<TerminalEmulator> terminal_;
    std::shared_ptr<core::ByteStream> output_;
    std::optional<QString> title_;
    std::optional<int> exitCode_;
    bool disposed_ = false;
    varnel::SharedOperation<void> disposal_;
};

} // namespace varnel::terminal
