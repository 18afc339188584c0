#pragma once
// What a card draws: the surface record it hands to its outlined container (fill, border, corners,
// padding, elevation, a 200 ms change through the reduced-motion rule, no clip), its default text
// style, whether it takes the width it is given, and the shadows it draws itself behind the
// container when its style lists some.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_core/component/contracts/card/core_card_variant.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"

#include <QMetaType>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedCard {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(bool expand MEMBER expand)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows READ shadowList)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners shadowCorners READ shadowCorners)

public:
    vexa_core::CoreOutlinedContainerStyle containerStyle;
    DisplayTextStyle textStyle;
    // Takes the width it is given; otherwise its content's.
    bool expand = false;
    // Drawn by the card behind its container; empty when the card draws none.
    QList<ToolkitBoxShadow> shadows;
    double shadowRadius = 0;

    BoxShadowList shadowList() const { return {shadows}; }
    SurfaceCorners shadowCorners() const { return {{shadowRadius, shadowRadius, shadowRadius, shadowRadius}}; }
    bool operator==(const ResolvedCard&) const = default;
};

ResolvedCard resolveCard(const ThemeData& theme, bool reducedMotion, const std::optional<vexa_core::CoreCardStyle>& style,
                         vexa_core::CoreCardVariant variant);

class CardStyle : public ResolvedStyleOf<ResolvedCard> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedCard value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)

public:
    // In the design core's order.
    enum Variant { Outlined, Filled };
    Q_ENUM(Variant)

    explicit CardStyle(QObject* parent = nullptr);

    Variant variant() const { return variant_; }
    void setVariant(Variant variant);
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    void setStyle(const std::optional<vexa_core::CoreCardStyle>& style) { update(style_, style); }
    // The style object of a Card view; null for anything else.
    static CardStyle* of(QQuickItem* card);

signals:
    void inputsChanged();

protected:
    ResolvedCard resolve(const ThemeData& theme) const override;

private:
    void handOver();

    Variant variant_ = Outlined;
    QPointer<OutlinedContainerStyle> container_;
    std::optional<vexa_core::CoreCardStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedCard)
