#pragma once
// The icon size and colour that icon views below inherit. Fields left unset come from the scope
// above. Views read them with the attached `IconThemeScope.size` and `.color`; each notifies only
// when its own value changes.

#include "vexa_kit/theme/ambient_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class IconThemeAttached;

class IconThemeScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(varnel::vexa_kit::IconThemeAttached)
    Q_PROPERTY(double size READ size WRITE setSize RESET resetSize NOTIFY ownChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY ownChanged)

public:
    explicit IconThemeScope(QQuickItem* parent = nullptr);

    double size() const;
    void setSize(double size);
    void resetSize();
    QColor color() const;
    void setColor(const QColor& color);
    void resetColor();

    static IconThemeAttached* qmlAttachedProperties(QObject* object);

signals:
    void ownChanged();

private:
    AmbientStylePublication publication_{this};
};

class IconThemeAttached : public QObject, public ScopeReaderOf<AmbientStyleValue> {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double size READ size NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    explicit IconThemeAttached(QObject* attachee);

    // Without any icon theme above: 24 and black.
    double size() const;
    QColor color() const;

signals:
    void sizeChanged();
    void colorChanged();

private:
    void scopeChanged() override;

    AmbientStyle last_;
};

} // namespace varnel::vexa_kit
