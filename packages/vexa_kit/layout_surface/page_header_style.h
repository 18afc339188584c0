#pragma once
// What a page header draws: the overline and title styles (the caller's title style merged over
// the headline role), and its spacings and least title width, scaled by the theme.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/page_header/core_page_header_style.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedPageHeader {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle overlineStyle MEMBER overlineStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(double columnSpacing MEMBER columnSpacing)
    Q_PROPERTY(double titleSpacing MEMBER titleSpacing)
    Q_PROPERTY(double actionSpacing MEMBER actionSpacing)
    Q_PROPERTY(double minTitleWidth MEMBER minTitleWidth)

public:
    DisplayTextStyle overlineStyle;
    DisplayTextStyle titleStyle;
    // Between the overline and the title line.
    double columnSpacing = 0;
    // Between the title and the actions, beside or below.
    double titleSpacing = 0;
    // Between actions and between their runs.
    double actionSpacing = 0;
    double minTitleWidth = 0;

    bool operator==(const ResolvedPageHeader&) const = default;
};

ResolvedPageHeader resolvePageHeader(const ThemeData& theme, const std::optional<vexa_core::CorePageHeaderStyle>& style);

class PageHeaderStyle : public ResolvedStyleOf<ResolvedPageHeader> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedPageHeader value READ value NOTIFY valueChanged)

public:
    explicit PageHeaderStyle(QObject* parent = nullptr);
    void setStyle(const std::optional<vexa_core::CorePageHeaderStyle>& style) { update(style_, style); }

protected:
    ResolvedPageHeader resolve(const ThemeData& theme) const override { return resolvePageHeader(theme, style_); }

private:
    std::optional<vexa_core::CorePageHeaderStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedPageHeader)
