/*
 * Holds a heading's resolved measures as a value that QML can read, and declares the function that
 * fills it. Padding is a single QMarginsF in C++ but four read-only numbers in QML, each served by
 * a getter. The gadget has no notify signals, so a change is seen through the property that holds
 * the whole value.
 */
#pragma once
// What a sidebar section heading draws: its padding placed for the text direction, the row's gap
// and the heading's text style.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/sidebar/core_sidebar_section_style.h"

#include <QMarginsF>
#include <QMetaType>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedSidebarSection {
    Q_GADGET
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double contentGap MEMBER contentGap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)

public:
    // The public label above must stay: Q_GADGET ends in a private section, and
    // resolveSidebarSection fills these fields by name.
    QMarginsF padding;
    double contentGap = 0;
    DisplayTextStyle textStyle;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    bool operator==(const ResolvedSidebarSection&) const = default;
};

ResolvedSidebarSection resolveSidebarSection(const ThemeData& theme, bool rightToLeft,
                                             const std::optional<vexa_core::CoreSidebarSectionStyle>& style);

} // namespace varnel::vexa_kit

// Lets QVariant carry the type; the macro has to stand outside the namespace with the full name.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedSidebarSection)
