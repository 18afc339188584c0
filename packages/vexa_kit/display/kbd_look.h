#pragma once
// The key caps' resolved style for QML, in the theme and at the glass depth where they are declared;
// a caller's style record comes from C++.

#include "vexa_kit/display/kbd_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class KbdStyle : public ResolvedStyleOf<ResolvedKbd> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedKbd value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;
    void setStyle(const std::optional<vexa_core::CoreKbdStyle>& style) { update(style_, style); }

protected:
    ResolvedKbd resolve(const ThemeData& theme) const override;

private:
    std::optional<vexa_core::CoreKbdStyle> style_;
};

} // namespace varnel::vexa_kit
