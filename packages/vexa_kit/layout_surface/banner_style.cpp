/*
 * Keeps a banner's inputs, resolves them into one value and pushes the matching action style onto
 * the button given as the action. Each valueChanged leads to handOver, so the button follows every
 * new value. The button's own style is captured before the first hand-over replaces it, and is
 * merged over the banner's each time.
 */
#include "vexa_kit/layout_surface/banner_style.h"

#include "vexa_kit/button/button_style.h"
#include "vexa_kit/theme/surface_depth.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

BannerStyle::BannerStyle(QObject* parent) : ResolvedStyleOf<ResolvedBanner>(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &BannerStyle::handOver);
}

BannerStyle::~BannerStyle() = default;

void BannerStyle::setVariant(Variant variant)
{
    if (variant_ == variant)
        return;
    update(variant_, variant);
    emit inputsChanged();
}

void BannerStyle::setEmphasis(Emphasis emphasis)
{
    if (emphasis_ == emphasis)
        return;
    update(emphasis_, emphasis);
    emit inputsChanged();
}

void BannerStyle::setAction(QQuickItem* action)
{
    // Taking the same action again would capture a style that already has the banner's merged in.
    if (action_ == action)
        return;
    action_ = action;
    ButtonStyle* button = ButtonStyle::of(action);
    actionOwn_ = button ? button->style() : nullptr;
    reresolve();
    // Resolving looks only at whether there is an action, so swapping one button for another gives
    // an equal value; the new button is therefore styled here without relying on valueChanged.
    handOver();
    emit inputsChanged();
}

BannerStyle* BannerStyle::of(QQuickItem* banner)
{
    // Found by object name among direct children only, so the style object must sit right under
    // the banner and carry this name.
    return banner ? banner->findChild<BannerStyle*>(QStringLiteral("varnel.vexa_kit.banner.style"),
                                                    Qt::FindDirectChildrenOnly)
                  : nullptr;
}

ResolvedBanner BannerStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolveBanner(theme, SurfaceDepth::of(item), QGuiApplication::layoutDirection() == Qt::RightToLeft, style_,
                         action_ != nullptr, vexa_core::CoreBannerVariant(int(variant_)),
                         vexa_core::CoreBannerEmphasis(int(emphasis_)));
}

void BannerStyle::handOver()
{
    ButtonStyle* button = ButtonStyle::of(action_);
    if (!button)
        return;
    const vexa_core::CoreButtonStyle& base =
            button->variant() == ButtonStyle::Plain ? value().plainActionStyle : value().actionStyle;
    button->setStyle(actionOwn_ ? base.merge(*actionOwn_) : base);
}

} // namespace varnel::vexa_kit
