/*
 * The controller passes a flush request to the handler of the surface attached last, and finishes
 * at once when there is none. A surface given the controller attaches and detaches itself over its
 * own lifetime.
 */
#include "editor_app/monaco/varnel_monaco_interaction_controller.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::editor_app {

namespace {

using varnel::testing::runTask;

// The path is taken by value so that the coroutine owns a copy; the list is a pointer and must
// outlive the task.
QCoro::Task<void> recordFlush(QStringList* flushed, QString path)
{
    flushed->append(path);
    co_return;
}

} // namespace

TEST(MonacoInteractionController, FlushesThroughTheAttachedSurfaceOnlyAndAtOnceWithNone)
{
    VarnelMonacoInteractionController controller;
    runTask(controller.flushPendingInput(QStringLiteral("a.txt")));
    EXPECT_FALSE(controller.isAttached());

    editor::VarnelMonacoSurface first({});
    editor::VarnelMonacoSurface second({});
    QStringList byFirst, bySecond;
    controller.attach(&first, {[&](QString path) { return recordFlush(&byFirst, path); }});
    // Attaching the second surface replaces the first, whose handler is no longer called.
    controller.attach(&second, {[&](QString path) { return recordFlush(&bySecond, path); }});
    runTask(controller.flushPendingInput(QStringLiteral("a.txt")));
    EXPECT_EQ(byFirst, QStringList());
    EXPECT_EQ(bySecond, QStringList{QStringLiteral("a.txt")});

    // Detaching a surface that is not the attached one changes nothing.
    controller.detach(&first);
    EXPECT_TRUE(controller.isAttached());
    controller.detach(&second);
    runTask(controller.flushPendingInput(QStringLiteral("b.txt")));
    EXPECT_EQ(bySecond, QStringList{QStringLiteral("a.txt")});
}

TEST(MonacoInteractionController, ASurfaceAttachesWhenMadeAndDetachesAtItsEnd)
{
    VarnelMonacoInteractionController controller;
    {
        editor::VarnelMonacoSurfaceInputs inputs;
        inputs.interactionController = &controller;
        // The controller is declared outside this block because the surface still uses it while
        // being destroyed.
        editor::VarnelMonacoSurface surface(inputs);
        EXPECT_TRUE(controller.isAttached());
    }
    EXPECT_FALSE(controller.isAttached());
}

} // namespace varnel::editor_app
