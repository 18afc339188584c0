// The reduced-motion rule as views see it: C++ views ask with their item, QML views through the
// attached `Motion`, whose duration bindings re-run when the nearest scope's flag changes.

#include "vexa_kit/motion/motion.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/motion/reduced_motion_scope.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// A direct call goes round the cache Qt keeps for attached objects, so each test asks once per
// item and holds on to the pointer.
Motion* motionOf(QQuickItem* item)
{
    // Directly: the QML type is registered only once an engine imports the module.
    return Motion::qmlAttachedProperties(item);
}

TEST(MotionRules, DurationsFollowTheNearestScope)
{
    // Declared from the outside in. Locals are destroyed in reverse, so a child item is gone
    // before the parent that would otherwise delete it.
    ReducedMotionScope outer;
    ReducedMotionScope inner(&outer);
    QQuickItem view(&inner);
    QQuickItem outside;
    outer.setReduced(true);

    // The outer scope is reduced and the inner is not: the nearest one decides alone, and the
    // flags are not combined.
    EXPECT_FALSE(MotionRules::resolveReducedMotion(&view));
    EXPECT_EQ(MotionRules::resolveMotionDuration(&view, 400ms), 400ms);
    inner.setReduced(true);
    EXPECT_TRUE(MotionRules::resolveReducedMotion(&view));
    EXPECT_EQ(MotionRules::resolveMotionDuration(&view, 400ms), 0ms);
    // Reduced motion does not drop every duration: 400 ms becomes 0 while 501 ms is kept whole, so
    // the cut lies between the two.
    EXPECT_EQ(MotionRules::resolveMotionDuration(&view, 501ms), 501ms);
    EXPECT_FALSE(MotionRules::resolveReducedMotion(&outside));
    EXPECT_EQ(MotionRules::resolveMotionDuration(&outside, 150ms), 150ms);
}

TEST(Motion, TurningTheFlagOnNotifiesAReaderOnce)
{
    ReducedMotionScope scope;
    QQuickItem view(&scope);
    Motion* motion = motionOf(&view);
    ASSERT_TRUE(motion);
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(motion, &Motion::reducedChanged, &watch, [&] { ++changes; });

    scope.setReduced(true);
    // Setting the same value again must not reach the reader as a change.
    scope.setReduced(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(motion->reduced());
    EXPECT_EQ(motion->resolveDuration(400), 0);
    EXPECT_EQ(motion->resolveDuration(501), 501);
}

// The signal follows the resolved flag, not the scope: moving from one reduced scope to another is
// silent, and leaving both is one change.
TEST(Motion, MovingUnderAScopeWithTheSameFlagNotifiesNothing)
{
    ReducedMotionScope first;
    ReducedMotionScope second;
    first.setReduced(true);
    second.setReduced(true);
    QQuickItem view(&first);
    Motion* motion = motionOf(&view);
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(motion, &Motion::reducedChanged, &watch, [&] { ++changes; });

    view.setParentItem(&second);
    EXPECT_EQ(changes, 0);
    // Only the visual parent is cleared; `first` is still the QObject parent and still reduced.
    // That the flag turns false shows the scope is looked up through `parentItem()`.
    view.setParentItem(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(motion->reduced());
}

// The root exposes the nested items as properties so that C++ can reach them without a search by
// name. 400 and 501 lie on either side of the cut, and `fade` covers a duration bound inside a
// `Behavior`.
constexpr auto kScene = R"(
import QtQuick
import varnel.vexa_kit

Item {
    property alias scope: scope
    property alias view: view
    property QtObject fade: fade
    ReducedMotionScope {
        id: scope
        Item {
            id: view
            property int shortDuration: Motion.duration(400)
            property int longDuration: Motion.duration(501)
            property bool reducedSeen: Motion.reduced
            Behavior on opacity {
                NumberAnimation { id: fade; duration: Motion.duration(150) }
            }
        }
    }
}
)";

// Builds the scene from the string above; the file name is only its base URL and need not exist.
// The caller must declare the engine before the returned root, so that the root is destroyed
// first.
std::unique_ptr<QObject> createScene(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("motion_scene.qml"))));
    std::unique_ptr<QObject> root(component.create());
    // An `ASSERT` returns without a value and cannot be used here, so a failure is recorded and
    // the callers check the pointer.
    EXPECT_TRUE(root) << component.errorString().toStdString();
    return root;
}

TEST(Motion, QmlDurationBindingsFollowTheFlag)
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root = createScene(engine);
    ASSERT_TRUE(root);
    auto* scope = root->property("scope").value<ReducedMotionScope*>();
    auto* view = root->property("view").value<QQuickItem*>();
    ASSERT_TRUE(scope && view);
    auto* fade = root->property("fade").value<QObject*>();
    ASSERT_TRUE(fade);

    EXPECT_EQ(view->property("shortDuration").toInt(), 400);
    EXPECT_EQ(fade->property("duration").toInt(), 150);
    EXPECT_FALSE(view->property("reducedSeen").toBool());
    // The bindings run again inside this call; the checks below need no event loop turn in
    // between.
    scope->setReduced(true);
    EXPECT_EQ(view->property("shortDuration").toInt(), 0);
    EXPECT_EQ(view->property("longDuration").toInt(), 501);
    EXPECT_TRUE(view->property("reducedSeen").toBool());
    EXPECT_EQ(fade->property("duration").toInt(), 0);
    scope->setReduced(false);
    EXPECT_EQ(view->property("shortDuration").toInt(), 400);
}

// The functions `Motion.duration` hands out belong to an engine: a second engine, made after the
// first is gone, resolves with its own and still follows its scope.
TEST(Motion, DurationsOfAnEngineMadeAfterAnotherEndedFollowTheFlag)
{
    // The first round turns the flag on and then off, the second goes the other way round, so the
    // second engine has to follow a change to reduced after its scene was built.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QQmlEngine engine;
        std::unique_ptr<QObject> root = createScene(engine);
        ASSERT_TRUE(root);
        auto* scope = root->property("scope").value<ReducedMotionScope*>();
        auto* view = root->property("view").value<QQuickItem*>();
        ASSERT_TRUE(scope && view);
        scope->setReduced(round == 0);
        EXPECT_EQ(view->property("shortDuration").toInt(), round == 0 ? 0 : 400);
        scope->setReduced(round != 0);
        EXPECT_EQ(view->property("shortDuration").toInt(), round == 0 ? 400 : 0);
        EXPECT_EQ(view->property("longDuration").toInt(), 501);
    }
}

} // namespace
} // namespace varnel::vexa_kit
