/*
 * Builds what the theme picker shows: one swatch per palette and a note on the app connection. The
 * look object keeps the chosen palette and the connection flag, and turns the swatches into maps
 * that QML can read.
 */
#include "ui/preview/varnel_preview_theme_picker_look.h"

#include <QVariantMap>

namespace varnel::ui {

// The palette arrives as a plain int, so a number that matches no palette simply leaves every
// swatch unselected.
QList<VarnelPreviewSwatch> previewSwatches(int palette)
{
    QList<VarnelPreviewSwatch> swatches;
    for (VarnelPreviewPalette value : allPalettes()) {
        const bool selected = int(value) == palette;
        // The enumerator's name feeds both the key and the asset path, so renaming one means
        // renaming its SVG file too.
        const QString name = enumName(value);
        swatches.append({.palette = value,
                         .key = QStringLiteral("varnel.preview.theme.") + name,
                         .caption = caption(value),
                         .accessibleName = caption(value) + QStringLiteral(" 테마"),
                         .asset = QStringLiteral("assets/preview/theme-%1.svg").arg(name),
                         .selected = selected,
                         .captionColor = QColor::fromRgba(selected ? 0xFFF4F5F6 : 0xFFB1B5BA)});
    }
    return swatches;
}

// Connected, the note says changes reach the app and the frame at once; otherwise only the frame.
// Both say the app's state is kept.
QString previewConnectionNote(bool connected)
{
    return connected ? QStringLiteral("연결된 앱과 프레임에 바로 적용 · 앱 상태 유지")
                     : QStringLiteral("앱 연결 없음 · 프레임에만 적용 · 앱 상태 유지");
}

// Both setters share one signal and stay silent when nothing changes.
void VarnelPreviewThemePickerLook::setPalette(int palette)
{
    if (palette_ == palette)
        return;
    palette_ = palette;
    emit changed();
}

void VarnelPreviewThemePickerLook::setConnected(bool connected)
{
    if (connected_ == connected)
        return;
    connected_ = connected;
    emit changed();
}

// The list is rebuilt on each call, and its map keys are the names QML must use.
QVariantList VarnelPreviewThemePickerLook::swatches() const
{
    QVariantList list;
    for (const VarnelPreviewSwatch& swatch : previewSwatches(palette_))
        list.append(QVariantMap{{QStringLiteral("palette"), int(swatch.palette)},
                                {QStringLiteral("key"), swatch.key},
                                {QStringLiteral("caption"), swatch.caption},
                                {QStringLiteral("accessibleName"), swatch.accessibleName},
                                {QStringLiteral("asset"), swatch.asset},
                                {QStringLiteral("selected"), swatch.selected},
                                {QStringLiteral("captionColor"), swatch.captionColor}});
    return list;
}

} // namespace varnel::ui
