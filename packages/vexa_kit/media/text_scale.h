#pragma once
// The window's text scale: how much larger than designed the user wants text. 1 on this desktop,
// where the system offers no such setting. It resizes no font by itself; only the rules that name
// the text scale read it: `TextScale.factor` in QML, `TextScale::of(item)` in C++.

#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct TextScaleValue {
    using Value = double;
};

class TextScale;

class TextScaleScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)

public:
    explicit TextScaleScope(QQuickItem* parent = nullptr);

    double factor() const { return published_.value(); }
    void setFactor(double factor);

signals:
    void factorChanged();

private:
    ScopePublication<TextScaleValue> published_{this, 1.0};
};

class TextScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TextScale is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::TextScale)
    Q_PROPERTY(double factor READ factor NOTIFY factorChanged)

public:
    explicit TextScale(QObject* attachee);

    // 1 outside any scope.
    double factor() const;

    static double of(QQuickItem* item);
    static TextScale* qmlAttachedProperties(QObject* object);

signals:
    void factorChanged();

private:
    QPointer<ScopeLink<TextScaleValue>> link_;
};

} // namespace varnel::vexa_kit
