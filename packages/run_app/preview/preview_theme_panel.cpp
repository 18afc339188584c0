/*
 * Holds the theme being edited in the customise panel and turns presets, colours and scalings into
 * whole new themes. Each edit goes through one function that stores the theme, refreshes the panel
 * and emits it; attached controls adopt it as their base. Mode changes take the opposite route:
 * the controls derive the theme and the panel stores what they return. Opening copies the
 * controls' current theme into the panel without reporting it back.
 */
#include "run_app/preview/preview_theme_panel.h"

#include "run_app/preview/preview_theme_controls.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QVariantMap>

namespace varnel::run_app {

using vexa_core::CoreColor;
using vexa_core::CoreColorScheme;
using vexa_core::CoreColorSlot;
using vexa_core::CoreThemeData;

namespace {

// The colour value is read as ARGB, so transparency is kept for drawing.
QColor drawn(const CoreColor& color)
{
    return QColor::fromRgba(color.value());
}

// Replaces just the primary colour and its white foreground; brightness, scalings and the
// remaining slots stay as in the given theme.
CoreThemeData withPrimary(const CoreThemeData& theme, const char* primary)
{
    CoreColorScheme::Changes changes;
    changes.primary = CoreColor::fromHex(QString::fromLatin1(primary));
    changes.onPrimary = CoreColor::fromHex(QStringLiteral("#FFFFFF"));
    return theme.copyWith({.colorScheme = theme.colorScheme().copyWith(changes)});
}

} // namespace

PreviewThemePanel::PreviewThemePanel(QObject* parent) : QObject(parent) {}

// A label is also an identifier: pickColor finds the slot by it and colors derives the key from
// it, so "Primary" yields "varnel.preview.theme.color.primary". Renaming a label changes both.
const QList<PreviewThemeColorSlot>& PreviewThemePanel::colorSlots()
{
    static const QList<PreviewThemeColorSlot> all{
        {QStringLiteral("Primary"), CoreColorSlot::primary},     {QStringLiteral("Foreground"), CoreColorSlot::onSurface},
        {QStringLiteral("Secondary"), CoreColorSlot::secondary}, {QStringLiteral("Accent"), CoreColorSlot::tertiary},
        {QStringLiteral("Base"), CoreColorSlot::surface},        {QStringLiteral("Error"), CoreColorSlot::error},
        {QStringLiteral("Border"), CoreColorSlot::outlineVariant},
    };
    return all;
}

// Loads a theme without emitting changed, so opening the panel does not make the controls adopt
// their own theme and lose their palette choice.
void PreviewThemePanel::start(const CoreThemeData& theme)
{
    theme_ = theme;
    setSearchText(QString());
    emit themeChanged();
}

void PreviewThemePanel::setControls(PreviewThemeControls* controls)
{
    if (controls_ == controls)
        return;
    // Signals run in both directions between panel and controls, so both sets of connections are
    // removed before the pointer changes. Otherwise edits would still reach the former controls.
    if (controls_)
        disconnect(controls_, nullptr, this, nullptr);
    if (controls_)
        disconnect(this, nullptr, controls_, nullptr);
    controls_ = controls;
    if (controls_) {
        setSelectMode([controls](bool dark) {
            return controls->selectMode(dark ? ui::VarnelPreviewThemeMode::dark : ui::VarnelPreviewThemeMode::light);
        });
        connect(this, &PreviewThemePanel::changed, controls_, &PreviewThemeControls::adoptPanelTheme);
        // The subtitle depends on the controls' connected flag, so a change of that flag is passed
        // on as a change of the controls.
        connect(controls_, &PreviewThemeControls::connectedChanged, this, &PreviewThemePanel::controlsChanged);
        open();
    }
    emit controlsChanged();
}

QString PreviewThemePanel::subtitle() const
{
    return controls_ && controls_->connected() ? QStringLiteral("연결된 앱과 프레임에 즉시 적용 · 앱 상태 유지")
                                               : QStringLiteral("앱 테마 연결 없음 · 아래 설정은 프레임에만 적용됩니다");
}

void PreviewThemePanel::setSearchText(const QString& text)
{
    if (search_ == text)
        return;
    search_ = text;
    emit searchTextChanged();
}

QList<PreviewThemePreset> PreviewThemePanel::allPresets() const
{
    // Ocean and Forest are variations of the theme being edited, so they keep its brightness and
    // scalings; the other presets are complete themes of their own. Before a theme is loaded, the
    // light preset stands in.
    const CoreThemeData& base = theme_ ? *theme_ : vexa_core::CoreThemePresets::light();
    return {
        {QStringLiteral("Vexa Light"), vexa_core::CoreThemePresets::light()},
        {QStringLiteral("Vexa Dark"), vexa_core::CoreThemePresets::dark()},
        {QStringLiteral("Ocean"), withPrimary(base, "#0369A1")},
        {QStringLiteral("Forest"), withPrimary(base, "#15803D")},
        {QStringLiteral("High Contrast Light"), vexa_core::CoreThemePresets::highContrastLight()},
        {QStringLiteral("High Contrast Dark"), vexa_core::CoreThemePresets::highContrastDark()},
    };
}

QList<PreviewThemePreset> PreviewThemePanel::presets() const
{
    const QString needle = search_.toLower();
    QList<PreviewThemePreset> shown;
    // Matching ignores case and accepts any part of the name: "light" finds Vexa Light and High
    // Contrast Light. An empty search matches every preset.
    for (const PreviewThemePreset& preset : allPresets())
        if (preset.name.toLower().contains(needle))
            shown.append(preset);
    return shown;
}

QVariantList PreviewThemePanel::presetOptions() const
{
    QVariantList options;
    for (const PreviewThemePreset& preset : presets()) {
        // Each preset is resolved in its own brightness, so a dark preset shows its dark colours
        // even while a light theme is being edited.
        const auto scheme = preset.theme.colorScheme().resolved(preset.theme.brightness());
        options.append(QVariantMap{{QStringLiteral("label"), preset.name},
                                   {QStringLiteral("primaryColor"), drawn(scheme.primary()).name(QColor::HexArgb)},
                                   {QStringLiteral("surfaceColor"), drawn(scheme.surface()).name(QColor::HexArgb)},
                                   {QStringLiteral("enabled"), true}});
    }
    return options;
}

QVariantList PreviewThemePanel::colors() const
{
    QVariantList list;
    // Without a theme there is nothing to resolve, so the list is empty.
    if (!theme_)
        return list;
    const auto scheme = theme_->colorScheme().resolved(theme_->brightness());
    for (const PreviewThemeColorSlot& slot : colorSlots())
        list.append(QVariantMap{{QStringLiteral("label"), slot.label},
                                {QStringLiteral("key"), QStringLiteral("varnel.preview.theme.color.") + slot.label.toLower()},
                                {QStringLiteral("color"), drawn(scheme.slot(slot.slot))}});
    return list;
}

QVariantList PreviewThemePanel::textScaleOptions() const
{
    return {QVariantMap{{QStringLiteral("value"), 1.0}, {QStringLiteral("label"), QStringLiteral("100%")}},
            QVariantMap{{QStringLiteral("value"), 1.15}, {QStringLiteral("label"), QStringLiteral("115%")}},
            QVariantMap{{QStringLiteral("value"), 1.3}, {QStringLiteral("label"), QStringLiteral("130%")}}};
}

QVariantList PreviewThemePanel::cornerOptions() const
{
    return {QVariantMap{{QStringLiteral("value"), 0.0}, {QStringLiteral("label"), QStringLiteral("각진 모서리")}},
            QVariantMap{{QStringLiteral("value"), 1.0}, {QStringLiteral("label"), QStringLiteral("기본")}},
            QVariantMap{{QStringLiteral("value"), 1.5}, {QStringLiteral("label"), QStringLiteral("둥근 모서리")}}};
}

void PreviewThemePanel::open()
{
    // Without controls, or before they have a theme, the panel keeps its present theme and search
    // text.
    if (controls_ && controls_->currentTheme())
        start(*controls_->currentTheme());
}

void PreviewThemePanel::choosePreset(const QString& name)
{
    // Searches the full list, so the outcome does not depend on the search text. The name must
    // match exactly, and an unknown one changes nothing.
    for (const PreviewThemePreset& preset : allPresets()) {
        if (preset.name == name) {
            edit(preset.theme);
            return;
        }
    }
}

void PreviewThemePanel::selectMode(bool dark)
{
    if (!selectMode_)
        return;
    // The callback returns the theme it derived, and the controls have already reported it
    // themselves. Emitting changed here would make them adopt it as a new base and drop their
    // palette and contrast.
    theme_ = selectMode_(dark);
    emit themeChanged();
}

void PreviewThemePanel::pickColor(const QString& label, const QColor& color)
{
    if (!theme_)
        return;
    for (const PreviewThemeColorSlot& slot : colorSlots()) {
        if (slot.label != label)
            continue;
        // Edited on the resolved scheme, so a token slot elsewhere keeps the colour it showed.
        CoreColorScheme::Slots values = theme_->colorScheme().resolved(theme_->brightness()).slotColors();
        // The slot's enumerator is the index into the colour array. The RGB form leaves out alpha,
        // so a picked #80FF0000 is passed on as "#ff0000".
        values[int(slot.slot)] = CoreColor::fromHex(color.name(QColor::HexRgb));
        edit(theme_->copyWith({.colorScheme = CoreColorScheme::fromSlots(values)}));
        return;
    }
}

void PreviewThemePanel::chooseTextScaling(double scaling)
{
    if (theme_)
        edit(theme_->copyWith({.textScaling = scaling}));
}

void PreviewThemePanel::chooseRadiusScaling(double scaling)
{
    if (theme_)
        edit(theme_->copyWith({.radiusScaling = scaling}));
}

// Every edit ends here, after the new theme has been built in full. The theme is stored before
// either signal, so receivers find it in place. With controls attached, even a scaling edit
// restarts their choice from this theme, whose scheme already carries the colours in use.
void PreviewThemePanel::edit(const CoreThemeData& theme)
{
    theme_ = theme;
    emit themeChanged();
    emit changed(theme);
}

} // namespace varnel::run_app
