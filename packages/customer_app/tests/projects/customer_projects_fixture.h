#pragma once
// The apps list over the real controller and shell against the stand-in: an account seeded with
// its apps, the shell's inputs for the list, and the page placed in a kit scene as the workspace
// places it, with a preview builder that records what it is asked to build.

#include "customer_app/projects/customer_projects_page.h"
#include "customer_app/shell/customer_workspace_shell.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>

namespace varnel::customer_app::testing {

// An app of `revisions` revisions made on the given local days of December 2026 at noon, the last
// one current, with a preview page.
inline Json customerPreviewApp(const char* id, const char* name, const QList<int>& days)
{
    Json revisions = Json::array();
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QDateTime at(QDate(2026, 12, days[i]), QTime(12, 0), Qt::LocalTime);
        revisions.push_back(Json{{"id", toStd(QStringLiteral("%1-rev-%2").arg(QLatin1String(id)).arg(i + 1))},
                                 {"label", toStd(i == 0 ? QStringLiteral("기본 앱") : QStringLiteral("%1번째 수정").arg(i))},
                                 {"createdAt", toStd(at.toUTC().toString(Qt::ISODateWithMs))}});
    }
    Json app = customerTestApp(id, name);
    app["revisions"] = revisions;
    app["currentRevisionId"] = revisions.back()["id"];
    app["preview"] = true;
    return app;
}

class CustomerProjectsFixture : public CustomerControllerFixture {
protected:
    void TearDown() override
    {
        scene.reset();
        shell.reset();
        CustomerControllerFixture::TearDown();
    }

    // Signs in as an account holding `apps`, and makes the shell over it.
    void signInWithApps(const Json& apps)
    {
        user = fake->putAccount(Json{{"email", "shop@example.test"},
                                     {"displayName", "김민지"},
                                     {"businessName", "예시 상점"},
                                     {"plan", "starter"},
                                     {"projects", apps}});
        signInAs(user);
        CustomerWorkspaceShellParameters parameters;
        parameters.service = service.get();
        parameters.controller = controller.get();
        parameters.timers = &time;
        parameters.previewBuilder = [this](const QString& address, int token) -> QQuickItem* {
            built.push_back({address, token});
            auto* item = new QQuickItem;
            item->setObjectName(QStringLiteral("hosted.page"));
            return item;
        };
        shell = std::make_unique<CustomerWorkspaceShell>(std::move(parameters));
        settle();
    }

    // The list's model over the shell's inputs now.
    std::unique_ptr<CustomerProjectsModel> model(bool home)
    {
        auto made = std::make_unique<CustomerProjectsModel>();
        made->setInputs(customerProjectsInputs(*shell, home));
        return made;
    }

    // The page as the workspace places it, `width` × `height`, with the shell given.
    bool show(bool home, int width, int height = 900)
    {
        scene.reset();
        const QString snippet = QStringLiteral("Item { anchors.fill: parent; CustomerProjectsPage { objectName: \"page\"; "
                                               "anchors.fill: parent; home: %1 } }")
                                    .arg(home ? QStringLiteral("true") : QStringLiteral("false"));
        scene = std::make_unique<vexa_kit::KitScene>(snippet, QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                                     QSize(width, height), QStringLiteral("VarnelTheme.dark"));
        if (!scene->ok()) {
            ADD_FAILURE() << scene->errors();
            return false;
        }
        shell->setView(scene->item(QStringLiteral("page")));
        scene->item(QStringLiteral("page"))->setProperty("shell", QVariant::fromValue<QObject*>(shell.get()));
        frames();
        return true;
    }

    void frames(int count = 4)
    {
        using namespace std::chrono_literals;
        for (int i = 0; i < count; ++i)
            scene->step(50ms);
        scene->grab();
    }

    QQuickItem* item(const QString& key) const { return scene->item(key); }
    QString text(const QString& key) const
    {
        QQuickItem* found = item(key);
        return found ? found->property("text").toString() : QString();
    }
    bool shown(const QString& key) const { return shownKey(*scene, key); }
    CustomerProjectsModel* pageModel() const
    {
        QQuickItem* list = item(QStringLiteral("customer.projects"));
        return list ? list->property("model").value<CustomerProjectsModel*>() : nullptr;
    }

    // Whether the application button keyed `key` takes presses.
    bool buttonActive(const QString& key) const
    {
        QQuickItem* button = item(key);
        auto* kit = button ? button->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("interactive").toBool();
    }

    // Lets the views' colour changes, which run on Qt's animation clock, finish first.
    void saveShot(const QString& name)
    {
        settleLook(*scene);
        for (int i = 0; i < 5; ++i)
            animations.advance(100);
        scene->grab();
        QDir().mkpath(QStringLiteral("screenshots"));
        scene->grab().save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    // Declared before the scene, so it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    QString user;
    std::vector<std::pair<QString, int>> built;
    std::unique_ptr<CustomerWorkspaceShell> shell;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

} // namespace varnel::customer_app::testing
