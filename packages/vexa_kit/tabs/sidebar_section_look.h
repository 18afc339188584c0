#pragma once
// The sidebar section heading's resolved style for QML, in the theme and text direction where it is
// declared; a caller's style record comes from C++.

#include "vexa_kit/tabs/sidebar_section_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SidebarSectionStyle : public ResolvedStyleOf<ResolvedSidebarSection> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedSidebarSection value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    void setStyle(const std::optional<vexa_core::CoreSidebarSectionStyle>& style) { update(style_, style); }

protected:
    ResolvedSidebarSection resolve(const ThemeData& theme) const override;

private:
    std::optional<vexa_core::CoreSidebarSectionStyle> style_;
};

} // namespace varnel::vexa_kit
