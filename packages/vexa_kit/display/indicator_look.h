#pragma once
// The indicator's resolved ring for QML and where its marker goes over the child; a caller's style
// record comes from C++.

#include "vexa_kit/display/indicator_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class IndicatorStyle : public ResolvedStyleOf<ResolvedIndicator> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedIndicator value READ value NOTIFY valueChanged)
    Q_PROPERTY(HorizontalPosition horizontalPosition READ horizontalPosition WRITE setHorizontalPosition NOTIFY
                       positionChanged)

public:
    // The marker's corner; the top is the only vertical place.
    enum HorizontalPosition { Start, Center, End };
    Q_ENUM(HorizontalPosition)

    using ResolvedStyleOf::ResolvedStyleOf;
    HorizontalPosition horizontalPosition() const { return place_; }
    void setHorizontalPosition(HorizontalPosition place);
    void setStyle(const std::optional<vexa_core::CoreIndicatorStyle>& style) { update(style_, style); }
    // The ringed marker's top-left corner in the child's coordinates.
    Q_INVOKABLE QPointF markerPosition(QSizeF child, QSizeF marker) const;

signals:
    void positionChanged();

protected:
    ResolvedIndicator resolve(const ThemeData& theme) const override { return resolveIndicator(theme, style_); }

private:
    HorizontalPosition place_ = End;
    std::optional<vexa_core::CoreIndicatorStyle> style_;
};

} // namespace varnel::vexa_kit
