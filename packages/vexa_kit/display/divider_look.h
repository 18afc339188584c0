#pragma once
// The divider's resolved line for QML, in the theme where it is declared. Its orientation is the
// view's; a caller's style record comes from C++.

#include "vexa_kit/display/divider_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DividerStyle : public ResolvedStyleOf<ResolvedDivider> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedDivider value READ value NOTIFY valueChanged)

public:
    enum Orientation { Horizontal, Vertical };
    Q_ENUM(Orientation)

    using ResolvedStyleOf::ResolvedStyleOf;
    void setStyle(const std::optional<vexa_core::CoreDividerStyle>& style) { update(style_, style); }

protected:
    ResolvedDivider resolve(const ThemeData& theme) const override { return resolveDivider(theme, style_); }

private:
    std::optional<vexa_core::CoreDividerStyle> style_;
};

} // namespace varnel::vexa_kit
