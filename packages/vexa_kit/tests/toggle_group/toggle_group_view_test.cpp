// The toggle group and filter in a scene: taps report the option's value and never select by
// themselves, a disabled group or filter ignores taps and shows its disabled look, the sm row with
// `expanded` shares the width, and options keep their width when selected. The gallery is saved as
// screenshots/toggle_group-light.png and -dark.png.

#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/toggle_group/toggle_group_look.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// Sends one mouse event to the window at the centre of `over`, worked out in scene coordinates. It
// goes to the window and not to the item, so Qt's own hit testing decides who receives it, and an
// option that refuses input is tested the way a real pointer would meet it.
void toggleGroupMouse(KitScene& scene, QEvent::Type type, QQuickItem* over)
{
    const QPoint at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
    // A move carries no button of its own. The held buttons follow Qt's convention: the left
    // button counts as held during the press, while on the release it is already up, so `held` is
    // empty there.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    // The window delivers hover again at the cursor between frames.
    QCursor::setPos(scene.window().mapToGlobal(at));
    QMouseEvent event(type, at, scene.window().mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &event);
}

// The move comes first so that the pointer is over the option before the press. sendEvent delivers
// synchronously, so whatever a handler does directly is done when this returns.
void toggleGroupTap(KitScene& scene, QQuickItem* over)
{
    toggleGroupMouse(scene, QEvent::MouseMove, over);
    toggleGroupMouse(scene, QEvent::MouseButtonPress, over);
    toggleGroupMouse(scene, QEvent::MouseButtonRelease, over);
}

// Searches depth first through the visual children, starting with `within` itself, and returns the
// first match or null. Options share part names such as the box and the label, so pass an option
// rather than the group to get that option's part.
QQuickItem* toggleGroupPart(QQuickItem* within, const QString& key)
{
    if (within->objectName() == key)
        return within;
    for (QQuickItem* child : within->childItems())
        if (QQuickItem* found = toggleGroupPart(child, key))
            return found;
    return nullptr;
}

// Finds an option by its position, counted from 0, because values need not be unique: options 0
// and 2 of "live" are both "a". The group itself must exist, since the search reads its name
// straight away.
QQuickItem* toggleGroupOption(KitScene& scene, const char* group, int index)
{
    return toggleGroupPart(scene.item(QString::fromLatin1(group)),
                           QStringLiteral("varnel.vexa_kit.toggleGroup.option.%1").arg(index));
}

// Reads the fill as it is at the moment of the call. While a fill is still animating this is a
// value on the way, so let the animation finish before comparing it with a theme colour.
QColor toggleGroupBoxColour(QQuickItem* option)
{
    return toggleGroupPart(option, QStringLiteral("varnel.vexa_kit.toggleGroup.box"))->property("color").value<QColor>();
}

// The handler of "live" records what it is told but never writes `value`, which lets a test see
// that a tap alone leaves the selection where it was. It assigns a new array from concat, because
// pushing into a `var` array in place would not notify anyone. The handler of "off" just counts,
// so zero means that it was never called.
const char* const toggleGroupScene = R"(
    Column {
        spacing: 12
        ToggleGroup {
            objectName: "live"
            property var reported: []
            items: [{value: "a", label: "Alpha"}, {value: "b", label: "Beta"}, {value: "a", label: "Again"},
                    {value: 3, label: "Grid", showLabel: false, icon: gridIcon}]
            value: "a"
            onChanged: chosen => reported = reported.concat([chosen])
        }
        ToggleGroup {
            objectName: "off"
            property int reports: 0
            groupEnabled: false
            items: [{value: "a", label: "Alpha"}, {value: "b", label: "Beta"}]
            value: "a"
            onChanged: reports += 1
        }
        Component { id: gridIcon; Icon { name: "lucide:check" } }
    })";

TEST(ToggleGroupView, ATapReportsTheOptionsValueAndEqualValuesAreBothSelected)
{
    KitScene scene(toggleGroupScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* live = scene.item("live");
    ASSERT_TRUE(live->property("interactive").toBool());
    // Looks the option up again on every call, so no pointer is kept across a change of `value`.
    const auto selected = [&](int index) { return toggleGroupOption(scene, "live", index)->property("selected").toBool(); };
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1));
    EXPECT_TRUE(selected(2)) << "the same value as the first";
    EXPECT_FALSE(selected(3));

    // Option 0 is already selected, and its tap must be reported as well.
    toggleGroupTap(scene, toggleGroupOption(scene, "live", 0));
    toggleGroupTap(scene, toggleGroupOption(scene, "live", 1));
    toggleGroupTap(scene, toggleGroupOption(scene, "live", 3));
    // Three taps give three entries in the order of the taps: "a", "b" and then the number 3,
    // which comes back as the option's value and not as its label "Grid".
    EXPECT_EQ(live->property("reported").toList(), (QVariantList{"a", "b", 3}));
    EXPECT_TRUE(selected(0)) << "the owner keeps the selection";
    EXPECT_FALSE(selected(1));

    // A value that no option has is allowed and leaves nothing selected, so both "a" options lose
    // their selection together.
    live->setProperty("value", QStringLiteral("none of them"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(selected(i)) << i;

    // Option 3 sets showLabel to false, so its label is not drawn. The label must still reach
    // assistive technology as the accessible name, as the icon alone says nothing there.
    QAccessibleInterface* iconOnly = QAccessible::queryAccessibleInterface(toggleGroupOption(scene, "live", 3));
    ASSERT_TRUE(iconOnly);
    EXPECT_EQ(iconOnly->text(QAccessible::Name), QStringLiteral("Grid"));
    EXPECT_EQ(iconOnly->role(), QAccessible::RadioButton);
    EXPECT_FALSE(toggleGroupPart(toggleGroupOption(scene, "live", 3), "varnel.vexa_kit.toggleGroup.labelBox")->isVisible());
    // Goes from no selection to the numeric value 3. The accessible checked state has to follow
    // the selection even though no tap took place.
    live->setProperty("value", 3);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(toggleGroupOption(scene, "live", 3))->state().checked);
}

TEST(ToggleGroupView, HoverWashesAnEnabledOptionOnlyAndADisabledGroupIgnoresTaps)
{
    // With the driver in place the test can read the wash at alpha 0 right after the move and then
    // carry the fade forward with advance(). It is declared before the scene, so it is also
    // destroyed after it.
    ManualAnimationDriver animations;
    KitScene scene(toggleGroupScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* beta = toggleGroupOption(scene, "live", 1);
    QQuickItem* overlay = toggleGroupPart(beta, "varnel.vexa_kit.toggleGroup.overlay");
    toggleGroupMouse(scene, QEvent::MouseMove, beta);
    EXPECT_TRUE(beta->property("hovered").toBool());
    EXPECT_EQ(overlay->property("color").value<QColor>().alpha(), 0) << "the wash fades in";
    // Moves the fade on in three steps, 300 in all. The check below asks for an alpha above zero
    // and no exact strength, so tuning the wash does not break it.
    for (int i = 0; i < 3; ++i)
        animations.advance(100);
    const QColor onSurface = surfaceTokenColour(presetLightTheme(), T::onSurface);
    // QColor::rgb() leaves the alpha out, so this compares the tint alone; the next line looks at
    // the alpha.
    EXPECT_EQ(overlay->property("color").value<QColor>().rgb(), onSurface.rgb());
    EXPECT_GT(overlay->property("color").value<QColor>().alpha(), 0);

    QQuickItem* off = scene.item("off");
    QQuickItem* offSelected = toggleGroupOption(scene, "off", 0);
    EXPECT_FALSE(off->property("interactive").toBool());
    // Taps the selected option and the other one. The live group reports both kinds of tap, so a
    // count of zero shows that neither gets through here.
    toggleGroupTap(scene, offSelected);
    toggleGroupTap(scene, toggleGroupOption(scene, "off", 1));
    EXPECT_EQ(off->property("reports").toInt(), 0);
    // Looks at visibility and not at alpha as above: on a disabled option the overlay is not shown
    // at all, whatever colour it holds.
    EXPECT_FALSE(toggleGroupPart(offSelected, "varnel.vexa_kit.toggleGroup.overlay")->isVisible());
    auto* cast = toggleGroupPart(offSelected, "varnel.vexa_kit.toggleGroup.cast");
    // This option is selected, yet it casts no shadow while the group is disabled.
    EXPECT_EQ(cast->property("shadows").value<BoxShadowList>().count(), 0);
    EXPECT_EQ(toggleGroupBoxColour(offSelected), surfaceTokenColour(presetLightTheme(), T::surfaceContainerHigh));
    auto* label = toggleGroupPart(offSelected, "varnel.vexa_kit.toggleGroup.label");
    EXPECT_EQ(label->property("color").value<QColor>(), surfaceTokenColour(presetLightTheme(), T::disabledContent));
    // The weight of 600 stays on the selected option when the group is disabled, so the choice can
    // still be told apart in muted colours.
    EXPECT_EQ(label->property("font").value<QFont>().weight(), 600);

    // A caller's fill never shows on a disabled group.
    auto* look = off->findChild<ToggleGroupStyle*>(QStringLiteral("varnel.vexa_kit.toggleGroup.style"));
    ASSERT_TRUE(look);
    vexa_core::CoreToggleGroupStyle callers;
    callers.backgroundColor = vexa_core::CoreColor(0xff336699);
    // The caller's colour enters through the group's style object, and the result is read from the
    // container's style with no frame drawn in between. The container's value must therefore be
    // right as soon as it is read.
    look->setStyle(callers);
    auto* container = off->findChild<OutlinedContainerStyle*>(QStringLiteral("varnel.vexa_kit.outlinedContainer.style"));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->value().backgroundColor, surfaceTokenColour(presetLightTheme(), T::disabledContainer));
}

TEST(ToggleGroupView, SmExpandedSharesTheWidthAndOptionsKeepTheirWidthWhenSelected)
{
    KitScene scene(R"(
        Column {
            spacing: 12
            ToggleGroup {
                objectName: "tabs"
                width: 300
                size: ToggleGroupStyle.Sm
                expanded: true
                items: [{value: 0, label: "RGB"}, {value: 1, label: "Hexadecimal"}, {value: 2, label: "HSL"}]
                value: 0
                onChanged: chosen => value = chosen
            }
            ToggleGroup {
                objectName: "natural"
                size: ToggleGroupStyle.Xl
                items: [{value: 0, label: "Wide label"}, {value: 1, label: "Other"}]
                value: 0
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* tabs = scene.item("tabs");
    // The option row is 26 high with 3 of padding above and below, which makes 32. The loop checks
    // the same two numbers on the options themselves.
    EXPECT_EQ(tabs->height(), 26 + 2 * 3);
    // The first option serves as the reference width. "Hexadecimal" is much longer than "RGB", so
    // equal widths in the loop mean that the labels have no say in the sharing.
    const double width = toggleGroupOption(scene, "tabs", 0)->width();
    for (int i = 0; i < 3; ++i) {
        QQuickItem* option = toggleGroupOption(scene, "tabs", i);
        EXPECT_EQ(option->height(), 26);
        EXPECT_DOUBLE_EQ(option->width(), width);
        EXPECT_DOUBLE_EQ(option->mapToItem(tabs, QPointF()).y(), 3);
    }
    // From 300, the padding takes 3 at each end and the two gaps between three options take 2
    // each. That leaves 290, or about 96.67 for an option, so the widths are not rounded to whole
    // pixels.
    EXPECT_DOUBLE_EQ(width, (300 - 2 * 3 - 2 * 2) / 3.0);

    QQuickItem* natural = scene.item("natural");
    // The row of 32 and the padding of 4 on both sides give 40.
    EXPECT_EQ(natural->height(), 32 + 2 * 4) << "xl falls back to the md row";
    QQuickItem* other = toggleGroupOption(scene, "natural", 1);
    const double before = other->width();
    // Wider than the row is high, so the option has taken its width from its label and the
    // comparison further down has something to compare.
    EXPECT_GT(before, 32);
    // This group has no onChanged, so the test moves the selection itself and then draws a frame
    // to let the layout run before the width is read again.
    natural->setProperty("value", 1);
    scene.grab();
    EXPECT_TRUE(other->property("selected").toBool());
    // A selected label is set at weight 600, and heavier text usually runs wider. If the option's
    // width followed the weight, its neighbours would shift with every choice.
    EXPECT_DOUBLE_EQ(other->width(), before);
    EXPECT_EQ(toggleGroupPart(other, "varnel.vexa_kit.toggleGroup.label")->property("font").value<QFont>().weight(), 600);
}

TEST(FilterView, ADisabledFilterGivesNoCallbackAndIconOnlyOptionsKeepTheirPlace)
{
    KitScene scene(R"(
        Column {
            spacing: 12
            Filter {
                objectName: "live"
                property var reported: []
                options: [{value: "all", label: "All"}, {value: "phone", label: "Phone", showLabel: false, icon: phoneIcon},
                          {value: "tablet", label: "Tablet"}]
                value: "all"
                onChanged: chosen => reported = reported.concat([chosen])
            }
            Filter {
                objectName: "off"
                property int reports: 0
                filterEnabled: false
                options: [{value: "all", label: "All"}, {value: "one", label: "One"}]
                value: "all"
                onChanged: reports += 1
            }
            Component { id: phoneIcon; Icon { name: "lucide:check" } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* live = scene.item("live");
    // The filter shows its options through an inner toggle group, reached by this property. The
    // part lookups start from that group.
    auto* liveGroup = live->property("toggleGroup").value<QQuickItem*>();
    ASSERT_TRUE(liveGroup);
    EXPECT_TRUE(liveGroup->property("interactive").toBool()) << "enabled when not said otherwise";
    // The scene sets neither filterEnabled nor a size, so these two checks pin the defaults:
    // enabled, and the md row.
    EXPECT_EQ(liveGroup->property("size").toInt(), int(ToggleGroupStyle::Md));
    QQuickItem* phone = toggleGroupPart(liveGroup, "varnel.vexa_kit.toggleGroup.option.1");
    EXPECT_FALSE(toggleGroupPart(phone, "varnel.vexa_kit.toggleGroup.labelBox")->isVisible());
    // The icon part holds the item made from the option's icon component; a non-null `item` means
    // that it really was created.
    EXPECT_TRUE(toggleGroupPart(phone, "varnel.vexa_kit.toggleGroup.icon")->property("item").value<QQuickItem*>());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(phone)->text(QAccessible::Name), QStringLiteral("Phone"));
    // The icon-only option is still option 1 and "tablet" still option 2, so hiding a label does
    // not shift the indices. The taps come back as the values given to the filter.
    toggleGroupTap(scene, phone);
    toggleGroupTap(scene, toggleGroupPart(liveGroup, "varnel.vexa_kit.toggleGroup.option.2"));
    EXPECT_EQ(live->property("reported").toList(), (QVariantList{"phone", "tablet"}));

    QQuickItem* off = scene.item("off");
    auto* offGroup = off->property("toggleGroup").value<QQuickItem*>();
    // The scene does give this filter an onChanged handler. The inner group sees none because
    // filterEnabled is false, so the filter holds the callback back instead of leaving it to the
    // group to ignore.
    EXPECT_FALSE(offGroup->property("hasCallback").toBool());
    toggleGroupTap(scene, toggleGroupPart(offGroup, "varnel.vexa_kit.toggleGroup.option.1"));
    EXPECT_EQ(off->property("reports").toInt(), 0);
}

TEST(ToggleGroupGallery, SavesGroupsAndAFilterInLightAndDark)
{
    ManualAnimationDriver animations;
    KitScene scene(R"(
        Column {
            x: 16; y: 16
            spacing: 14
            Row {
                spacing: 16
                ToggleGroup {
                    objectName: "md"
                    items: [{value: "day", label: "Day"}, {value: "week", label: "Week"}, {value: "month", label: "Month"}]
                    value: "week"
                    onChanged: chosen => value = chosen
                }
                ToggleGroup {
                    objectName: "md.off"
                    groupEnabled: false
                    items: [{value: "day", label: "Day"}, {value: "week", label: "Week"}, {value: "month", label: "Month"}]
                    value: "week"
                }
            }
            Row {
                spacing: 16
                ToggleGroup {
                    objectName: "sm"
                    width: 260
                    size: ToggleGroupStyle.Sm
                    expanded: true
                    items: [{value: 0, label: "RGB"}, {value: 1, label: "HEX"}, {value: 2, label: "HSL"}]
                    value: 1
                    onChanged: chosen => value = chosen
                }
                ToggleGroup {
                    objectName: "sm.off"
                    size: ToggleGroupStyle.Sm
                    groupEnabled: false
                    items: [{value: 0, label: "RGB"}, {value: 1, label: "HEX"}, {value: 2, label: "HSL"}]
                    value: 0
                }
            }
            Filter {
                objectName: "filter"
                options: [{value: "all", label: "전체"}, {value: "phone", label: "Phone", showLabel: false, icon: checkIcon},
                          {value: "tablet", label: "Tablet"}]
                value: "all"
                onChanged: chosen => value = chosen
            }
            Component { id: checkIcon; Icon { name: "lucide:check" } }
        })", {}, {560, 220});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Hovers "Month", which is not selected, so the picture shows the wash next to the selected
    // "Week".
    toggleGroupMouse(scene, QEvent::MouseMove, toggleGroupOption(scene, "md", 2));
    // The animation driver and the scene each have their own step, and both move by the same 100
    // ms a round, 300 ms in total, so that the wash has arrived before the first picture.
    for (int i = 0; i < 3; ++i) {
        animations.advance(100);
        scene.step(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(toggleGroupOption(scene, "md", 2)->property("hovered").toBool());
    // The option fills cross-fade with the theme, so each theme is saved once they have arrived.
    for (const bool dark : {false, true}) {
        // The order matters: the first grab after the switch lets the new theme reach the options
        // and start their fades, advance(200) brings the fades to their end, and the second grab
        // is the one saved. Saving the first would catch colours between the two themes.
        scene.setDark(dark);
        scene.grab();
        animations.advance(200);
        scene.grab().save(QStringLiteral("screenshots/toggle_group-%1.png").arg(dark ? "dark" : "light"));
    }
    // Switches back before the warnings are read, so a warning raised by this switch fails the
    // test too.
    scene.setDark(false);
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
