#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_client.h"
#include "core/contract/ide_ai_failure.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_model.h"
#include "varnel/tests/support/signed_in_fake_service.h"
#include "project_builder/completion/access_checked_completer.h"
#include "project_builder/completion/server_completer.h"
#include "project_builder/edits/workspace_edit_failure.h"
#include "project_builder/edits/workspace_editor.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using project_builder::BuilderRequest;
using project_builder::WorkspaceEdit;
using project_builder::WorkspaceEditFailure;
using project_builder::WorkspaceEditor;
using varnel::testing::runTask;

// The workspace chat's editor over the program's IDE-AI transport, the stand-in service on loopback,
// the program's own launcher and real git in a temporary repository.
class WorkspaceEditOverFakeServiceTest : public ::testing::Test {
protected:
    WorkspaceEditOverFakeServiceTest()
    {
        server = std::make_unique<project_builder::ServerCompleter>(*client);
        completer = std::make_unique<project_builder::AccessCheckedCompleter>(
            *server, project_builder::BuilderAccessPolicy{{}, [] { return true; }});
        toolchain::ToolchainProcessLauncher::Options launch;
        core::EnvironmentMap host;
        host.set(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        host.set(QStringLiteral("HOME"), home.path());
        launch.hostEnvironment = host;
        launcher = std::make_unique<toolchain::ToolchainProcessLauncher>(std::move(launch));
        editor = std::make_unique<WorkspaceEditor>(*completer, *launcher);

        git({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        EXPECT_TRUE(QDir(project.path()).mkpath(QStringLiteral("lib")));
        write(QStringLiteral("lib/main.dart"), "Text('Hello');\nText('Bye?');\n");
        git({QStringLiteral("add"), QStringLiteral("-A")});
    }

    void git(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(project.path());
        process.start(QStringLiteral("git"), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(project.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray read(const QString& relative)
    {
        QFile file(project.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QCoro::Task<WorkspaceEdit> propose(const QString& request)
    {
        return editor->propose(BuilderRequest{request, project.path()}, {});
    }

    varnel::testing::FakeTime time;
    QTemporaryDir home;
    QTemporaryDir project;
    testing::SignedInFakeService stand{time};
    fake_service::FakeCustomerService* fake = stand.fake.get();
    core::IdeAiClient* client = stand.client.get();
    std::unique_ptr<project_builder::ServerCompleter> server;
    std::unique_ptr<project_builder::AccessCheckedCompleter> completer;
    std::unique_ptr<toolchain::ToolchainProcessLauncher> launcher;
    std::unique_ptr<WorkspaceEditor> editor;
};

TEST_F(WorkspaceEditOverFakeServiceTest, TheDefaultScriptProposesTheQuotedReplacementAndApplyingItChangesTheFile)
{
    const WorkspaceEdit edit = runTask(propose(QStringLiteral("\"Hello\"을 \"Hi\"로 바꿔 줘")), std::chrono::seconds(30));
    EXPECT_EQ(edit.reply, QStringLiteral("Hello을(를) Hi(으)로 바꾸는 변경안이에요."));
    ASSERT_EQ(edit.after.keys(), QList<QString>{QStringLiteral("lib/main.dart")});
    EXPECT_EQ(edit.after.value(QStringLiteral("lib/main.dart")), QStringLiteral("Text('Hi');\nText('Bye?');\n"));

    runTask(WorkspaceEditor::apply(project.path(), edit, [] { return true; }));
    EXPECT_EQ(read(QStringLiteral("lib/main.dart")), QByteArray("Text('Hi');\nText('Bye?');\n"));

    // Curly quotes name the strings as well; a string found nowhere gets the request for quotes.
    const WorkspaceEdit curly = runTask(propose(QStringLiteral("“Bye”를 “Later”로")), std::chrono::seconds(30));
    EXPECT_EQ(curly.after.value(QStringLiteral("lib/main.dart")), QStringLiteral("Text('Hi');\nText('Later?');\n"));
    const WorkspaceEdit none = runTask(propose(QStringLiteral("\"Nowhere\"를 \"x\"로")), std::chrono::seconds(30));
    EXPECT_FALSE(none.hasChanges());
    EXPECT_EQ(none.reply, QStringLiteral("무엇을 어떻게 바꿀지 따옴표로 알려 주세요."));
}

TEST_F(WorkspaceEditOverFakeServiceTest, WithoutARepositoryTheDefaultScriptAnswersAndAsksForTheFolderWhenFilesAreNamed)
{
    QDir(project.filePath(QStringLiteral(".git"))).removeRecursively();
    const WorkspaceEdit greeting = runTask(propose(QStringLiteral("안녕")), std::chrono::seconds(30));
    EXPECT_EQ(greeting.reply, QStringLiteral("안녕하세요. 열린 앱 폴더에서 바꾸고 싶은 점을 알려 주세요."));
    try {
        runTask(propose(QStringLiteral("파일을 고쳐 줘")), std::chrono::seconds(30));
        ADD_FAILURE() << "a request that needs files was answered";
    } catch (const WorkspaceEditFailure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("프로젝트 파일을 확인하거나 수정하려면 Git으로 관리되는 앱 폴더를 열어 주세요."));
    }
}

TEST_F(WorkspaceEditOverFakeServiceTest, TheEditScenariosEndAsTheChatRules)
{
    const QString unverified = QStringLiteral("변경안을 확인하지 못했어요. 수정할 화면과 내용을 더 구체적으로 알려 주세요.");
    const QString tooLarge = QStringLiteral("변경안이 너무 커요. 한 화면씩 나누어 요청해 주세요.");
    struct Case {
        const char* scenario;
        std::optional<QString> refusal;
        std::optional<core::IdeAiFailureKind> failure;
    };
    const Case cases[] = {
        {"duplicateOld", unverified, std::nullopt},
        {"thirteenEdits", unverified, std::nullopt},
        {"longReply", unverified, std::nullopt},
        {"maxTokens", tooLarge, std::nullopt},
        {"overLong", tooLarge, std::nullopt},
        {"emptyText", std::nullopt, core::IdeAiFailureKind::failed},
        {"otherStop", std::nullopt, core::IdeAiFailureKind::failed},
        {"fenced", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        fake->setIdeAiScript(fake_service::fakeModelScenario(QString::fromLatin1(c.scenario)));
        try {
            const WorkspaceEdit edit = runTask(propose(QStringLiteral("\"Hello\"을 \"Hi\"로 바꿔 줘")), std::chrono::seconds(30));
            EXPECT_FALSE(c.refusal || c.failure);
            EXPECT_EQ(edit.after.value(QStringLiteral("lib/main.dart")), QStringLiteral("Text('Hi');\nText('Bye?');\n"));
        } catch (const WorkspaceEditFailure& refused) {
            ASSERT_TRUE(c.refusal) << refused.message().toStdString();
            EXPECT_EQ(refused.message(), *c.refusal);
        } catch (const core::IdeAiFailure& failure) {
            ASSERT_TRUE(c.failure) << failure.text().toStdString();
            EXPECT_EQ(failure.kind(), *c.failure);
        }
    }
}

} // namespace
} // namespace varnel::app
