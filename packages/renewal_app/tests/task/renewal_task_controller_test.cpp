/*
 * Checks the controller that holds at most one open task, and the host that offers it to the items
 * below. A task is opened with an id, a builder and perhaps a label; its view is built when page
 * is asked for and kept while the id stays the same. Each test counts the changed signals and the
 * builds to show which calls had an effect.
 */
#include "renewal_app/task/renewal_task_host.h"
#include "renewal_app/task/renewal_task_scope.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// A task view that counts how many were built.
std::function<std::shared_ptr<QObject>(QQuickItem*)> counting(int& built, const QString& name)
{
    // The counter is held by reference and must outlive the builder; the name is copied.
    return [&built, name](QQuickItem*) {
        ++built;
        auto view = std::make_shared<QObject>();
        view->setObjectName(name);
        return view;
    };
}

TEST(RenewalTaskController, OpenReplacesTheTaskAndAnotherIdBuildsAFreshView)
{
    RenewalTaskController controller;
    int changed = 0;
    QObject::connect(&controller, &RenewalTaskController::changed, [&] { ++changed; });
    int built = 0;
    const RenewalTaskSelection first = controller.open(QStringLiteral("agent-team/r1/t1"), counting(built, "first"));
    EXPECT_EQ(first.id, "agent-team/r1/t1");
    EXPECT_EQ(first.navigationLabel, "에이전트 터미널");
    EXPECT_EQ(changed, 1);
    QObject* view = controller.page();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "first");
    EXPECT_EQ(controller.page(), view) << "built once per task";

    // The id is unchanged, so the builder passed here is not run, but the new label is taken and
    // changed is sent. That makes three signals for two builds by the end.
    controller.open(QStringLiteral("agent-team/r1/t1"), counting(built, "again"), QStringLiteral("shop / 로그인 / 바뀐 부분"));
    EXPECT_EQ(controller.page()->objectName(), "first") << "the same id keeps its view";
    EXPECT_EQ(controller.navigationLabel(), "shop / 로그인 / 바뀐 부분");

    controller.open(QStringLiteral("c2"), counting(built, "second"));
    EXPECT_EQ(controller.page()->objectName(), "second");
    EXPECT_EQ(built, 2);
    EXPECT_EQ(changed, 3);
}

TEST(RenewalTaskController, CloseNotifiesOnlyWhenATaskWasOpenAndWorksAsACallback)
{
    auto controller = std::make_unique<RenewalTaskController>();
    int changed = 0;
    QObject::connect(controller.get(), &RenewalTaskController::changed, [&] { ++changed; });
    controller->close();
    EXPECT_EQ(changed, 0);

    int built = 0;
    controller->open(QStringLiteral("t"), counting(built, "t"));
    // Kept beyond the controller on purpose: after the reset below the callback has to notice that
    // its controller is gone.
    const std::function<void()> close = controller->closer();
    close();
    EXPECT_EQ(controller->openId(), std::nullopt);
    EXPECT_EQ(controller->page(), nullptr);
    // One signal for the open and one for the close; closing again adds none.
    EXPECT_EQ(changed, 2);
    close();
    EXPECT_EQ(changed, 2);

    controller.reset();
    close(); // the controller is gone: nothing happens
}

TEST(RenewalTaskHost, OffersOneControllerToEveryViewBelowItAndNoneOutside)
{
    RenewalTaskHost host;
    host.setSize({400, 300});
    QQuickItem frame;
    host.setChild(&frame);
    QQuickItem inner(&frame);
    QQuickItem outside;
    EXPECT_EQ(RenewalTaskScope::maybeOf(&inner), host.controller());
    EXPECT_EQ(RenewalTaskScope::maybeOf(&frame), RenewalTaskScope::maybeOf(&inner));
    EXPECT_EQ(RenewalTaskScope::maybeOf(&outside), nullptr);
    EXPECT_EQ(frame.size(), QSizeF(400, 300));
    // The child follows later size changes too, not just the size at setChild.
    host.setSize({500, 200});
    EXPECT_EQ(frame.size(), QSizeF(500, 200));
    // Takes the frame out while both it and the host still exist.
    frame.setParentItem(nullptr);
}

} // namespace
} // namespace varnel::renewal_app
