#include "projects_app/clone/git_clone.h"
#include "projects_app/clone/repository_url.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"

#include <QSet>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using varnel::testing::runTask;

TEST(GitCloneProgress, ParsesGitsProgressLinesAsTheCloneTabShowsThem)
{
    struct Case {
        const char* line;
        std::optional<QString> phase;
        int percent = 0;
        std::optional<qint64> done;
        std::optional<qint64> total;
        std::optional<double> overall;
        QString label;
        std::optional<QString> counts;
    };
    const std::vector<Case> cases{
        {"remote: Counting objects: 100% (10/10), done.", QStringLiteral("Counting objects"), 100, 10, 10, std::nullopt,
         QStringLiteral("원격 준비 중 100%"), QStringLiteral("objects 10 / 10")},
        {"Receiving objects:  45% (450/1000)", QStringLiteral("Receiving objects"), 45, 450, 1000, 0.36, QStringLiteral("받는 중 45%"),
         QStringLiteral("objects 450 / 1,000")},
        {"Resolving deltas:  50% (1/2)", QStringLiteral("Resolving deltas"), 50, 1, 2, 0.875, QStringLiteral("정리 중 50%"),
         QStringLiteral("objects 1 / 2")},
        {"Updating files: 100% (1,234,567/1,234,567), done.", QStringLiteral("Updating files"), 100, 1234567, 1234567, 1.0,
         QStringLiteral("파일 쓰는 중 100%"), QStringLiteral("objects 1,234,567 / 1,234,567")},
        {"Checking out files:   0% (0/3)", QStringLiteral("Checking out files"), 0, 0, 3, 0.95, QStringLiteral("파일 쓰는 중 0%"),
         QStringLiteral("objects 0 / 3")},
        {"remote:Enumerating objects: 7, done.", std::nullopt},
        {"remote: Compressing objects:   5% (5/0)", QStringLiteral("Compressing objects"), 5, std::nullopt, std::nullopt,
         std::nullopt, QStringLiteral("원격 준비 중 5%"), std::nullopt},
        {"Unpacking objects:  3% (9/3)", QStringLiteral("Unpacking objects"), 3, std::nullopt, std::nullopt, std::nullopt,
         QStringLiteral("Unpacking objects 3%"), std::nullopt},
        {"Receiving objects: 101% (1/1)", std::nullopt},
        {"Receiving objects: 1000%", std::nullopt},
        {"Cloning into 'alpha'...", std::nullopt},
        {"fatal: repository not found: 50%", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<GitCloneProgress> parsed = GitCloneProgress::parse(QString::fromUtf8(c.line));
        ASSERT_EQ(parsed.has_value(), c.phase.has_value());
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->phase, *c.phase);
        EXPECT_EQ(parsed->percent, c.percent);
        EXPECT_EQ(parsed->done, c.done);
        EXPECT_EQ(parsed->total, c.total);
        ASSERT_EQ(parsed->overall().has_value(), c.overall.has_value());
        if (c.overall) {
            EXPECT_DOUBLE_EQ(*parsed->overall(), *c.overall);
        }
        EXPECT_EQ(parsed->label(), c.label);
        EXPECT_EQ(parsed->countsText(), c.counts);
    }
}

TEST(GitCloneProgress, IsAValueOverItsFourFields)
{
    const GitCloneProgress a{QStringLiteral("Receiving objects"), 45, 450, 1000};
    const GitCloneProgress b = *GitCloneProgress::parse(QStringLiteral("Receiving objects:  45% (450/1000)"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, (GitCloneProgress{QStringLiteral("Receiving objects"), 45}));
    EXPECT_EQ(QSet<GitCloneProgress>({a, b, GitCloneProgress{QStringLiteral("Receiving objects"), 46, 460, 1000}}).size(), 2);
    EXPECT_EQ(a.toString(), u"GitCloneProgress(Receiving objects 45%)");
    EXPECT_EQ(groupedThousands(999), u"999");
    EXPECT_EQ(groupedThousands(1000), u"1,000");
    EXPECT_EQ(groupedThousands(1234567), u"1,234,567");
}

TEST(CloneOutputLines, EndsLinesAtCrLfOrCrLfAlsoAcrossChunksAndReplacesMalformedBytes)
{
    CloneOutputLines lines;
    QStringList seen;
    // A CR LF cut between two chunks ends one line, not two; a line cut mid-way waits for its end.
    for (const QByteArray& chunk : {QByteArray("Cloning into 'a'...\r"), QByteArray("\nrec"), QByteArray("eiving 1%\rreceiving 2%\r"),
                                    QByteArray("\n\n  spaced  \n"), QByteArray("\xea\xb0"), QByteArray("\x80 \xff end\r\n"),
                                    QByteArray("tail")})
        seen += lines.add(chunk);
    seen += lines.finish();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Cloning into 'a'..."), QStringLiteral("receiving 1%"), QStringLiteral("receiving 2%"),
                                 QStringLiteral("spaced"), QStringLiteral("가 \uFFFD end"), QStringLiteral("tail")}));
}

// A started git whose standard error the test writes and whose end the test decides.
class ScriptedClone final : public core::LaunchedProcess {
public:
    class Input final : public core::ByteSink {
    public:
        void write(const QByteArray&) override {}
        void close() override
        {
            closed = true;
            if (failOnClose)
                throw StateError(QStringLiteral("stdio is not connected"));
        }
        bool closed = false;
        bool failOnClose = false;
    };
    qint64 pid() const override { return 1; }
    std::shared_ptr<core::ByteStream> stdout() override { return output; }
    std::shared_ptr<core::ByteStream> stderr() override { return errors; }
    core::ByteSink& stdin() override { return input; }
    QCoro::Task<int> exitCode() override { return exit.future(); }
    bool kill() override { return false; }
    void end(int code)
    {
        exit.complete(code);
        output->close();
        errors->close();
    }

    std::shared_ptr<core::ByteStream> output = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> errors = std::make_shared<core::ByteStream>();
    Input input;
    Completer<int> exit;
};

class ScriptedLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override { co_return {}; }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        if (refuse)
            throw FormatError(QStringLiteral("git: not found"));
        co_return std::shared_ptr<core::LaunchedProcess>(process);
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override
    {
        co_return std::shared_ptr<core::PtyHandle>();
    }
    std::shared_ptr<ScriptedClone> process = std::make_shared<ScriptedClone>();
    QList<core::ProcessLaunchRequest> requests;
    bool refuse = false;
};

struct CloneRun {
    QList<GitCloneProgress> progress;
    std::shared_ptr<core::LaunchedProcess> started;
    std::optional<GitCloneResult> result;
};

QCoro::Task<void> cloneInto(GitClone clone, std::shared_ptr<CloneRun> run)
{
    QCoro::Task<GitCloneResult> running = clone.run(
        QStringLiteral("/srv/alpha"), [run](const GitCloneProgress& progress) { run->progress.append(progress); },
        [run](std::shared_ptr<core::LaunchedProcess> process) { run->started = std::move(process); },
        QStringLiteral("-u https://example.test/alpha.git"));
    run->result = co_await std::move(running);
}

TEST(GitClone, StartsGitWithoutATerminalPromptReportsProgressAndEndsWithGitsLastLine)
{
    for (const int exitCode : {0, 128}) {
        SCOPED_TRACE(exitCode);
        auto launcher = std::make_shared<ScriptedLauncher>();
        launcher->process->input.failOnClose = exitCode != 0;
        auto run = std::make_shared<CloneRun>();
        QCoro::Task<void> cloning = cloneInto(GitClone(launcher), run);
        varnel::testing::pumpUntil([&] { return run->started != nullptr; });
        ASSERT_EQ(run->started, launcher->process);
        ASSERT_EQ(launcher->requests.size(), 1);
        const core::ProcessLaunchRequest& request = launcher->requests[0];
        EXPECT_EQ(request.executable, u"git");
        EXPECT_EQ(request.profile, core::SandboxProfile::humanTerminal);
        EXPECT_EQ(request.arguments, (QStringList{QStringLiteral("clone"), QStringLiteral("--progress"), QStringLiteral("--"),
                                                  QStringLiteral("-u https://example.test/alpha.git"), QStringLiteral("/srv/alpha")}));
        EXPECT_EQ(request.workingDirectory, std::nullopt);
        EXPECT_FALSE(request.terminal);
        EXPECT_TRUE(request.ownSession);
        EXPECT_EQ(request.environment, (core::EnvironmentMap{{"GIT_TERMINAL_PROMPT", "0"}}));
        EXPECT_TRUE(launcher->process->input.closed);

        launcher->process->output->add("ignored\n");
        launcher->process->errors->add("Cloning into '/srv/alpha'...\nremote: Counting objects: 100% (3/3), done.\r\nReceiving obj");
        launcher->process->errors->add("ects:  50% (1/2)\rReceiving objects: 100% (2/2), done.\n");
        launcher->process->errors->add(exitCode == 0 ? QByteArray() : QByteArray("fatal: the far end hung up\n\n"));
        EXPECT_EQ(run->progress, (QList<GitCloneProgress>{{QStringLiteral("Counting objects"), 100, 3, 3},
                                                          {QStringLiteral("Receiving objects"), 50, 1, 2},
                                                          {QStringLiteral("Receiving objects"), 100, 2, 2}}));
        EXPECT_FALSE(run->result);
        launcher->process->end(exitCode);
        runTask(std::move(cloning));
        const GitCloneResult expected = exitCode == 0 ? GitCloneResult(GitCloneSucceeded{})
                                                      : GitCloneResult(GitCloneFailed{128, QStringLiteral("fatal: the far end hung up")});
        EXPECT_EQ(run->result, expected);
    }
}

TEST(GitClone, AFailedStartIsALaunchFailureAndASilentGitHasNoLastLine)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    launcher->refuse = true;
    auto run = std::make_shared<CloneRun>();
    runTask(cloneInto(GitClone(launcher), run));
    EXPECT_EQ(run->result, GitCloneResult(GitCloneLaunchFailed{errorText(FormatError(QStringLiteral("git: not found")))}));
    EXPECT_EQ(run->started, nullptr);

    launcher = std::make_shared<ScriptedLauncher>();
    launcher->process->end(-15);
    runTask(cloneInto(GitClone(launcher), run));
    EXPECT_EQ(run->result, GitCloneResult(GitCloneFailed{-15, std::nullopt}));
}

TEST(RepositoryUrl, NamesComeFromHttpsSshAndScpLikeAddressesOnly)
{
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {QStringLiteral("https://github.com/owner/app.git"), QStringLiteral("app")},
        {QStringLiteral("  https://github.com/owner/app/  "), QStringLiteral("app")},
        {QStringLiteral("ssh://git@example.test/owner/app"), QStringLiteral("app")},
        {QStringLiteral("git@example.test:owner/app.git"), QStringLiteral("app")},
        {QStringLiteral("https://example.test/owner/App.GIT"), QStringLiteral("App.GIT")},
        {QStringLiteral("https://example.test/owner/.git"), std::nullopt},
        {QStringLiteral("http://example.test/owner/app.git"), std::nullopt},
        {QStringLiteral("git://example.test/owner/app.git"), std::nullopt},
        {QStringLiteral("https://example.test/own er/app.git"), std::nullopt},
        {QStringLiteral("https://example.test/"), std::nullopt},
        {QStringLiteral("example.test:owner/app.git"), std::nullopt},
        {QStringLiteral("/srv/repos/app.git"), std::nullopt},
        {QStringLiteral("file:///srv/repos/app.git"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
    };
    for (const auto& [address, name] : cases) {
        EXPECT_EQ(repositoryNameOf(address), name) << address.toStdString();
        EXPECT_EQ(isCloneableRepositoryUrl(address), name.has_value()) << address.toStdString();
    }
}

} // namespace
} // namespace varnel::projects_app
