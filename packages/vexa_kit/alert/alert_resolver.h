#pragma once
// Everything an alert draws, from its style chain over the variant's colours and the defaults the
// design core keeps for the stacked layout: the surface record handed to its outlined container,
// the gap, the title and description styles, the icon's size and colour, the dismiss button's
// style, the least height and the role it is announced with.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/alert/core_alert_style.h"
#include "vexa_core/component/contracts/alert/core_alert_variant.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/semantics/core_semantic_role.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <optional>

namespace varnel::vexa_kit {

// One row of the variant table: the Lucide icon, the role, and the colours as scheme tokens.
struct AlertVariantRow {
    QString icon;
    std::optional<vexa_core::CoreSemanticRole> role;
    vexa_core::CoreColor background;
    vexa_core::CoreColor iconColor;
    // None: the title falls through to "on-surface".
    std::optional<vexa_core::CoreColor> titleColor;
};

const AlertVariantRow& alertVariantRow(vexa_core::CoreAlertVariant variant);

struct ResolvedAlert {
    Q_GADGET
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle descriptionStyle MEMBER descriptionStyle)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(double descriptionSpacing MEMBER descriptionSpacing)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    // The semantic role's name ("status", "alert"), empty for none.
    Q_PROPERTY(QString role READ roleName)

public:
    vexa_core::CoreOutlinedContainerStyle container;
    double gap = 0;
    DisplayTextStyle titleStyle;
    DisplayTextStyle descriptionStyle;
    double iconSize = 0;
    QColor iconColor;
    QString iconName;
    double descriptionSpacing = 0;
    vexa_core::CoreButtonStyle dismissButton;
    double minHeight = 0;
    std::optional<vexa_core::CoreSemanticRole> role;

    QString roleName() const;
    bool operator==(const ResolvedAlert&) const = default;
};

ResolvedAlert resolveAlert(const ThemeData& theme, const std::optional<vexa_core::CoreAlertStyle>& style,
                           vexa_core::CoreAlertVariant variant);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedAlert)
