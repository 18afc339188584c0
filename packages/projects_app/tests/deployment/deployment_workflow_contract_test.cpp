#include "projects_app/deployment/deployment_workflow_contract.h"

#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using testing::HostedGitWorld;
using testing::StandInAnswer;
using varnel::testing::runTask;
using Kind = DeploymentFailureKind;

const QString kFile = QStringLiteral(".github/workflows/deploy.yml");
// The same file as `kFile`, seen as the endpoint it is fetched from; the two must be changed
// together, or scripted answers would no longer meet the request.
const QString kContentsPath = QStringLiteral("repos/acme/shop/contents/.github/workflows/deploy.yml");


QByteArray replaced(QByteArray text, const char* from, const char* to)
{
    // Without this check a pattern that no longer occurs would leave the file unchanged, and the
    // case would quietly test the good file. Each occurrence is replaced, not only the first.
    EXPECT_TRUE(text.contains(from)) << from;
    return text.replace(from, to);
}

// The file grown with a comment to exactly `size` bytes.
QByteArray ofSize(qsizetype size)
{
    // The comment's start and the closing newline count towards the size, hence the minus one: the
    // parts add up to head + (size - head - 1) + 1 = size. The requested size must be at least one
    // byte more than the head.
    const QByteArray head = kWorkflowFile + "# ";
    return head + QByteArray(size - head.size() - 1, 'x') + '\n';
}

class DeploymentWorkflowContractTest : public ::testing::Test {
protected:
    std::optional<Kind> check(const DeploymentIntent& intent)
    {
        // An empty optional means that the contract was accepted.
        return failureOf([&] { runTask(validateDeploymentContract(api, intent)); });
    }
    std::optional<Kind> checkFile(const QByteArray& bytes, DeploymentEnvironment environment = DeploymentEnvironment::production)
    {
        DeploymentIntentFields fields = intentFields();
        fields.environment = environment;
        // The bytes are stored at `kWorkflow`, and the intent is built from the same fields apart
        // from the environment, so a failure here comes from the file or the environment asked
        // for.
        world.putFile(QStringLiteral("acme/shop"), kFile, kWorkflow, bytes);
        return check(DeploymentIntent(fields));
    }
    std::optional<Kind> checkAnswer(const Json& answer)
    {
        world.script(QStringLiteral("GET"), kContentsPath, StandInAnswer::json(answer));
        return check(DeploymentIntent(intentFields()));
    }

    // Declared first because the two members below use its path when they are built; being
    // destroyed last, the directory also outlives them.
    QTemporaryDir home;
    HostedGitWorld world{home.path()};
    GitHubDeploymentApi api{HostedGitWorld::launcher(home.path()), []() -> QCoro::Task<void> { co_return; }};
};

TEST_F(DeploymentWorkflowContractTest, ReadsTheFileAtTheWorkflowCommit)
{
    EXPECT_EQ(checkFile(kWorkflowFile), std::nullopt);
    ASSERT_EQ(world.calls().size(), 1);
    EXPECT_EQ(world.calls().front().path, kContentsPath);
    // The ref has to be the commit and not a branch name, since a branch could move to a different
    // file between the validation and the deployment.
    EXPECT_EQ(world.calls().front().query, (QList<std::pair<QString, QString>>{{"ref", kWorkflow}}));
}

TEST_F(DeploymentWorkflowContractTest, AFileMissingAtTheCommitKeepsItsKind)
{
    // The file exists, but only at another commit. The failure must stay "not found" and not be
    // turned into the "invalid" that a bad file gives.
    world.putFile(QStringLiteral("acme/shop"), kFile, kPrevious, kWorkflowFile);
    EXPECT_EQ(check(DeploymentIntent(intentFields())), Kind::notFound);
}

TEST_F(DeploymentWorkflowContractTest, TheFileSizeLimitIsExact)
{
    // Both files are valid YAML that differ by one byte of comment, so only the size can decide.
    EXPECT_EQ(checkFile(ofSize(kMaxWorkflowFileBytes)), std::nullopt);
    EXPECT_EQ(checkFile(ofSize(kMaxWorkflowFileBytes + 1)), Kind::invalid);
}

TEST_F(DeploymentWorkflowContractTest, TheAnswerMustDescribeTheFile)
{
    const Json served = HostedGitWorld::contentsOf(kFile, kWorkflowFile);
    const auto with = [&](const char* key, const Json& value) {
        Json changed = served;
        changed[key] = value;
        return changed;
    };
    const std::string unbroken = kWorkflowFile.toBase64().toStdString();
    // Puts white space in front, after the eighth character and at the end. Base64 that arrives
    // broken into lines has to decode to the same bytes, so white space is skipped and not counted
    // as a foreign character.
    const std::string spaced = " " + unbroken.substr(0, 8) + "\r\n\t" + unbroken.substr(8) + "\n";
    struct Case {
        const char* name;
        Json answer;
        std::optional<Kind> kind;
    };
    // Apart from the last, each answer is the served one with at most one field changed. The size
    // must be an integer and match the decoded bytes exactly, so one more, one less and the right
    // number written as a double are refused alike. Encoded text with padding has a length
    // divisible by four, so the "no padding" case cuts exactly one character.
    const Case cases[] = {
        {"as served, in lines", served, std::nullopt},
        {"in one line", with("content", unbroken), std::nullopt},
        {"with other white space", with("content", spaced), std::nullopt},
        {"size one more", with("size", kWorkflowFile.size() + 1), Kind::invalid},
        {"size one less", with("size", kWorkflowFile.size() - 1), Kind::invalid},
        {"size not an integer", with("size", double(kWorkflowFile.size())), Kind::invalid},
        {"a folder", with("type", "dir"), Kind::invalid},
        {"another encoding", with("encoding", "none"), Kind::invalid},
        {"another path", with("path", ".github/workflows/other.yml"), Kind::invalid},
        {"no content", with("content", ""), Kind::invalid},
        {"content of another type", with("content", 5), Kind::invalid},
        {"no padding", with("content", unbroken.substr(0, unbroken.size() - unbroken.size() % 4 - 1)), Kind::invalid},
        {"a character outside base64", with("content", "*" + unbroken.substr(1)), Kind::invalid},
        {"url-safe alphabet", with("content", "_-__"), Kind::invalid},
        {"a list", Json::array({served}), Kind::invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkAnswer(c.answer), c.kind) << c.name;
}

TEST_F(DeploymentWorkflowContractTest, TheFileMustDeclareTheContract)
{
    struct Case {
        const char* name;
        QByteArray file;
        std::optional<Kind> kind;
        DeploymentEnvironment environment = DeploymentEnvironment::production;
    };
    // The first group may differ from the file without breaking the contract: more inputs, other
    // quoting, TRUE in capitals. The rest must fail. `required` has to be a plain YAML boolean, so
    // yes, a quoted "true" and an explicit tag are all refused. The run name is compared exactly,
    // down to the one space that the "off by one" case removes. Where an environment is taken out
    // of the options, the intent asks for that same one.
    const Case cases[] = {
        {"further inputs", replaced(kWorkflowFile, "      note:", "      extra: {required: true}\n      note:"), std::nullopt},
        {"plain run name", replaced(kWorkflowFile, "\"varnel-deploy:${{ inputs.request_id }}\"", "varnel-deploy:${{ inputs.request_id }}"),
         std::nullopt},
        {"required TRUE", replaced(kWorkflowFile, "operation: {required: true", "operation: {required: TRUE"), std::nullopt},
        {"quoted on", replaced(kWorkflowFile, "\non:", "\n\"on\":"), std::nullopt},
        {"the note declared only as a map", replaced(kWorkflowFile, "note: {required: false, type: string}", "note: {}"), std::nullopt},
        {"staging for a staging request", kWorkflowFile, std::nullopt, DeploymentEnvironment::staging},
        {"required yes", replaced(kWorkflowFile, "operation: {required: true", "operation: {required: yes"), Kind::invalid},
        {"required quoted", replaced(kWorkflowFile, "operation: {required: true", "operation: {required: \"true\""), Kind::invalid},
        {"required tagged", replaced(kWorkflowFile, "operation: {required: true", "operation: {required: !!bool true"), Kind::invalid},
        {"required missing", replaced(kWorkflowFile, "source_sha: {required: true, ", "source_sha: {"), Kind::invalid},
        {"no note", replaced(kWorkflowFile, "      note: {required: false, type: string}\n", ""), Kind::invalid},
        {"the note not a map", replaced(kWorkflowFile, "note: {required: false, type: string}", "note: optional"), Kind::invalid},
        {"an input missing", replaced(kWorkflowFile, "      expected_active_digest: {required: true, type: string}\n", ""),
         Kind::invalid},
        {"run name off by one", replaced(kWorkflowFile, "inputs.request_id }}\"", "inputs.request_id}}\""), Kind::invalid},
        {"another contract", replaced(kWorkflowFile, "varnel-deployment-v1", "varnel-deployment-v2"), Kind::invalid},
        {"no contract", replaced(kWorkflowFile, "  VARNEL_DEPLOYMENT_CONTRACT: varnel-deployment-v1\n", "  OTHER: 1\n"), Kind::invalid},
        {"staging missing", replaced(kWorkflowFile, "[development, staging, production]", "[development, production]"), Kind::invalid,
         DeploymentEnvironment::staging},
        {"production missing", replaced(kWorkflowFile, "[development, staging, production]", "[development, staging]"), Kind::invalid},
        {"options not a list", replaced(kWorkflowFile, "[development, staging, production]", "production"), Kind::invalid},
        {"environment not a choice", replaced(kWorkflowFile, "type: choice", "type: string"), Kind::invalid},
        {"rollback not a boolean", replaced(kWorkflowFile, "required: true, type: boolean", "required: true, type: string"), Kind::invalid},
        {"a numeric key", replaced(kWorkflowFile, "name: Deploy", "1: Deploy"), Kind::invalid},
        {"a null key among the inputs", replaced(kWorkflowFile, "      note:", "      ~: {}\n      note:"), Kind::invalid},
        {"a repeated key", replaced(kWorkflowFile, "name: Deploy", "env: {}"), Kind::invalid},
        {"a list at the top", "- run-name: x\n", Kind::invalid},
        {"no YAML", "run-name: [unclosed\n", Kind::invalid},
        {"not UTF-8", replaced(kWorkflowFile, "name: Deploy", "name: \xff"), Kind::invalid},
        {"empty", "", Kind::invalid},
    };
    // One world serves the whole loop; each round stores its file over the previous one at the
    // same path and commit.
    for (const Case& c : cases)
        EXPECT_EQ(checkFile(c.file, c.environment), c.kind) << c.name;
}

} // namespace
} // namespace varnel::projects_app
