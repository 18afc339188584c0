#pragma once
// What the bottom pane draws round its content: the header's lines, inset and close icon, the
// session tab bar's fill, line, height and spacing, the status dots of the session tabs, and the
// spacing of the terminal's empty and failed states.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::terminal_app {

struct BottomPaneLook {
    Q_GADGET
    Q_PROPERTY(QColor headerLineColor MEMBER headerLineColor)
    Q_PROPERTY(double lineWidth MEMBER lineWidth)
    Q_PROPERTY(double headerInset MEMBER headerInset)
    Q_PROPERTY(double closeIconSize MEMBER closeIconSize)
    Q_PROPERTY(QColor sessionBarColor MEMBER sessionBarColor)
    Q_PROPERTY(QColor sessionBarLineColor MEMBER sessionBarLineColor)
    Q_PROPERTY(double sessionBarMinHeight MEMBER sessionBarMinHeight)
    Q_PROPERTY(double sessionBarGap MEMBER sessionBarGap)
    Q_PROPERTY(double chipMaxLabelWidth MEMBER chipMaxLabelWidth)
    Q_PROPERTY(double dotSize MEMBER dotSize)
    Q_PROPERTY(double emptyPadding MEMBER emptyPadding)
    Q_PROPERTY(double failurePadding MEMBER failurePadding)
    Q_PROPERTY(double terminalFontSize MEMBER terminalFontSize)

public:
    QColor headerLineColor;
    double lineWidth = 0;
    double headerInset = 0;
    double closeIconSize = 0;
    QColor sessionBarColor;
    QColor sessionBarLineColor;
    double sessionBarMinHeight = 0;
    double sessionBarGap = 0;
    double chipMaxLabelWidth = 0;
    double dotSize = 0;
    QColor startingDot;
    QColor failedDot;
    QColor runningDot;
    QColor exitedDot;
    double emptyPadding = 0;
    double failurePadding = 0;
    double terminalFontSize = 0;

    // The dot of a session in `status` ("starting", "failed", "running", "exited").
    Q_INVOKABLE QColor dot(const QString& status) const;
    bool operator==(const BottomPaneLook&) const = default;
};

BottomPaneLook resolveBottomPane(const vexa_kit::ThemeData& theme);

class BottomPaneStyle : public vexa_kit::ResolvedStyleOf<BottomPaneLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::terminal_app::BottomPaneLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    BottomPaneLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveBottomPane(theme); }
};

} // namespace varnel::terminal_app

Q_DECLARE_METATYPE(varnel::terminal_app::BottomPaneLook)
