#pragma once
// What the kit's text item (qml/WrappedText.qml) draws with: its steps (text_extension.h) resolved
// over the ambient text style where it is declared, again whenever the theme, the ambient style or
// the steps change. The line height reaches Text as a fixed pixel height (height × pixel size), as
// DefaultTextStyle hands it down; a style without one keeps the font's natural spacing.

#include "vexa_kit/text/text_extension.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct WrappedTextLook {
    Q_GADGET
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double lineHeight MEMBER lineHeight)
    Q_PROPERTY(int lineHeightMode MEMBER lineHeightMode)

public:
    QFont font;
    QColor color;
    double lineHeight = 1;
    // QQuickText::LineHeightMode.
    int lineHeightMode = 0;

    static WrappedTextLook of(const AmbientStyle& style);
    bool operator==(const WrappedTextLook&) const = default;
};

class WrappedTextStyle : public ResolvedStyleOf<WrappedTextLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::WrappedTextLook value READ value NOTIFY valueChanged)
    // Getter names ("labelSmall", "bold", "onSurfaceVariant" …) and maps of explicit values, in order.
    Q_PROPERTY(QVariantList steps READ steps WRITE setSteps NOTIFY stepsChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    QVariantList steps() const { return stepList_; }
    void setSteps(const QVariantList& steps);
    void componentComplete() override;

signals:
    void stepsChanged();

protected:
    WrappedTextLook resolve(const ThemeData& theme) const override;

private:
    QVariantList stepList_;
    QList<TextStep> steps_;
    QPointer<ScopeLink<AmbientStyleValue>> ambient_;
};

} // namespace varnel::vexa_kit
