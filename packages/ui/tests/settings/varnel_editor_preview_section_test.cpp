// The editor and preview section in a scene: the reflect filter, the four switch rows with their
// tooltips, the disabled section and the error line.

#include "settings_test_items.h"

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using settings_test::keyedOne;

// What a text is expected to look like; a colour of 0 means that the colour is not checked.
struct TextLook {
    int pixelSize;
    int weight;
    QRgb colour;
};

// Returns void because the ASSERT needs it: a missing text ends this helper, while the calling
// test goes on to its next check.
void expectText(QQuickItem* text, const TextLook& look, const char* what)
{
    ASSERT_TRUE(text) << what;
    const QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), look.pixelSize) << what;
    EXPECT_EQ(font.weight(), look.weight) << what;
    // The sections' tracking and line height (pixels; fonts keep spacing in 64ths): what tells their
    // records from the kit's defaults.
    EXPECT_NEAR(font.letterSpacing(), -0.01 * look.pixelSize, 1.0 / 64) << what;
    EXPECT_EQ(text->property("lineHeight").toDouble(), 1.5 * look.pixelSize) << what;
    if (look.colour) {
        EXPECT_EQ(text->property("color").value<QColor>(), QColor::fromRgba(look.colour)) << what;
    }
}

class VarnelEditorPreviewSectionView : public ::testing::Test {
protected:
    // Before the scene, so it outlives it: the switches' thumbs slide on Qt Quick's animations.
    vexa_kit::ManualAnimationDriver animations;
    // Handlers are given for keep-last-good and show-agent-files and for no other switch, which is
    // what makes those two rows usable. The handlers append to lists instead of setting a flag, so
    // a test can see both the value reported and how often.
    vexa_kit::KitScene scene{R"(
        VarnelEditorPreviewSection {
            objectName: "section"
            property var kept: []
            property var reflected: []
            width: 760; height: 760
            reflectOnSave: true
            keepLastGood: true
            keepLastGoodHandler: (value) => kept = kept.concat([value])
            showAgentFiles: true
            showAgentFilesHandler: (value) => {}
            onReflectChanged: (onSave) => reflected = reflected.concat([onSave])
        })",
                             {QStringLiteral("varnel.ui")},
                             {760, 760},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    QQuickItem* root() { return scene.item(QStringLiteral("section")); }
    // The id alone names a row in the tests; the same id with another prefix finds its tooltip, so
    // the two lookups must stay in step.
    QQuickItem* row(const char* id) { return scene.item(QStringLiteral("varnel.settings.preview.") + QLatin1String(id)); }
    QString tooltip(const char* id)
    {
        return scene.item(QStringLiteral("varnel.ui.settings.preview.tooltip.") + QLatin1String(id))->property("message").toString();
    }
    void click(QQuickItem* item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        // Draws a frame after the click, so that what follows reads the section once it has taken
        // the change in.
        scene.grab();
    }
};

TEST_F(VarnelEditorPreviewSectionView, RowsShowTheirValuesAndOnlyOfferedOnesWork)
{
    struct Case {
        const char* id;
        bool value;
        bool enabled;
        const char* tooltip;
    };
    // The two rows without a handler are off, disabled and explain themselves in the tooltip; an
    // offered row keeps the tooltip's message empty.
    const Case cases[] = {{"restart-server", false, false, "이 실행에서는 사용할 수 없어요"},
                          {"keep-last-good", true, true, ""},
                          {"show-agent-files", true, true, ""},
                          {"defer-composing", false, false, "이 실행에서는 사용할 수 없어요"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(row(c.id)) << c.id;
        EXPECT_EQ(row(c.id)->property("value").toBool(), c.value) << c.id;
        EXPECT_EQ(row(c.id)->property("fieldEnabled").toBool(), c.enabled) << c.id;
        EXPECT_EQ(tooltip(c.id), QString::fromUtf8(c.tooltip)) << c.id;
    }
    // The animation driver is passed along because the switches' thumbs move on the animations it
    // controls.
    scene.saveScreenshots(QStringLiteral("varnel_settings_preview"), animations);

    // The switch is on, so a click asks for false and the list becomes [false]. The next click
    // falls on a disabled row and must add nothing, which leaves the size at 1.
    click(row("keep-last-good"));
    EXPECT_EQ(root()->property("kept").toList(), (QVariantList{false}));
    click(row("restart-server"));
    EXPECT_EQ(root()->property("kept").toList().size(), 1);
}

TEST_F(VarnelEditorPreviewSectionView, WithoutItsHandlerKeepLastGoodIsDisabledWithTheTooltip)
{
    // An empty QVariant takes the handler away while keepLastGood itself stays true: the row must
    // go on showing its value although it can no longer be changed.
    root()->setProperty("keepLastGoodHandler", QVariant());
    scene.grab();
    EXPECT_FALSE(row("keep-last-good")->property("fieldEnabled").toBool());
    EXPECT_TRUE(row("keep-last-good")->property("value").toBool());
    EXPECT_EQ(tooltip("keep-last-good"), "이 실행에서는 사용할 수 없어요");
    click(row("keep-last-good"));
    EXPECT_TRUE(root()->property("kept").toList().isEmpty());
}

TEST_F(VarnelEditorPreviewSectionView, DisabledSectionDisablesEveryControlAndKeepsValues)
{
    // Both handlers are still in place here, so the section's own flag must win over them. The
    // values are read again afterwards because disabling must not turn the switches or the filter
    // off.
    root()->setProperty("enabled", false);
    scene.grab();
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"))->property("filterEnabled").toBool());
    for (const char* id : {"restart-server", "keep-last-good", "show-agent-files", "defer-composing"})
        EXPECT_FALSE(row(id)->property("fieldEnabled").toBool()) << id;
    EXPECT_TRUE(row("keep-last-good")->property("value").toBool());
    EXPECT_TRUE(row("show-agent-files")->property("value").toBool());
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"))->property("value").toBool());
}

TEST_F(VarnelEditorPreviewSectionView, RestartAndComposingStayOffWhateverTheOthersHold)
{
    // The two settable values are made to differ, so a row wired to the wrong one of them would
    // show up as true, or keep-last-good would fail to follow to false.
    root()->setProperty("keepLastGood", false);
    root()->setProperty("showAgentFiles", true);
    scene.grab();
    EXPECT_FALSE(row("restart-server")->property("value").toBool());
    EXPECT_FALSE(row("defer-composing")->property("value").toBool());
    EXPECT_FALSE(row("keep-last-good")->property("value").toBool());
}

TEST_F(VarnelEditorPreviewSectionView, NarrowSectionScrollsTheFilterInsteadOfWrapping)
{
    root()->setWidth(200);
    scene.grab();
    QQuickItem* strip = scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.strip"));
    QQuickItem* filter = scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"));
    // At a width of 200 the segments are wider than the strip, so the content reaches past it; the
    // height equal to one filter's shows that nothing moved to a second line.
    EXPECT_GT(strip->property("contentWidth").toDouble(), strip->width());
    EXPECT_EQ(strip->height(), filter->implicitHeight());
}

TEST_F(VarnelEditorPreviewSectionView, FilterSegmentsAndSwitchTextsTakeTheSectionLook)
{
    QQuickItem* filter = scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"));
    QQuickItem* container = keyedOne(filter, QStringLiteral("varnel.vexa_kit.toggleGroup.container"));
    ASSERT_TRUE(container);
    // Segments 32 high inside a padding of 4.
    EXPECT_EQ(container->height(), 32 + 2 * 4);
    for (const char* key : {"varnel.vexa_kit.toggleGroup.option.0", "varnel.vexa_kit.toggleGroup.option.1"}) {
        QQuickItem* option = keyedOne(filter, QLatin1String(key));
        ASSERT_TRUE(option) << key;
        EXPECT_EQ(option->height(), 32) << key;
        // Segment 0 is the chosen one because the scene sets reflectOnSave to true; it is the one
        // with a checked box colour and the heavier label.
        const bool selected = QLatin1String(key).endsWith(QLatin1String(".0"));
        QQuickItem* box = keyedOne(option, QStringLiteral("varnel.vexa_kit.toggleGroup.box"));
        EXPECT_EQ(box->property("radius").toDouble(), 6) << key;
        if (selected) {
            EXPECT_EQ(box->property("color").value<QColor>(), QColor::fromRgba(0xFF3C4249)) << key;
        }
        // The colour of 0 leaves the label's colour out of the check.
        expectText(keyedOne(option, QStringLiteral("varnel.vexa_kit.toggleGroup.label")),
                   {14, selected ? QFont::DemiBold : QFont::Medium, 0}, key);
        // 8 on each side of the segment and 2 more around the label.
        EXPECT_NEAR(option->width(), keyedOne(option, QStringLiteral("varnel.vexa_kit.toggleGroup.sizer"))->implicitWidth() + 2 * (8 + 2), 0.5) << key;
    }
    const QImage image = scene.grab();
    // Two pixels in from the left edge lies within the padding of 4, so the sampled pixel shows
    // the track and not the first segment's box.
    const QPointF trackPoint = container->mapToScene(QPointF(2, container->height() / 2));
    EXPECT_EQ(image.pixelColor(trackPoint.toPoint()), QColor::fromRgba(0xFF272B31));

    // Just the two enabled rows are measured, since their texts carry the colours of a usable
    // switch.
    for (const char* id : {"keep-last-good", "show-agent-files"}) {
        expectText(keyedOne(row(id), QStringLiteral("varnel.vexa_kit.switchField.title")), {14, QFont::Medium, 0xFFF4F5F6}, id);
        expectText(keyedOne(row(id), QStringLiteral("varnel.vexa_kit.switchField.description")), {12, QFont::Medium, 0xFF90959B}, id);
    }
}

TEST_F(VarnelEditorPreviewSectionView, ErrorShowsLast)
{
    // The error item can be found from the start and is merely hidden, so setting the text is all
    // that it takes to show it.
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.settings.preview.error"))->isVisible());
    root()->setProperty("error", QStringLiteral("설정을 저장하지 못했어요"));
    scene.grab();
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.settings.preview.error"))->isVisible());
}

} // namespace
} // namespace varnel::ui
