#pragma once
// What a divider line draws: its colour and thickness (through the kit's stroke-width rule) and the
// indents at its two ends.

#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/divider/core_divider_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedDivider {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double thickness MEMBER thickness)
    Q_PROPERTY(double indent MEMBER indent)
    Q_PROPERTY(double endIndent MEMBER endIndent)

public:
    QColor color;
    double thickness = 0;
    double indent = 0;
    double endIndent = 0;

    bool operator==(const ResolvedDivider&) const = default;
};

ResolvedDivider resolveDivider(const ThemeData& theme, const std::optional<vexa_core::CoreDividerStyle>& style);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedDivider)
