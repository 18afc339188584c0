/*
 * Resolves a card's look by taking each value from the caller's style first, then from the
 * variant's row or a fixed default. CardStyle supplies the inputs and pushes the container part of
 * the result into the attached OutlinedContainerStyle. It does so on valueChanged and again when a
 * container is attached, so either may come first.
 */
#include "vexa_kit/layout_surface/card_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/card/core_card_variant_style.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedCard resolveCard(const ThemeData& theme, bool reducedMotion, const std::optional<CoreCardStyle>& style,
                         CoreCardVariant variant)
{
    using namespace std::chrono_literals;
    const CoreCardStyle chain = resolveStyleChain(CoreCardStyle{}, {std::nullopt, std::nullopt, style});
    // The row backs only the fill, border colour and border width; the other defaults are the same
    // for both variants.
    const CoreCardVariantStyle& row = CoreCardVariantStyle::of(variant);
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();

    ResolvedCard r;
    CoreOutlinedContainerStyle& box = r.containerStyle;
    box.padding = chain.padding.value_or(CoreEdgeInsets(24, 20, 24, 20));
    const CoreBorderRadius radius = chain.borderRadius.value_or(CoreBorderRadius{16, 16, 16, 16});
    box.borderRadius = radius;
    box.backgroundColor = chain.backgroundColor.value_or(row.backgroundColor);
    box.borderColor = chain.borderColor.value_or(row.borderColor);
    box.borderWidth = chain.borderWidth.value_or(row.borderWidth);
    box.elevation = outlinedContainerElevation(chain.elevation.value_or(CoreCardElevation::none));
    // An empty list goes to the container as an empty list. A filled one goes to r.shadows and
    // leaves box.boxShadow at its default. Without a list neither is touched.
    if (chain.boxShadow && chain.boxShadow->isEmpty()) {
        box.boxShadow = CoreShadowLayers{};
    } else if (chain.boxShadow) {
        // The card draws listed layers itself, behind its container.
        const QColor shadow = CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(CoreColorTokens::shadow)));
        r.shadows = CoreShadowLayersToToolkit::toValue(*chain.boxShadow, shadow, geometry, theme.scaling());
        r.shadowRadius = geometry.radius(radius.topLeft) * theme.scaling();
    }
    box.animationDuration = MotionRules::resolveMotionDuration(reducedMotion, 200ms);
    box.clipBehavior = CoreClipBehavior::none;

    const CoreTextStyle text =
            CoreTextStyle{.role = CoreTextStyleToken::bodyMedium, .color = CoreColor::fromToken(CoreColorTokens::onSurface)}
                    .merge(chain.textStyle);
    r.textStyle.style = CoreTextStyleToToolkit::toValue(text, theme);
    r.expand = chain.sizing == CoreCardSizing::expand;
    return r;
}

CardStyle::CardStyle(QObject* parent) : ResolvedStyleOf<ResolvedCard>(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &CardStyle::handOver);
}

void CardStyle::setVariant(Variant variant)
{
    if (variant_ == variant)
        return;
    update(variant_, variant);
    emit inputsChanged();
}

void CardStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    // The container is styled before inputsChanged goes out, so listeners find it ready.
    container_ = container;
    handOver();
    emit inputsChanged();
}

CardStyle* CardStyle::of(QQuickItem* card)
{
    // Matches the object name among direct children only, so the style of a card nested inside
    // this one is not returned by mistake.
    return card ? card->findChild<CardStyle*>(QStringLiteral("varnel.vexa_kit.card.style"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

ResolvedCard CardStyle::resolve(const ThemeData& theme) const
{
    // The variant is cast through int, so both enums must keep the same order.
    return resolveCard(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())), style_,
                       vexa_core::CoreCardVariant(int(variant_)));
}

void CardStyle::handOver()
{
    // The QPointer turns null once the container is destroyed, and a later valueChanged then does
    // nothing.
    if (container_)
        container_->setStyle(value().containerStyle);
}

} // namespace varnel::vexa_kit
