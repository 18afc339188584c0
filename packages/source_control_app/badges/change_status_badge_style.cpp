/*
 * Works out how a change status is shown: a letter with its label, and a pair of colours merged
 * into a kit badge style. The QObject offers both to QML, but they travel separately: the text is
 * read from its value, while the colours are pushed to the target. Each setter therefore refreshes
 * only the part that its input affects.
 */
#include "source_control_app/badges/change_status_badge_style.h"

#include "vexa_kit/display/badge_look.h"

#include "vexa_core/color/core_color_tokens.h"

#include <algorithm>

namespace varnel::source_control_app {
namespace {

using ui::VarnelChangeStatus;
using vexa_core::CoreColor;
using vexa_core::CoreColorToken;
using vexa_core::CoreColorTokens;

// These are references, so the pair may be filled only with tokens that outlive it.
struct ColourPair {
    const CoreColorToken& container;
    const CoreColorToken& onContainer;
};

ColourPair colourPairOf(VarnelChangeStatus status)
{
    switch (status) {
    case VarnelChangeStatus::modified: return {CoreColorTokens::warningContainer, CoreColorTokens::onWarningContainer};
    // Added and untracked share their colours, as do deleted and conflicted, so only the letter
    // and label tell them apart.
    case VarnelChangeStatus::added:
    case VarnelChangeStatus::untracked: return {CoreColorTokens::successContainer, CoreColorTokens::onSuccessContainer};
    case VarnelChangeStatus::deleted:
    case VarnelChangeStatus::conflicted: return {CoreColorTokens::errorContainer, CoreColorTokens::onErrorContainer};
    case VarnelChangeStatus::none: break;
    }
    return {CoreColorTokens::surface, CoreColorTokens::onSurfaceVariant};
}

QString letterOf(VarnelChangeStatus status)
{
    switch (status) {
    case VarnelChangeStatus::modified: return QStringLiteral("M");
    case VarnelChangeStatus::added: return QStringLiteral("A");
    case VarnelChangeStatus::deleted: return QStringLiteral("D");
    case VarnelChangeStatus::untracked: return QStringLiteral("U");
    case VarnelChangeStatus::conflicted: return QStringLiteral("!");
    case VarnelChangeStatus::none: break;
    }
    return QStringLiteral("•");
}

} // namespace

ChangeStatusBadgeText changeStatusBadgeOf(VarnelChangeStatus status, bool compact)
{
    // Compact matters only for none: it gives a shown bullet when set and an empty, hidden record
    // otherwise, while modified gives M either way.
    if (status == VarnelChangeStatus::none) {
        if (!compact)
            return {};
        return {.shown = true, .letter = letterOf(status), .label = QStringLiteral("변경 포함"), .plain = true};
    }
    return {.shown = true, .letter = letterOf(status), .label = ui::labelOf(status).value_or(QString()), .plain = false};
}

vexa_core::CoreBadgeStyle changeStatusBadgeKitStyle(VarnelChangeStatus status, const vexa_core::CoreBadgeStyle& given)
{
    const ColourPair pair = colourPairOf(status);
    // Used for both the badge foreground and the text style, which keeps the two in step.
    const CoreColor foreground = CoreColor::fromToken(pair.onContainer);
    return given.merge(vexa_core::CoreBadgeStyle{
            .backgroundColor = CoreColor::fromToken(pair.container),
            .foregroundColor = foreground,
            .textStyle = vexa_core::CoreTextStyle{.color = foreground},
    });
}

// Members are initialised in declaration order, so status_ and compact_ must stay declared above
// value_.
ChangeStatusBadgeStyle::ChangeStatusBadgeStyle(QObject* parent) : QObject(parent), value_(changeStatusBadgeOf(status_, compact_)) {}

void ChangeStatusBadgeStyle::setStatus(int status)
{
    // Clamping comes before the comparison: 9 becomes 5, conflicted, and setting 9 again then
    // changes nothing.
    const auto next = VarnelChangeStatus(std::clamp(status, 0, enumCount<VarnelChangeStatus>() - 1));
    if (next == status_)
        return;
    status_ = next;
    value_ = changeStatusBadgeOf(status_, compact_);
    handOver();
    emit valueChanged();
}

void ChangeStatusBadgeStyle::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    // The colours do not depend on compact, so nothing is handed over here.
    value_ = changeStatusBadgeOf(status_, compact_);
    emit valueChanged();
}

void ChangeStatusBadgeStyle::setTarget(QObject* target)
{
    if (target_ == target)
        return;
    target_ = target;
    handOver();
    emit valueChanged();
}

void ChangeStatusBadgeStyle::setStyle(const vexa_core::CoreBadgeStyle& style)
{
    // The caller's record is kept apart from the merged one, so a later status change starts from
    // it and not from the previous status's colours.
    given_ = style;
    handOver();
}

void ChangeStatusBadgeStyle::handOver()
{
    // The cast gives null for an unset, destroyed or differently typed target, and the hand-over
    // is then skipped.
    if (auto* kit = qobject_cast<vexa_kit::BadgeStyle*>(target_.data()))
        kit->setStyle(changeStatusBadgeKitStyle(status_, given_));
}

} // namespace varnel::source_control_app
