#pragma once
// A pseudo-terminal handle driven by the test: it records writes, resizes and terminations, emits
// the bytes the test pushes, and exits when the test completes `exit`.

#include "base/completer.h"
#include "core/contract/pty_handle.h"

#include <QList>
#include <utility>

namespace varnel::terminal::testing {

class ScriptedPtyHandle final : public core::PtyHandle {
public:
    qint64 pid() const override { return 4242; }
    std::shared_ptr<core::ByteStream> output() override { return output_; }
    void write(const QByteArray& bytes) override { written += bytes; }
    void resize(int rows, int columns) override { resizes.append({rows, columns}); }
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override
    {
        terminations.append(grace);
        if (exitOnTerminate)
            exit.complete(-15);
        co_return;
    }
    QCoro::Task<int> exitCode() override { return exit.future(); }

    void push(const QByteArray& bytes) { output_->add(bytes); }

    QByteArray written;
    QList<std::pair<int, int>> resizes;
    QList<std::chrono::milliseconds> terminations;
    bool exitOnTerminate = true;
    varnel::Completer<int> exit;

private:
    std::shared_ptr<core::ByteStream> output_ = std::make_shared<core::ByteStream>();
};

} // namespace varnel::terminal::testing
