// Adding a project by cloning, in the whole entry on a real X display: from the workbench through
// Ctrl+K to the dashboard's "폴더 추가", the clone tab, an address typed in, git's progress, the trust step, and the
// cloned folder opened as the workbench's project. git clones a real repository of the walk's own,
// which the walk's home sends the typed https address to. Runs only under
// scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

namespace varnel::app::add_project_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::textInputIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

class VarnelAddProjectEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelAddProjectEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("add-project")) {}

    void git(const QStringList& arguments, const QString& folder)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral("git"), QStringList{QStringLiteral("-c"), QStringLiteral("user.name=Varnel Walk"),
                                                         QStringLiteral("-c"), QStringLiteral("user.email=walk@varnel.test")} +
                                                 arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Presses what `key` names inside the dialog until `done` holds (a press while the dialog still
    // moves into place can miss).
    bool pressUntil(const QString& key, const std::function<bool()>& done)
    {
        return pumpUntil([&] {
            if (done())
                return true;
            QQuickItem* target = findInWindow(root, key);
            if (shown(target))
                click(*window, target);
            return pumpUntil(done, std::chrono::seconds(2));
        }, kStepLimit);
    }
};

TEST_F(VarnelAddProjectEndToEndTest, TheDashboardsAddFolderClonesARepositoryWithProgressAndOpensItOnceTrusted)
{
    // The walk's home: git there sends the example host to a bare repository of the walk.
    const QString home = workspace.path(QStringLiteral("home"));
    const QString source = workspace.path(QStringLiteral("source"));
    const QString served = workspace.path(QStringLiteral("served"));
    for (const QString& folder : {home + QStringLiteral("/Projects"), source, served})
        ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 600; ++i)
        workspace.write(QStringLiteral("source/part%1/file%2.txt").arg(i / 50).arg(i), QByteArray::number(i) + "\n");
    git({QStringLiteral("init"), QStringLiteral("-q")}, source);
    git({QStringLiteral("add"), QStringLiteral("-A")}, source);
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("init")}, source);
    git({QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--bare"), source, QStringLiteral("garden.git")}, served);
    workspace.write(QStringLiteral("home/.gitconfig"),
                    QStringLiteral("[url \"file://%1/\"]\n\tinsteadOf = https://example.test/team/\n").arg(served).toUtf8());
    environment.set("HOME", home.toUtf8());

    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);

    // Ctrl+K to the dashboard, whose "폴더 추가" opens the dialog; its clone tab takes the address.
    ASSERT_TRUE(openDashboard()) << "Ctrl+K opened no command dialog";
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("renewal.dashboard.addFolder"))); }, kStepLimit))
        << "no dashboard with its 폴더 추가";
    ASSERT_TRUE(drawFrames(*window, 4));
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.dashboard.addFolder"), [&] {
        return shown(findInWindow(root, QStringLiteral("varnel.projects.add_dialog")));
    })) << "폴더 추가 opened no add dialog";
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.projects.add_dialog.clone"), [&] {
        return shown(findInWindow(root, QStringLiteral("varnel.projects.add_dialog.clone.url")));
    })) << "the clone tab did not show";

    QQuickItem* input = textInputIn(findInWindow(root, QStringLiteral("varnel.projects.add_dialog.clone.url")));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(pumpUntil([&] {
        if (!input->hasActiveFocus())
            click(*window, input);
        return pumpUntil([&] { return input->hasActiveFocus(); }, std::chrono::seconds(2));
    }, kStepLimit));
    typeText(*window, QStringLiteral("https://example.test/team/garden.git"));
    QQuickItem* destination = findInWindow(root, QStringLiteral("varnel.projects.add_dialog.clone.destination"));
    ASSERT_TRUE(pumpUntil([&] { return destination->property("value").toString() == u"~/Projects/garden"; }, kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/add-project-walk-clone.png")));

    // git's progress shows while it runs; the trust step follows.
    QStringList labels;
    QQuickItem* label = findInWindow(root, QStringLiteral("varnel.projects.add_dialog.clone.progress_label"));
    ASSERT_NE(label, nullptr);
    const auto noteLabel = [&] {
        const QString now = label->property("text").toString();
        if (shown(label) && (labels.isEmpty() || labels.last() != now))
            labels.append(now);
    };
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.projects.add_dialog.clone.submit"), [&] {
        noteLabel();
        return shown(findInWindow(root, QStringLiteral("varnel.projects.add_dialog.clone.done")));
    })) << "the clone never reached the trust step";
    EXPECT_FALSE(labels.isEmpty());
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Projects/garden/.git")).isDir());
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/add-project-walk-trust.png")));

    // Trusted, the clone opens as the workbench's project.
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.workspace_trust.card.trust"), [&] {
        return !shown(findInWindow(root, QStringLiteral("varnel.projects.add_dialog")));
    })) << "trusting the clone did not close the dialog";
    ASSERT_TRUE(pumpUntil([&] { return shown(itemWithText(root, QStringLiteral("garden"))); }, kStepLimit))
        << "the cloned folder did not open";
    ASSERT_TRUE(drawFrames(*window));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/add-project-walk-opened.png")));
}

} // namespace
} // namespace varnel::app::add_project_walk
