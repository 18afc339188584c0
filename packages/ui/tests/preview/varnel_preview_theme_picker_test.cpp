/*
 * Checks which palette the theme picker marks as chosen, which note it shows and what it reports
 * when tapped. The first part calls previewSwatches directly and compares the values it returns;
 * the second loads the picker from QML and sends mouse events to its window. The picker is
 * expected to report a tap and leave its own palette alone, so the QML handlers collect the taps
 * in picked and closed, which the test reads back.
 */
#include "ui/preview/varnel_preview_theme_picker_look.h"

#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Presses and releases at the item's centre, mapped to scene coordinates because the events go to
// the window and not to the item. The press reports the left button as held, the release reports
// none.
void tapPicker(QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &event);
    }
}

TEST(VarnelPreviewThemePicker, RingsOnlyTheChosenPaletteAndSwitchesTheNoteWithTheConnection)
{
    // -1 is the index of no palette, so none of the five swatches may be selected.
    const QList<VarnelPreviewSwatch> none = previewSwatches(-1);
    ASSERT_EQ(none.size(), 5);
    for (const VarnelPreviewSwatch& swatch : none) {
        EXPECT_FALSE(swatch.selected);
        EXPECT_EQ(swatch.captionColor, QColor::fromRgba(0xFFB1B5BA));
    }
    const QList<VarnelPreviewSwatch> green = previewSwatches(int(VarnelPreviewPalette::green));
    EXPECT_EQ(green[3].key, QStringLiteral("varnel.preview.theme.green"));
    EXPECT_EQ(green[3].accessibleName, QStringLiteral("Green 테마"));
    EXPECT_TRUE(green[3].selected);
    EXPECT_EQ(green[3].captionColor, QColor::fromRgba(0xFFF4F5F6));
    EXPECT_EQ(seed(VarnelPreviewPalette::violet), 0xFF9D8CFFu);

    vexa_kit::KitScene scene(R"(
        VarnelPreviewThemePicker {
            property var picked: []
            property bool closed: false
            width: 300
            palette: 3
            mode: 2
            onPalettePicked: (p) => picked = picked.concat([p])
            onClose: closed = true
        })", {QStringLiteral("varnel.ui")}, {360, 520});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* picker = scene.item(QStringLiteral("varnel.preview.theme.panel"));
    EXPECT_EQ(scene.item(QStringLiteral("varnel.preview.theme.note"))->property("text").toString(),
              QStringLiteral("앱 연결 없음 · 프레임에만 적용 · 앱 상태 유지"));
    picker->setProperty("connected", true);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.preview.theme.note"))->property("text").toString(),
              QStringLiteral("연결된 앱과 프레임에 바로 적용 · 앱 상태 유지"));
    scene.saveScreenshots(QStringLiteral("preview-theme-picker"));
    // Green is index 3, the palette already set, and orange is index 1, so the two taps give 3, 1.
    tapPicker(scene.item(QStringLiteral("varnel.preview.theme.green")));
    tapPicker(scene.item(QStringLiteral("varnel.preview.theme.orange")));
    EXPECT_EQ(picker->property("picked").toList(), (QVariantList{3, 1})) << "the chosen swatch still reports";
    EXPECT_EQ(picker->property("palette").toInt(), 3) << "the picker changes nothing itself";
    tapPicker(scene.item(QStringLiteral("varnel.preview.theme.close")));
    EXPECT_TRUE(picker->property("closed").toBool());
}

} // namespace
} // namespace varnel::ui
