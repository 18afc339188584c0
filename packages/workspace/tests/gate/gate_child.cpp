// The child side: `GateChild.DISABLED_Run` does nothing unless started by startGateChild.
//
// VARNEL_GATE_CHILD=crash: applies one operation (VARNEL_GATE_OP) and ends the process with
// crashExitCode once the commit reaches VARNEL_GATE_STEP with VARNEL_GATE_INDEX. The operation
// "writeTwice" writes d/1.txt and then d/2.txt and ends at the step of the second commit.
// VARNEL_GATE_CHILD=stress: several tasks apply random writes, renames and deletes until killed,
// appending every applied edit to VARNEL_GATE_ACKS once its result came back.
// VARNEL_GATE_CHILD=large: writes 2 MiB files to big0.bin … big2.bin in turn until killed, so that
// a kill finds a commit's staging file more often than not.
// VARNEL_GATE_CHILD=saves: the same through the human-edit writer, as editor saves, beside a gate.

#include "workspace/tests/gate/gate_child.h"

#include "base/clock.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/human_edit/human_edit_writer.h"
#include "workspace/tests/gate/gate_fixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::runTask;

namespace varnel::workspace::testing {

std::unique_ptr<QProcess> startGateChild(const QProcessEnvironment& variables)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variables);
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=GateChild.DISABLED_Run", "--gtest_brief=1"});
    return child;
}

} // namespace varnel::workspace::testing

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

FileEditOperation crashOperation(const QString& name)
{
    if (name == "deleteFolder")
        return DeleteFileOperation{"d"};
    if (name == "renameFolder")
        return RenameFileOperation{"d", "e"};
    return WriteFileOperation{"d/1.txt", "new"};
}

void runCrashChild(const QString& root)
{
    const GateCommitStep at = *parseEnum<GateCommitStep>(env("VARNEL_GATE_STEP"));
    const int index = env("VARNEL_GATE_INDEX").toInt();
    const bool twice = env("VARNEL_GATE_OP") == "writeTwice";
    int commits = 0;
    // Time stands still, so the first commit's records are flushed by the second one only.
    varnel::testing::FakeTime time;
    GateHooks hooks;
    hooks.commit = [&](GateCommitStep step, int i) {
        if (step == GateCommitStep::blobsStored)
            ++commits;
        if (step == at && i == index && commits == (twice ? 2 : 1))
            ::_exit(crashExitCode);
    };
    hooks.timers = &time;
    auto gate = makeGate(root, false, hooks);
    if (twice) {
        runTask(gate->apply(WriteFileOperation{"d/1.txt", "new"}, task("t7")));
        runTask(gate->apply(WriteFileOperation{"d/2.txt", "new"}, task("t7")));
    } else {
        runTask(gate->apply(crashOperation(env("VARNEL_GATE_OP")), task("t7")));
    }
}

QList<QString> existingFiles(const QString& root)
{
    QList<QString> files;
    for (const char* folder : {"p", "q", "s"}) {
        QDirIterator it(root + "/" + folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(".varnel-tmp-"))
                files.append(QDir(root).relativeFilePath(path));
        }
    }
    return files;
}

FileEditOperation randomOperation(const QString& root, QRandomGenerator& random)
{
    const auto poolPath = [&] {
        static const char* folders[] = {"p", "q", "q/r", "s"};
        return QStringLiteral("%1/%2.txt").arg(folders[random.bounded(4)]).arg(random.bounded(12));
    };
    const QList<QString> files = existingFiles(root);
    const auto existing = [&] { return files.isEmpty() ? poolPath() : files[random.bounded(int(files.size()))]; };
    const int dice = random.bounded(100);
    if (dice < 50)
        return WriteFileOperation{poolPath(), QByteArray::number(random.generate64()).repeated(1 + random.bounded(40))};
    if (dice < 68)
        return DeleteFileOperation{existing()};
    if (dice < 92)
        return RenameFileOperation{existing(), poolPath()};
    if (dice < 97)
        return random.bounded(2) ? RenameFileOperation{"q", "s"} : RenameFileOperation{"s", "q"};
    return DeleteFileOperation{random.bounded(2) ? "q" : "s"};
}

QCoro::Task<void> workAsTask(FileWorkspaceGate& gate, QString root, QString taskId, QString acks, quint32 seed)
{
    QRandomGenerator random(seed);
    const FileEditContext context = task(taskId);
    for (;;) {
        const FileEditOperation operation = randomOperation(root, random);
        FileEditResult result;
        try {
            result = co_await gate.apply(operation, context);
        } catch (const std::exception& e) {
            // The parent fails the test on this line: no operation of this load may fail.
            posix::appendFileSynced(acks, "FAILURE\t" + toString(operation).toUtf8() + '\t' + QByteArray(e.what()) + '\n');
        }
        if (const auto* applied = std::get_if<FileEditApplied>(&result)) {
            QByteArray lines;
            for (const AppliedEdit& edit : applied->edits)
                lines += (edit.snapshotId + '\t' + edit.path + '\t' + edit.result.value_or("none") + '\n').toUtf8();
            if (!lines.isEmpty())
                posix::appendFileSynced(acks, lines);
        }
        co_await RealTimerSource::instance().sleep(std::chrono::milliseconds(random.bounded(2)));
    }
}

void runStressChild(const QString& root)
{
    auto gate = makeGate(root);
    const quint32 seed = env("VARNEL_GATE_SEED").toUInt();
    std::vector<QCoro::Task<void>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(workAsTask(*gate, root, QStringLiteral("t%1").arg(i), env("VARNEL_GATE_ACKS"), seed * 7 + i));
    // Runs until the parent kills it.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::minutes(2));
}

void runLargeChild(const QString& root)
{
    auto gate = makeGate(root);
    QRandomGenerator random(env("VARNEL_GATE_SEED").toUInt());
    QByteArray bytes(2 << 20, Qt::Uninitialized);
    for (int i = 0;; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        runTask(gate->apply(WriteFileOperation{QStringLiteral("big%1.bin").arg(i % 3), bytes}, task("t1")));
    }
}

void runSavesChild(const QString& root)
{
    // The program opens a gate for every workspace it shows, which makes the metadata folder.
    const std::shared_ptr<FileWorkspaceGate> gate = runTask(WorkspaceGates::gateFor(root));
    runTask(gate->review(WriteFileOperation{"probe.txt", ""}));
    HumanEditWriter writer(root);
    QRandomGenerator random(env("VARNEL_GATE_SEED").toUInt());
    QByteArray bytes(2 << 20, Qt::Uninitialized);
    for (int i = 0;; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        runTask(writer.write(QStringLiteral("d/big%1.bin").arg(i % 3), bytes));
    }
}

} // namespace

TEST(GateChild, DISABLED_Run)
{
    const QString mode = env("VARNEL_GATE_CHILD");
    const QString root = env("VARNEL_GATE_ROOT");
    if (mode == "crash")
        runCrashChild(root);
    else if (mode == "stress")
        runStressChild(root);
    else if (mode == "large")
        runLargeChild(root);
    else if (mode == "saves")
        runSavesChild(root);
}
