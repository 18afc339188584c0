/*
 * start() records the request, looks up an answer by the exact executable string, loads a process
 * with that output and, unless the answer hangs, ends the process before handing it over. The
 * caller then finds the output and the exit code already waiting. A test fills answers beforehand
 * and reads requests and processes afterwards, both kept in call order.
 */
#pragma once
// A launcher that answers each tool with canned output instead of running it, for the tool forms
// this machine does not have, and processes that end only when told (or never).

#include "base/completer.h"
#include "base/failures.h"
#include "core/contract/process_launcher.h"

#include <QHash>
#include <QList>
#include <memory>

namespace varnel::agent_team_app::testing {

class CannedResourceProcess final : public core::LaunchedProcess {
public:
    qint64 pid() const override { return 4343; }
    std::shared_ptr<core::ByteStream> stdout() override { return out; }
    std::shared_ptr<core::ByteStream> stderr() override { return err; }
    core::ByteSink& stdin() override { return input; }
    QCoro::Task<int> exitCode() override { return exit.future(); }
    bool kill() override
    {
        // Counted before the check, so a kill that comes after the end still shows in the count
        // although it returns false.
        ++kills;
        if (exit.isCompleted())
            return false;
        end(-15);
        return true;
    }
    void end(int code)
    {
        // Both streams are null for an answer withoutStreams. They close before the exit code
        // completes, so code awaiting the exit finds them finished.
        if (out)
            out->close();
        if (err)
            err->close();
        exit.complete(code);
    }

    struct Discard final : core::ByteSink {
        void write(const QByteArray&) override {}
        void close() override {}
    } input;
    std::shared_ptr<core::ByteStream> out = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> err = std::make_shared<core::ByteStream>();
    Completer<int> exit;
    int kills = 0;
};

class CannedResourceLauncher final : public core::ProcessLauncher {
public:
    struct Answer {
        QByteArray out;
        QByteArray err;
        int exitCode = 0;
        // Runs until killed.
        bool hangs = false;
        bool withoutStreams = false;
    };

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override { throw StateError(QStringLiteral("not used")); }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        auto process = std::make_shared<CannedResourceProcess>();
        // An executable without an entry exits with 127, the shell's code for a missing command,
        // so a forgotten answer looks like a missing tool.
        const Answer answer = answers.value(request.executable, Answer{{}, "not found", 127});
        if (answer.withoutStreams) {
            process->out.reset();
            process->err.reset();
        }
        // Output must go in before end(), which closes the streams.
        if (process->out)
            process->out->add(answer.out);
        if (process->err)
            process->err->add(answer.err);
        if (!answer.hangs)
            process->end(answer.exitCode);
        // Keeps a hanging process reachable, so that a test can end it later.
        processes.append(process);
        std::shared_ptr<core::LaunchedProcess> made = process;
        co_return made;
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override { throw StateError(QStringLiteral("not used")); }

    QHash<QString, Answer> answers;
    QList<core::ProcessLaunchRequest> requests;
    QList<std::shared_ptr<CannedResourceProcess>> processes;
};

} // namespace varnel::agent_team_app::testing
