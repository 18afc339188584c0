#pragma once
// The text style that text views below inherit: font (family with fallbacks, pixel size, weight,
// letter spacing), colour and line height. Fields left unset come from the style above, so a scope
// can change only the colour. Views read it with the attached `DefaultTextStyle.font`, `.color`
// and `.lineHeight`; each notifies only when its own value changes.

#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/ambient_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DefaultTextStyleAttached;

class DefaultTextStyle : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(varnel::vexa_kit::DefaultTextStyleAttached)
    Q_PROPERTY(QFont font READ font WRITE setFont RESET resetFont NOTIFY ownChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY ownChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight RESET resetLineHeight NOTIFY ownChanged)

public:
    explicit DefaultTextStyle(QQuickItem* parent = nullptr);

    QFont font() const;
    void setFont(const QFont& font);
    void resetFont();
    QColor color() const;
    void setColor(const QColor& color);
    void resetColor();
    double lineHeight() const;
    void setLineHeight(double height);
    void resetLineHeight();

    // The style in force at `item`: the nearest text style's, merged over those above it.
    static AmbientStyle of(QQuickItem* item);
    // A converted text style as a Qt font (Qt fonts take whole pixel sizes).
    static QFont fontOf(const ToolkitTextStyle& style);
    // The Text line height (in pixels) and mode (QQuickText::LineHeightMode) for `height` as a
    // multiple of the font size; absent height: the font's natural line spacing.
    static std::pair<double, int> lineHeightFor(const QFont& font, std::optional<double> height);

    static DefaultTextStyleAttached* qmlAttachedProperties(QObject* object);

signals:
    void ownChanged();

private:
    AmbientStylePublication publication_{this};
};

class DefaultTextStyleAttached : public QObject, public ScopeReaderOf<AmbientStyleValue> {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QFont font READ font NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
    // Qt's proportional line height multiplies the font's own line spacing, not its size, so a set
    // height is handed to Text as a fixed height in pixels (height × pixel size); without one, the
    // font's natural line spacing (proportional 1). Bind both: `lineHeightMode` and `lineHeight`.
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(int lineHeightMode READ lineHeightMode NOTIFY lineHeightChanged)

public:
    explicit DefaultTextStyleAttached(QObject* attachee);

    // Without any text style above: the application font, black, the natural line height.
    QFont font() const;
    QColor color() const;
    double lineHeight() const;
    int lineHeightMode() const;

signals:
    void fontChanged();
    void colorChanged();
    void lineHeightChanged();

private:
    void scopeChanged() override;

    AmbientStyle last_;
};

} // namespace varnel::vexa_kit
