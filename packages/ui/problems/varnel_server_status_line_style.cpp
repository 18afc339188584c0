/*
 * Derives the whole status line, its texts, tone, colours and arrangement, from the theme and one
 * record of inputs. Setters edit a copy of that record and pass it to changed(), which drops equal
 * input and otherwise calls update() and emits inputsChanged(). resolve() then works from the
 * stored record, so the look holds no state that the inputs lack.
 */
#include "ui/problems/varnel_server_status_line_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/view_signal_handler.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <algorithm>

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

constexpr double kStatusBaseText = 13;
constexpr double kStatusLargestOneRowText = 19.5;
constexpr double kStatusOneRowWidth = 640;
constexpr double kStatusButtonHeight = 32;
constexpr double kStatusLargeButtonHeight = 48;
constexpr double kStatusGap = 8;
constexpr double kStatusRunGap = 4;
constexpr double kStatusRuleHeight = 16;

// An invalid variant (QML's undefined) and a null one both mean no text; other values are
// converted to a string.
std::optional<QString> statusTextOf(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The reverse of statusTextOf(): no text becomes an invalid variant, which QML reads as undefined.
QVariant statusVariantOf(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

} // namespace

VarnelServerStatusLineLook resolveVarnelServerStatusLine(const vexa_kit::ThemeData& theme, const VarnelServerStatusLineInputs& inputs)
{
    const vexa_core::ResolvedColorScheme& scheme = theme.colorScheme();
    // Strictly greater, so a text scale of 1.5 (13 × 1.5 = 19.5) still counts as normal, while 1.6
    // (20.8) is large.
    const bool largeText = kStatusBaseText * inputs.textScale > kStatusLargestOneRowText;
    VarnelServerStatusLineLook look;
    look.badgeLabel = QStringLiteral("Dart LS ") + labelOf(inputs.kind);
    // Adds the detail for each kind, even running, where the visible detail line stays empty.
    look.spokenLabel = labelOf(inputs.kind) + (inputs.detail ? QStringLiteral(" — ") + *inputs.detail : QString());
    look.tone = int(toneOf(inputs.kind));
    look.detailLine = statusLineTextOf(inputs.kind, inputs.detail);
    // Independent of the kind: a failed restart can stand beside the detail line, and without one
    // the failure line keeps its default.
    if (inputs.restartFailure)
        look.failureLine = QStringLiteral("다시 시작 실패: ") + *inputs.restartFailure;
    look.buttonHeight = largeText ? kStatusLargeButtonHeight : kStatusButtonHeight;
    // Large text rules out one row at any width; otherwise 640 itself is wide enough and 639 is
    // not.
    look.oneRow = !largeText && inputs.width >= kStatusOneRowWidth;
    look.gap = kStatusGap;
    look.runGap = kStatusRunGap;
    look.ruleColor = QColor::fromRgba(scheme.surfaceContainerHigh().value());
    look.ruleHeight = kStatusRuleHeight;
    // Sets just a colour, with no role or size, unlike the failure style below.
    const vexa_core::CoreTextStyle detail{.color = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle)};
    const vexa_core::CoreTextStyle failure{.role = vexa_core::CoreTextStyleToken::labelMedium,
                                           .color = CoreColor::fromToken(CoreColorTokens::onErrorContainer)};
    look.detailStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(detail, theme)};
    look.failureStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(failure, theme)};
    return look;
}

VarnelServerStatusLineStyle::VarnelServerStatusLineStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelServerStatusLineStyle::setKind(int kind)
{
    VarnelServerStatusLineInputs next = inputs_;
    // Clamped before the cast, so -1 becomes starting and 7 becomes exited.
    next.kind = VarnelServerStatusKind(std::clamp(kind, 0, enumCount<VarnelServerStatusKind>() - 1));
    changed(next);
}

QVariant VarnelServerStatusLineStyle::detail() const { return statusVariantOf(inputs_.detail); }

void VarnelServerStatusLineStyle::setDetail(const QVariant& detail)
{
    VarnelServerStatusLineInputs next = inputs_;
    next.detail = statusTextOf(detail);
    changed(next);
}

QVariant VarnelServerStatusLineStyle::restartFailure() const { return statusVariantOf(inputs_.restartFailure); }

void VarnelServerStatusLineStyle::setRestartFailure(const QVariant& failure)
{
    VarnelServerStatusLineInputs next = inputs_;
    next.restartFailure = statusTextOf(failure);
    changed(next);
}

void VarnelServerStatusLineStyle::setTextScale(double factor)
{
    VarnelServerStatusLineInputs next = inputs_;
    next.textScale = factor;
    changed(next);
}

void VarnelServerStatusLineStyle::setWidth(double width)
{
    VarnelServerStatusLineInputs next = inputs_;
    next.width = width;
    changed(next);
}

bool VarnelServerStatusLineStyle::handles(QObject* view, const QString& name) const { return vexa_kit::viewHandlesSignal(view, name); }

VarnelServerStatusLineLook VarnelServerStatusLineStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelServerStatusLine(theme, inputs_);
}

void VarnelServerStatusLineStyle::changed(const VarnelServerStatusLineInputs& next)
{
    // Compares the whole record, so setting a property to the value it has causes no update and no
    // signal.
    if (next == inputs_)
        return;
    update(inputs_, next);
    // Emitted after update(), and shared by the setters: a listener is not told which input
    // changed.
    emit inputsChanged();
}

} // namespace varnel::ui
