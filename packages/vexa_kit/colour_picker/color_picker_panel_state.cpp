/*
 * Keeps one draft colour in step across the saturation and value area, the hue slider, the four
 * text cells and the recent swatches. Each pan, cell edit or pick becomes a hex, is stored through
 * setDraft, written to the cells and reported by drafted. The hue lives beside the draft because a
 * grey hex cannot carry one; the slider and the area read it from there. The recent list is looked
 * up from the parent item, so it stays empty until componentComplete has run.
 */
#include "vexa_kit/colour_picker/color_picker_panel_state.h"

#include "vexa_kit/overlay/recent_colors_scope.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/component/contracts/color_picker/core_color_math.h"

#include <QQuickWindow>
#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

ColorPickerHsv colorPanelHsvOf(const QString& hex)
{
    const ColorPickerRgb rgb = hexToRgb(hex);
    return rgbToHsv(rgb.r, rgb.g, rgb.b);
}

QColor colorPanelQColor(const ColorPickerRgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

} // namespace

// The editors are made here as children of the state, so cellText can hand them out from the start
// and they go when the state does.
ColorPickerPanelState::ColorPickerPanelState(QObject* parent) : QObject(parent)
{
    for (TextEditingController*& cell : cells_)
        cell = new TextEditingController(this);
}

// Draft, hue and cells are filled before draftChanged and hueChanged go out, so a listener finds
// them in agreement.
void ColorPickerPanelState::componentComplete()
{
    draft_ = startHex_;
    hue_ = colorPanelHsvOf(startHex_).h;
    writeCells(-1);
    item_ = qobject_cast<QQuickItem*>(parent());
    // A page is often put into its window only after it is complete: the store is found then.
    if (item_)
        connect(item_, &QQuickItem::windowChanged, this, &ColorPickerPanelState::refreshRecent);
    refreshRecent();
    emit draftChanged();
    emit hueChanged();
}

void ColorPickerPanelState::setStartHex(const QString& hex)
{
    if (startHex_ == hex)
        return;
    startHex_ = hex;
    emit startHexChanged();
}

QColor ColorPickerPanelState::draftColor() const
{
    return colorPanelQColor(hexToRgb(draft_));
}

double ColorPickerPanelState::saturationFraction() const
{
    return std::clamp(colorPanelHsvOf(draft_).s / 100, 0.0, 1.0);
}

double ColorPickerPanelState::valueFraction() const
{
    // Value falls downwards: 100 gives 0 at the top, 25 gives 0.75.
    return std::clamp(1 - colorPanelHsvOf(draft_).v / 100, 0.0, 1.0);
}

QString ColorPickerPanelState::selectedHex() const
{
    return isValidHexColor(draft_) ? normalizeHexColor(draft_) : QString();
}

QStringList ColorPickerPanelState::channelLabels() const
{
    const ColorPickerTriplet triplet = colorPickerTriplet(coreMode(), draft_);
    return {triplet.labels[0], triplet.labels[1], triplet.labels[2]};
}

QVariantList ColorPickerPanelState::channelLengths() const
{
    const ColorPickerTriplet triplet = colorPickerTriplet(coreMode(), draft_);
    QVariantList lengths;
    for (int max : triplet.max)
        lengths << int(QString::number(max).size());
    return lengths;
}

double ColorPickerPanelState::hueFraction() const
{
    return std::clamp(hue_ / 360, 0.0, 1.0);
}

QColor ColorPickerPanelState::hueColor() const
{
    return colorPanelQColor(hsvToRgb(hue_, 100, 100));
}

TextEditingController* ColorPickerPanelState::cellText(int place) const
{
    return place >= 0 && place < cellCount ? cells_[size_t(place)] : nullptr;
}

void ColorPickerPanelState::panArea(double x, double y, double w, double h)
{
    // Written as a negation so that a NaN size is turned away along with zero, before the
    // division.
    if (!(w > 0) || !(h > 0))
        return;
    // At x 50 of 200 and y 25 of 100 the saturation is 25 and the value 75.
    const double saturation = std::clamp(x / w * 100, 0.0, 100.0);
    const double value = std::clamp((1 - y / h) * 100, 0.0, 100.0);
    // The panel's own hue is used, not the draft's: at black or grey the draft has lost it, and
    // dragging back out could not bring it back.
    const ColorPickerRgb rgb = hsvToRgb(hue_, saturation, value);
    const QString hex = rgbToHex(rgb.r, rgb.g, rgb.b);
    setDraft(hex);
    writeCells(-1);
    emit drafted(hex);
}

void ColorPickerPanelState::panHue(double x, double w)
{
    if (!(w > 0))
        return;
    // The right end would be 360, the same red as 0, so it stops at 359; x 60 of 240 gives 90.
    const double hue = std::clamp(x / w * 360, 0.0, 359.0);
    const ColorPickerHsv hsv = colorPanelHsvOf(draft_);
    const ColorPickerRgb rgb = hsvToRgb(hue, hsv.s, hsv.v);
    const QString hex = rgbToHex(rgb.r, rgb.g, rgb.b);
    // On a grey draft the hex does not change, so setDraft stays silent, yet the hue still moves
    // and the slider follows.
    setHue(hue);
    setDraft(hex);
    writeCells(-1);
    emit drafted(hex);
}

void ColorPickerPanelState::selectMode(int mode)
{
    if (mode < Rgb || mode > Hsv || Mode(mode) == mode_)
        return;
    mode_ = Mode(mode);
    emit activeModeChanged();
    // The colour is the same and only its channel numbers differ, so drafted is not emitted.
    writeCells(-1);
}

void ColorPickerPanelState::editCell(int place, const QString& text)
{
    if (place == hexCell) {
        const QString hex = text.startsWith(QLatin1Char('#')) ? text : QLatin1Char('#') + text;
        if (isValidHexColor(hex))
            inputDraft(normalizeHexColor(hex), place);
        return;
    }
    if (place < 1 || place >= cellCount)
        return;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber)
        return;
    const int channel = place - 1;
    const ColorPickerTriplet triplet = colorPickerTriplet(coreMode(), draft_);
    // With a maximum of 255, typing 300 drafts 255; the focused cell goes on showing 300 until
    // finishCell.
    const int clamped = std::clamp(number, 0, triplet.max[size_t(channel)]);
    inputDraft(applyColorPickerChannelEdit(channel, draft_, coreMode(), clamped), place);
}

void ColorPickerPanelState::setCellFocused(int place, bool focused)
{
    if (place < 0 || place >= cellCount)
        return;
    focused_[size_t(place)] = focused;
    if (!focused)
        finishCell(place);
}

void ColorPickerPanelState::finishCell(int place)
{
    if (place < 0 || place >= cellCount)
        return;
    // Every cell but this one already shows the draft.
    writeCells(-1);
}

void ColorPickerPanelState::pickRecent(const QString& hex)
{
    inputDraft(hex, -1);
}

void ColorPickerPanelState::save()
{
    emit applied(draft_);
}

void ColorPickerPanelState::cancel()
{
    emit cancelled();
}

void ColorPickerPanelState::inputDraft(const QString& hex, int fromCell)
{
    const ColorPickerHsv hsv = colorPanelHsvOf(hex);
    setDraft(hex);
    // A grey or black has no hue to give: typing #808080 with the hue at 200 leaves it at 200.
    if (hsv.s > 0)
        setHue(hsv.h);
    // The sign is tested first, as -1 must not index focused_.
    const bool typing = fromCell >= 0 && focused_[size_t(fromCell)];
    writeCells(typing ? fromCell : -1);
    emit drafted(hex);
}

void ColorPickerPanelState::setDraft(const QString& hex)
{
    if (draft_ == hex)
        return;
    draft_ = hex;
    emit draftChanged();
    refreshRecent();
}

void ColorPickerPanelState::setHue(double hue)
{
    if (hue_ == hue)
        return;
    hue_ = hue;
    emit hueChanged();
}

void ColorPickerPanelState::writeCells(int except)
{
    const ColorPickerTriplet triplet = colorPickerTriplet(coreMode(), draft_);
    for (int place = 0; place < cellCount; ++place) {
        if (place == except)
            continue;
        const QString text = place == hexCell ? draft_ : QString::number(triplet.values[size_t(place - 1)]);
        TextEditingController* cell = cells_[size_t(place)];
        // Equal text is left alone, so an editor is not disturbed by its own value.
        if (cell->text() != text)
            cell->setText(text);
    }
}

void ColorPickerPanelState::refreshRecent()
{
    RecentColorsStorage* store = item_ ? RecentColorsScope::maybeOf(item_) : nullptr;
    QStringList recent;
    if (store) {
        // Token colours take the theme's values; one that no theme resolves cannot be shown.
        const std::optional<ThemeData> theme = Theme::maybeOf(item_);
        for (const CoreColor& color : store->recentColors()) {
            // The limit counts colours that were added, so an unresolved one gives its place to
            // the next.
            if (recent.size() == maxRecentShown)
                break;
            const CoreColor resolved = theme ? theme->colorScheme().resolve(color) : color;
            if (resolved.isResolved())
                recent << resolved.toHex();
        }
    }
    // setDraft calls this on every new draft, so an unchanged list must not be announced.
    if (hasStore_ == (store != nullptr) && recent_ == recent)
        return;
    hasStore_ = store != nullptr;
    recent_ = recent;
    emit recentChanged();
}

CoreColorPickerMode ColorPickerPanelState::coreMode() const
{
    // Matched by name, as the two enums differ in order and a cast would pick the wrong mode.
    switch (mode_) {
    case Hsl:
        return CoreColorPickerMode::hsl;
    case Hsv:
        return CoreColorPickerMode::hsv;
    case Rgb:
        break;
    }
    return CoreColorPickerMode::rgb;
}

} // namespace varnel::vexa_kit
