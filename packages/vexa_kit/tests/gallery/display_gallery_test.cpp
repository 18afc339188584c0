// The display views side by side, saved as screenshots/display-light.png and -dark.png: badges in
// their six sizes and tones, chips in their states, avatars, key caps, dividers and an indicator.

#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Loads one QML scene from a string, moves its clock on and writes the result to disk for a person
// to judge. The test's own checks are narrow: the QML loads, a chosen set of views can be found by
// objectName, and no warnings are raised. The look of the views is compared with nothing, so a
// wrong colour or size does not fail here. The order matters: load, find, step the clock, save,
// then read the warnings.
TEST(DisplayGallery, SavesTheViewsInLightAndDark)
{
    // To the C++ compiler the QML is just a string, so a misspelt property or enum value shows up
    // when the test runs, not when it builds. The column starts at x 16 and is 600 wide, so it
    // ends at 616, inside the 640 given after the string.
    KitScene scene(R"(
        Column {
            x: 16; y: 16
            spacing: 14
            width: 600
            Row {
                spacing: 8
                Badge { objectName: "badge.xs"; size: BadgeStyle.Xs; tone: BadgeStyle.Neutral; label: "Neutral" }
                Badge { objectName: "badge.sm"; size: BadgeStyle.Sm; tone: BadgeStyle.Primary; label: "Primary"; showDot: true }
                Badge { objectName: "badge.md"; size: BadgeStyle.Md; tone: BadgeStyle.Info; label: "Info" }
                Badge { objectName: "badge.lg"; size: BadgeStyle.Lg; tone: BadgeStyle.Success; label: "Success" }
                Badge { objectName: "badge.xl"; size: BadgeStyle.Xl; tone: BadgeStyle.Warning; label: "Warning" }
                Badge { objectName: "badge.xl2"; size: BadgeStyle.Xl2; tone: BadgeStyle.Destructive; label: "Error" }
            }
            Row {
                spacing: 8
                Badge { objectName: "badge.count"; form: BadgeStyle.Count; size: BadgeStyle.Sm; tone: BadgeStyle.Primary; label: "3" }
                Badge { objectName: "badge.dot"; form: BadgeStyle.Dot; size: BadgeStyle.Md; tone: BadgeStyle.Success }
                Badge { objectName: "badge.button"; label: "Pressable"; tone: BadgeStyle.Info; onPressed: {} }
            }
            Divider { objectName: "divider"; width: parent.width; isSeparator: true }
            Row {
                spacing: 8
                Avatar { objectName: "avatar.xs"; name: "Ada"; size: AvatarStyle.Xs }
                Avatar { objectName: "avatar.md"; name: "김철수"; size: AvatarStyle.Md }
                Avatar { objectName: "avatar.rounded"; name: "vx"; size: AvatarStyle.Lg; shape: AvatarStyle.Rounded }
                Avatar { objectName: "avatar.none"; size: AvatarStyle.Sm }
                Divider { objectName: "divider.vertical"; orientation: DividerStyle.Vertical; height: 40 }
                Indicator {
                    objectName: "indicator"
                    Avatar { name: "In"; size: AvatarStyle.Md; shape: AvatarStyle.Rounded }
                    marker: Badge { form: BadgeStyle.Count; size: BadgeStyle.Xs; tone: BadgeStyle.Destructive; label: "2" }
                }
            }
            Row {
                spacing: 8
                Chip { objectName: "chip.outlined"; label: "Outlined"; prefix: "Kind" }
                Chip { objectName: "chip.filled"; label: "Filled"; variant: ChipStyle.Filled; emphasis: ChipStyle.High }
                Chip { objectName: "chip.high"; label: "Selected"; selected: true; emphasis: ChipStyle.High }
                Chip { objectName: "chip.low"; label: "Primary"; selected: true; color: ChipStyle.Primary; shape: ChipStyle.Pill }
                Chip { objectName: "chip.pressable"; label: "Pressable"; size: ChipStyle.Sm; onPressed: {} }
                Chip { objectName: "chip.disabled"; label: "Disabled"; chipEnabled: false; onPressed: {} }
            }
            Row {
                spacing: 12
                Kbd { objectName: "kbd.one"; keys: ["⌘K"] }
                Kbd { objectName: "kbd.two"; keys: ["Ctrl", "Shift", "P"] }
                Kbd { objectName: "kbd.esc"; keys: ["esc"] }
            }
        })", {}, {640, 340});
    // A load error ends the test here, because the lookups and screenshots below need a built
    // scene.
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // A sample of the names above, not the full list: kbd.esc and avatar.xs, for example, are not
    // looked up. A view added to the QML is checked by name once its objectName is added here too.
    for (const char* key : {"badge.xs", "badge.xl2", "badge.count", "badge.dot", "badge.button", "divider",
                            "avatar.md", "avatar.rounded", "indicator", "kbd.one", "kbd.two", "chip.outlined", "chip.pressable"})
        ASSERT_TRUE(scene.item(QString::fromLatin1(key))) << key;
    // The chips' surfaces move to their style over the resolved duration.
    for (int i = 0; i < 3; ++i)
        scene.step(std::chrono::milliseconds(100));
    // Comes after three steps of 100 ms, 300 ms in all; without them the pictures could show chips
    // part of the way to their final colours.
    scene.saveScreenshots(QStringLiteral("display"));
    // Read last, so that warnings raised while stepping and saving count as well as those from
    // loading.
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
