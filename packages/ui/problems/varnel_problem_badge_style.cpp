/*
 * Turns an alert tone and a selected flag into two things: a small look that QML reads, and a full
 * style record for the kit badge. The setters skip unchanged input, push the record to the target
 * through handOver(), and only then emit valueChanged(), so a listener finds the kit badge already
 * updated.
 */
#include "ui/problems/varnel_problem_badge_style.h"

#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/display/view_signal_handler.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/style_rows.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <algorithm>

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorToken;
using vexa_core::CoreColorTokens;

constexpr double kProblemBadgeRadius = 6;
constexpr double kProblemBadgePadding = 8;
constexpr double kProblemBadgeIcon = 6;
constexpr double kProblemBadgeHeight = 24;

// Holds references, not copies, so the tokens it is built from must outlive it.
struct ProblemBadgeTokens {
    const CoreColorToken& container;
    const CoreColorToken& onContainer;
};

ProblemBadgeTokens problemBadgeTokensOf(VarnelAlertTone tone)
{
    switch (tone) {
    case VarnelAlertTone::info: return {CoreColorTokens::infoContainer, CoreColorTokens::onInfoContainer};
    case VarnelAlertTone::success: return {CoreColorTokens::successContainer, CoreColorTokens::onSuccessContainer};
    case VarnelAlertTone::warning: return {CoreColorTokens::warningContainer, CoreColorTokens::onWarningContainer};
    case VarnelAlertTone::danger: break;
    }
    // Danger leaves the switch by its break and shares this error pair with a value outside the
    // listed tones.
    return {CoreColorTokens::errorContainer, CoreColorTokens::onErrorContainer};
}

} // namespace

VarnelProblemBadgeLook resolveVarnelProblemBadge(VarnelAlertTone tone)
{
    return {.dotSource = QStringLiteral("assets/settings/problems-%1-dot.svg").arg(enumName(tone)),
            .iconSize = kProblemBadgeIcon,
            .minHeight = kProblemBadgeHeight};
}

vexa_core::CoreBadgeStyle varnelProblemBadgeKitStyle(VarnelAlertTone tone, bool selected)
{
    const ProblemBadgeTokens tokens = problemBadgeTokensOf(tone);
    // The tone's on-container colour serves text and icon in both states; selection changes just
    // the fill and the border.
    const CoreColor foreground = CoreColor::fromToken(tokens.onContainer);
    return vexa_core::CoreBadgeStyle{
            .backgroundColor = CoreColor::fromToken(selected ? tokens.container : CoreColorTokens::surface),
            .foregroundColor = foreground,
            .borderColor = CoreColor::fromToken(selected ? tokens.container : CoreColorTokens::outlineVariant),
            .borderWidth = selected ? 0.0 : 1.0,
            .borderRadius = vexa_core::style_rows::radius(kProblemBadgeRadius),
            .padding = vexa_core::style_rows::symmetric(kProblemBadgePadding, 0),
            .height = kProblemBadgeHeight,
            .textStyle = vexa_core::CoreTextStyle{.role = vexa_core::CoreTextStyleToken::labelSmall, .color = foreground},
            .iconStyle = vexa_core::CoreIconStyle{.size = kProblemBadgeIcon, .color = foreground},
    };
}

// Reads tone_ while initialising value_, which works because tone_ is declared before value_ in
// the class.
VarnelProblemBadgeStyle::VarnelProblemBadgeStyle(QObject* parent) : QObject(parent), value_(resolveVarnelProblemBadge(tone_)) {}

void VarnelProblemBadgeStyle::setTone(int tone)
{
    // Clamped into the enumeration before the cast: -1 becomes the first tone and a number past
    // the end the last.
    const auto next = VarnelAlertTone(std::clamp(tone, 0, enumCount<VarnelAlertTone>() - 1));
    if (next == tone_)
        return;
    tone_ = next;
    value_ = resolveVarnelProblemBadge(tone_);
    handOver();
    emit valueChanged();
}

void VarnelProblemBadgeStyle::setSelected(bool on)
{
    if (on == selected_)
        return;
    selected_ = on;
    // The look in value_ depends on the tone alone, so selection rebuilds just the kit's record.
    handOver();
    emit valueChanged();
}

void VarnelProblemBadgeStyle::setTarget(QObject* target)
{
    if (target_ == target)
        return;
    target_ = target;
    // A new target gets the current record at once; the previous one keeps the style it was last
    // given.
    handOver();
    emit valueChanged();
}

bool VarnelProblemBadgeStyle::handles(QObject* view, const QString& name) const { return vexa_kit::viewHandlesSignal(view, name); }

void VarnelProblemBadgeStyle::handOver()
{
    // Does nothing when the target is null, already destroyed (the QPointer clears itself) or not
    // a BadgeStyle.
    if (auto* kit = qobject_cast<vexa_kit::BadgeStyle*>(target_.data()))
        kit->setStyle(varnelProblemBadgeKitStyle(tone_, selected_));
}

} // namespace varnel::ui
