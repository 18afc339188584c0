// The git write notice in a scene: every kind of notice as its toast with its actions, in both
// themes, with a browser that fails to open showing the error line under the detail.

#include "source_control_app/notice/git_write_notice_model.h"

#include "base/testing/run_task.h"
#include "source_control_app/tests/support/held_git_service.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

using varnel::testing::runTask;

// One delegate is built for each model put into `models`. Its object name is "notice." plus the
// model's own object name, so the notice of the stand named pushed is found as "notice.pushed".
// That prefix keeps the notices apart, since the items inside them share the same keys.
const QString noticeHost = QStringLiteral(R"(
    Flickable {
        id: host
        objectName: "host"
        property var models: []
        anchors.fill: parent
        contentHeight: column.height
        Column {
            id: column
            x: 12
            y: 12
            spacing: 12
            Repeater {
                model: host.models
                VarnelGitWriteNotice {
                    required property var modelData
                    objectName: "notice." + modelData.objectName
                    width: 420
                    model: modelData
                }
            }
        }
    })");

// One controller, its held service and its notice's model, brought to one kind of notice.
struct NoticeStand {
    explicit NoticeStand(const QString& name)
    {
        // The raw pointer is taken before the move because the controller owns the service from
        // then on. `service` is therefore valid only as long as `controller` is.
        auto held = std::make_unique<testing::HeldGitService>();
        service = held.get();
        controller = std::make_unique<GitWorkspaceController>(std::move(held), [] { return true; },
                                                              []() -> QCoro::Task<void> { co_return; });
        model.setObjectName(name);
        // Copying reports success and opening a URL reports failure. The failing open is what
        // later produces the error line when the remote action is triggered.
        model.setPlatform({.copyText = [](QString) { return true; }, .openUrl = [](QUrl) { return false; }});
        model.setController(controller.get());
    }

    // The refresh has to be started before the held service answers, and the task is run to its
    // end only after the answer. Running it first would wait for a read that nothing completes.
    void read(const GitWorkspaceSnapshot& snapshot)
    {
        auto refresh = controller->refresh();
        service->answerRead(snapshot);
        runTask(std::move(refresh));
    }
    // Brings the controller to a finished commit. The first read gives it a snapshot to commit
    // from, then the write is released, and a second answer serves the read that follows the
    // write.
    void commit(const GitWorkspaceSnapshot& snapshot)
    {
        read(snapshot);
        auto commit = controller->commit("message");
        service->finishWrite();
        service->answerRead(snapshot);
        runTask(std::move(commit));
    }
    // An empty `failure` lets the push succeed, and a kind makes the write fail with it. Both ways
    // end with another answered read, since the controller reads the state again after a failed
    // write too.
    void push(const GitWorkspaceSnapshot& snapshot, std::optional<GitWriteFailureKind> failure)
    {
        read(snapshot);
        auto push = controller->push();
        if (failure)
            service->failWrite(*failure);
        else
            service->finishWrite();
        service->answerRead(snapshot);
        runTask(std::move(push));
    }

    // Borrowed from `controller`. The model comes last so that it is destroyed first, while the
    // controller it points to still exists.
    testing::HeldGitService* service = nullptr;
    std::unique_ptr<GitWorkspaceController> controller;
    GitWriteNoticeModel model;
};

// The head is longer than what the notice shows: "abc1234def5678" appears in the commit title as
// "abc1234". The callers vary only the push URLs.
GitWorkspaceSnapshot pushable(QList<QString> urls)
{
    return GitWorkspaceSnapshot{.branch = "main",
                                .head = "abc1234def5678",
                                .staged = {"a.txt", "b.txt"},
                                .pushTarget = GitPushTarget{.remote = "origin", .merge = "refs/heads/main", .urls = std::move(urls)}};
}

class GitNoticeScene : public ::testing::Test {
protected:
    // Each stand is driven to its notice before any view exists, so the scene later opens on
    // finished states. The helpers cover the successful commit and the pushes.
    GitNoticeScene()
    {
        const QList<QString> github{"https://github.com/varnel/app.git"};
        committed.commit(pushable(github));
        pushed.push(pushable(github), std::nullopt);
        timedOut.push(pushable(github), GitWriteFailureKind::timeout);
        // Two push URLs on different hosts, unlike the single GitHub URL of the other stands.
        rejectedOnTwo.push(pushable({"https://github.com/varnel/app.git", "ssh://git@code.example.org/app.git"}),
                           GitWriteFailureKind::rejected);
        // The comma expression runs the read first and yields only the commit's task. The steps
        // are written out here because the commit() helper can only finish the write successfully.
        auto commit = (failedCommit.read(pushable(github)), failedCommit.controller->commit("message"));
        failedCommit.service->failWrite(GitWriteFailureKind::identity);
        failedCommit.service->answerRead(pushable(github));
        runTask(std::move(commit));
    }

    // Returns false when the scene did not load, so the test can stop and print the scene's
    // errors. The icons are registered before the models are set, because setting the models is
    // what creates the notices. The closing grab renders them once, so that their items can be
    // looked up.
    bool start()
    {
        if (!scene.ok())
            return false;
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        QVariantList models;
        // Each model is wrapped explicitly as a QObject pointer, the form in which QML can read
        // its properties from a `var` list.
        for (NoticeStand* stand : {&committed, &pushed, &timedOut, &rejectedOnTwo, &failedCommit})
            models.append(QVariant::fromValue<QObject*>(&stand->model));
        scene.item("host")->setProperty("models", models);
        scene.grab();
        return true;
    }

    // The notice of stand `name`, and its item of `key` inside it.
    QQuickItem* within(const QString& name, const QString& key)
    {
        QQuickItem* notice = scene.item("notice." + name);
        if (!notice)
            return nullptr;
        // A breadth-first walk below a single notice, needed because the same keys occur in all of
        // them. Hidden items are visited as well, so a dismissed toast is still found and its
        // visibility can be checked.
        QList<QQuickItem*> open{notice};
        while (!open.isEmpty()) {
            QQuickItem* item = open.takeFirst();
            if (item->objectName() == key)
                return item;
            open.append(item->childItems());
        }
        return nullptr;
    }

    // The stands come before the scene, so they are destroyed after it and no view is left bound
    // to a dead model. Their names are the ones within() is called with.
    NoticeStand committed{"committed"};
    NoticeStand pushed{"pushed"};
    NoticeStand timedOut{"timedOut"};
    NoticeStand rejectedOnTwo{"rejectedOnTwo"};
    NoticeStand failedCommit{"failedCommit"};
    vexa_kit::ManualAnimationDriver animations;
    // The width is the notice's 420 plus the column's offset of 12 on the left and the same on the
    // right: 12 + 420 + 12 = 444.
    vexa_kit::KitScene scene{noticeHost, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.source_control_app")}, {444, 980}};
};

TEST_F(GitNoticeScene, ShowsEveryKindWithItsActionsAndTheErrorLineOfAFailedOpen)
{
    ASSERT_TRUE(start()) << scene.errors();
    const struct {
        const char* stand;
        const char* title;
        QStringList keys;
    } rows[] = {
            {"committed", "커밋했어요 (abc1234)", {"varnel.git.notice.push", "varnel.git.notice.close"}},
            {"pushed", "원격에 올렸어요", {"varnel.git.notice.remote", "varnel.git.notice.close"}},
            {"timedOut", "Git 작업 결과를 확인해 주세요", {"varnel.git.notice.retry", "varnel.git.notice.copy"}},
            {"rejectedOnTwo", "원격 전송을 확인해 주세요", {"varnel.git.notice.retry", "varnel.git.notice.copy"}},
            {"failedCommit", "Git 작업을 완료하지 못했어요", {"varnel.git.notice.refresh", "varnel.git.notice.copy"}},
    };
    // The lookup goes through the stand's own notice, so a button that turned up in the wrong
    // notice would not satisfy the row.
    for (const auto& row : rows) {
        QQuickItem* toast = within(row.stand, "varnel.git.notice");
        ASSERT_TRUE(toast) << row.stand;
        EXPECT_EQ(toast->property("title").toString(), QString::fromUtf8(row.title));
        for (const QString& key : row.keys) {
            QQuickItem* button = within(row.stand, key);
            ASSERT_TRUE(button) << row.stand << " " << key.toStdString();
            EXPECT_EQ(button->height(), 32) << key.toStdString();
        }
    }
    EXPECT_EQ(within("pushed", "varnel.git.notice.remote")->property("label").toString(), "깃허브에서 보기");

    // The stand's openUrl returns false, so this action fails. The message must then end with a
    // line break and the error text, which leaves the detail in place above it.
    pushed.model.trigger("varnel.git.notice.remote");
    scene.grab();
    EXPECT_TRUE(within("pushed", "varnel.git.notice")->property("message").toString().endsWith(
            "\n동작을 완료하지 못했어요. 다시 시도해 주세요."));
    scene.saveScreenshots(QStringLiteral("source-control-git-notices"), animations);
    // Checked after the screenshots, so warnings raised while those were rendered count too.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});

    pushed.controller->dismiss();
    scene.grab();
    // Dismissing hides the toast but leaves its item in the tree, which is why the lookup still
    // returns an item here.
    EXPECT_FALSE(within("pushed", "varnel.git.notice")->isVisible());
}

} // namespace
} // namespace varnel::source_control_app
