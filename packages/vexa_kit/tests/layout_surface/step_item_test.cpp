// One line of a step list: the status rows, the caller's style over them, and in a scene the
// ellipsis on a long title, the one-line note and the two icons the application registers.

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/icons/icon_resolver.h"
#include "vexa_kit/layout_surface/step_item_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Looks a token up in the light preset, the same theme the resolver is given below. Expected
// colours thus follow the scheme, and both sides must keep using one theme.
QColor stepSchemeColour(const CoreColorToken& token)
{
    return CoreColorToToolkit::toValue(presetLightTheme().colorScheme().resolve(CoreColor::fromToken(token)));
}

TEST(StepItemResolver, EachStatusHasItsIconAndColours)
{
    using T = CoreColorTokens;
    struct Case {
        CoreStepStatus status;
        QString icon;
        CoreColorToken iconColour, titleColour, noteColour;
    };
    const Case cases[] = {
            {CoreStepStatus::done, "lucide:circle-check", T::success, T::onSurface, T::onSurfaceSubtle},
            {CoreStepStatus::current, "lucide:circle-dot", T::primary, T::onSurface, T::onSurfaceSubtle},
            {CoreStepStatus::todo, "lucide:circle", T::onSurfaceSubtle, T::onSurfaceVariant, T::onSurfaceSubtle},
            {CoreStepStatus::failed, "lucide:circle-x", T::error, T::onSurface, T::onErrorContainer},
    };
    for (const Case& c : cases) {
        const ResolvedStepItem step = resolveStepItem(presetLightTheme(), false, c.status, std::nullopt);
        EXPECT_EQ(step.iconName, c.icon);
        EXPECT_EQ(step.iconColor, stepSchemeColour(c.iconColour));
        EXPECT_EQ(step.titleStyle.color(), stepSchemeColour(c.titleColour));
        EXPECT_EQ(step.noteStyle.color(), stepSchemeColour(c.noteColour));
        // Size, height, padding and gap are checked inside the loop because they do not vary with
        // the status.
        EXPECT_EQ(step.iconSize, 16);
        EXPECT_EQ(step.minHeight, 32);
        // QMarginsF takes left, top, right, bottom, so this is 6 above and below and nothing at
        // the sides.
        EXPECT_EQ(step.padding, QMarginsF(0, 6, 0, 6));
        EXPECT_EQ(step.gap, 10);
    }
    // Failed is used because its row already sets an error colour, which the caller's has to beat.
    // The value 0xFF00FF00 has alpha first: opaque, then 00FF00, which is Qt::green.
    const ResolvedStepItem own = resolveStepItem(
            presetLightTheme(), false, CoreStepStatus::failed,
            CoreStepItemStyle{.minHeight = 24, .iconStyle = CoreIconStyle{.size = 12, .color = CoreColor(0xFF00FF00)}});
    EXPECT_EQ(own.iconColor, QColor(Qt::green)) << "the caller's icon colour over the status row";
    EXPECT_EQ(own.iconSize, 12);
    EXPECT_EQ(own.minHeight, 24);
}

// One step has a title too long for 300 and a note; the other two show the icons that must be
// registered first.
TEST(StepItemView, ALongTitleEndsInAnEllipsisAndTheNoteKeepsOneLine)
{
    KitScene scene(R"(
        Column {
            width: 300
            StepItem { objectName: "failed"; width: 300; status: StepItemStyle.Failed
                       title: "Building the deployment image from the project's last commit"; note: "exit 2" }
            StepItem { objectName: "current"; width: 300; status: StepItemStyle.Current; title: "Uploading" }
            StepItem { objectName: "todo"; width: 300; status: StepItemStyle.Todo; title: "Switching traffic" }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The application registers the two icons the kit does not carry; the test registers stand-ins.
    IconResolver& icons = VexaKitServices::of(&scene.engine()).iconResolver();
    icons.registerIcon(QStringLiteral("lucide:circle-dot"), {QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"3\"/>"), 24, 24});
    icons.registerIcon(QStringLiteral("lucide:circle"), {QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"10\"/>"), 24, 24});
    // The scene asked for them before they were registered: ask again.
    for (const char* key : {"current", "todo"}) {
        QQuickItem* step = scene.item(QLatin1String(key));
        // The original status is saved first, since the next write replaces it. Going through Done
        // switches to a different icon name, and the return makes the step look up its own icon
        // now that it is registered. The failed step uses neither of the two icons and is left
        // out.
        const QVariant status = step->property("status");
        step->setProperty("status", int(StepItemStyle::Done));
        step->setProperty("status", status);
    }
    scene.grab();

    QQuickItem* failed = scene.item("failed");
    auto* title = failed->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.stepItem.title"));
    // Both checks are needed: a title that wrapped would have more than one line, and a short one
    // would fit on a single line without being cut.
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    auto* note = failed->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.stepItem.note"));
    EXPECT_EQ(note->property("lineCount").toInt(), 1);
    // The note in the scene carries the failed row's colour, which ties the view to the resolver
    // test above.
    EXPECT_EQ(note->property("color").value<QColor>(), stepSchemeColour(CoreColorTokens::onErrorContainer));
    // The step's 32 is a minimum, so taller text may push the height past it.
    EXPECT_GE(failed->height(), 32);
    scene.saveScreenshots(QStringLiteral("step_items"));
}

} // namespace
} // namespace varnel::vexa_kit
