/*
 * Builds a small Dart package in a temporary directory, reads it as a verification project and
 * checks how its test files are split among the checks. The same worktree is then read again with
 * two broken pubspecs, which must both give the reason invalidProject.
 */
#include "agent_team_app/run_engine/verification_project.h"

#include "core/testing/temp_workspace.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;

TEST(VerificationProject, ClassifiesTestTargetsWithoutFollowingLinks)
{
    varnel::testing::TempWorkspace workspace;
    const QString worktree = workspace.path(QStringLiteral("wt"));
    const QString repository = workspace.path(QStringLiteral("main"));
    const auto write = [&workspace](const QString& relative, const QByteArray& bytes) {
        workspace.write(QStringLiteral("wt/") + relative, bytes);
    };
    write(QStringLiteral("pubspec.yaml"), "name: sample\n");
    for (const char* file : {"test/ui/golden/button_test.dart", "test/figma/a_test.dart", "test/goldenrod_test.dart",
                             "test/figmas/a_test.dart", "test/b_test.dart", "test/helper.dart", "integration_test/app_test.dart",
                             "elsewhere/linked_test.dart", "elsewhere/folder/deep_test.dart"})
        write(QString::fromLatin1(file), "void main() {}\n");
    // The first argument is the existing target, the second the link made under test/. Neither
    // linked_test.dart nor the file inside linked_folder may show up among the targets.
    QFile::link(worktree + QStringLiteral("/elsewhere/linked_test.dart"), worktree + QStringLiteral("/test/linked_test.dart"));
    QFile::link(worktree + QStringLiteral("/elsewhere/folder"), worktree + QStringLiteral("/test/linked_folder"));

    const VerificationProject project = VerificationProject::read(worktree, repository);
    EXPECT_FALSE(project.reason);
    // A directory named figma counts as golden and figmas does not, while goldenrod_test.dart
    // counts by its file name. The paths come back sorted, not in the order they were written
    // above.
    EXPECT_EQ(project.targetsOf(TeamCheck::golden),
              (QList<QString>{"test/figma/a_test.dart", "test/goldenrod_test.dart", "test/ui/golden/button_test.dart"}));
    EXPECT_EQ(project.targetsOf(TeamCheck::unit), (QList<QString>{"test/b_test.dart", "test/figmas/a_test.dart"}));
    EXPECT_EQ(project.targetsOf(TeamCheck::integration), QList<QString>{"integration_test/app_test.dart"});
    EXPECT_TRUE(project.targetsOf(TeamCheck::analyze).isEmpty());
    EXPECT_TRUE(project.hasSources);
    EXPECT_EQ(project.executable, QStringLiteral("dart"));

    // Here the YAML is a list at the top level; in the next case it is a mapping, but its
    // dependencies are a list.
    write(QStringLiteral("pubspec.yaml"), "- not\n- a mapping\n");
    EXPECT_EQ(VerificationProject::read(worktree, repository).reason, TeamCheckReason::invalidProject);
    write(QStringLiteral("pubspec.yaml"), "name: x\ndependencies: [flutter]\n");
    EXPECT_EQ(VerificationProject::read(worktree, repository).reason, TeamCheckReason::invalidProject);
}
