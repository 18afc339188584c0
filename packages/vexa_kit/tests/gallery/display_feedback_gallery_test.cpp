// Chat bubbles, empty states and stats side by side, saved as screenshots/display-feedback-light.png
// and -dark.png: every bubble variant on both sides with its tail, the three empty-state tones, and
// stats at md and sm.

#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Builds the whole gallery as one scene, checks that its pieces exist, lets the surfaces settle,
// and saves the images. Nothing compares the pictures with a reference, so the test fails only on
// a QML error, a missing item or a warning; the look itself is for a person to judge.
TEST(DisplayFeedbackGallery, SavesTheViewsInLightAndDark)
{
    // The delegate row declares the required model properties, so the bubbles read them through
    // their parent; wrapping a bubble in another item would break that lookup. The icons are plain
    // rectangles that take size and colour from IconThemeScope, which makes the colour handed to
    // each tone's icon visible in the image. The last stat sets no value, so the picture also
    // shows how a stat looks without one.
    KitScene scene(R"(
        Row {
            x: 16; y: 16
            spacing: 24
            Column {
                spacing: 6
                Repeater {
                    model: [ChatBubbleStyle.Neutral, ChatBubbleStyle.Primary, ChatBubbleStyle.Secondary,
                            ChatBubbleStyle.Accent, ChatBubbleStyle.Info, ChatBubbleStyle.Success,
                            ChatBubbleStyle.Warning, ChatBubbleStyle.Error, ChatBubbleStyle.Plain]
                    Row {
                        required property int modelData
                        required property int index
                        spacing: 24
                        ChatBubble {
                            objectName: "bubble.start." + parent.index
                            variant: parent.modelData; showTail: true; availableWidth: 200
                            WrappedText { text: "From them"; wrapMode: Text.Wrap }
                        }
                        ChatBubble {
                            objectName: "bubble.end." + parent.index
                            variant: parent.modelData; alignment: ChatAlignmentScope.End; showTail: true
                            availableWidth: 200
                            WrappedText { text: "From me"; wrapMode: Text.Wrap }
                        }
                    }
                }
            }
            Column {
                spacing: 12
                Row {
                    spacing: 12
                    EmptyState {
                        objectName: "empty.neutral"; variant: EmptyStateStyle.Compact; showIcon: true
                        title: "Nothing here"; description: "Open a folder to begin"
                        icon: Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; radius: 3; color: IconThemeScope.color }
                    }
                    EmptyState {
                        objectName: "empty.failure"; variant: EmptyStateStyle.Compact; tone: EmptyStateStyle.Failure
                        showIcon: true; title: "Could not load"; description: "Check the connection"
                        icon: Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; radius: 3; color: IconThemeScope.color }
                    }
                    EmptyState {
                        objectName: "empty.success"; variant: EmptyStateStyle.Compact; tone: EmptyStateStyle.Success
                        showIcon: true; title: "All done"; description: "No problems found"
                        icon: Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; radius: 3; color: IconThemeScope.color }
                    }
                }
                Row {
                    spacing: 12
                    Stat { objectName: "stat.md"; label: "Builds"; value: "128"; unit: "ms"; caption: "median today" }
                    Stat { objectName: "stat.sm"; size: StatStyle.Sm; label: "Runs"; value: "42"; unit: "s"; caption: "last hour" }
                    Stat { objectName: "stat.none"; size: StatStyle.Sm; variant: StatStyle.Filled; label: "Errors"; caption: "no data" }
                }
            }
        })", {}, {1000, 480});
    // Stops here when the QML did not load, since the lookups below would otherwise fail with less
    // helpful messages.
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The nine variants give rows 0 to 8, so the first start bubble and the last end bubble
    // together show that the repeater built the list from end to end.
    for (const char* key : {"bubble.start.0", "bubble.end.8", "empty.neutral", "empty.failure", "empty.success",
                            "stat.md", "stat.sm", "stat.none"})
        ASSERT_TRUE(scene.item(QString::fromLatin1(key))) << key;
    // The stats' surfaces move to their style over the resolved duration.
    for (int i = 0; i < 3; ++i)
        scene.step(std::chrono::milliseconds(100));
    // The three steps above advance the scene by 300 ms first; an image saved earlier could catch
    // the surfaces halfway through their change.
    scene.saveScreenshots(QStringLiteral("display-feedback"));
    // Warnings are read after saving, so a problem that appears only while the images are rendered
    // still fails the test.
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
