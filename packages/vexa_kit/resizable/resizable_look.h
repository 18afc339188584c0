#pragma once
// What a resizable split's dividers draw: the line at rest, under the pointer and while dragged, the
// focus ring, the grab area and the timing of their changes.

#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <chrono>

namespace varnel::vexa_kit {

struct ResolvedResizable {
    Q_GADGET
    Q_PROPERTY(double thickness MEMBER thickness)
    Q_PROPERTY(double activeThickness MEMBER activeThickness)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor)
    Q_PROPERTY(QColor activeColor MEMBER activeColor)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)
    Q_PROPERTY(double hitSize MEMBER hitSize)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)

public:
    double thickness = 0;
    double activeThickness = 0;
    QColor color;
    QColor hoverColor;
    QColor activeColor;
    FocusOutlineLook focusOutline;
    double hitSize = 0;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    // Fractions become layout weights at this factor.
    static constexpr double flexScale = 1000;

    int durationMs() const { return int(duration.count()); }
    bool operator==(const ResolvedResizable&) const = default;
};

// The split takes no style of its own.
ResolvedResizable resolveResizable(const ThemeData& theme, bool reducedMotion);

class ResizableStyle : public ResolvedStyleOf<ResolvedResizable> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedResizable value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    ResolvedResizable resolve(const ThemeData& theme) const override;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedResizable)
