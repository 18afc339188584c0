#pragma once
// The theme lookup: `Theme.data` attached to any item gives the theme of the nearest ThemeScope
// above it and notifies when that theme changes by value or the item moves under another scope.

#include "vexa_kit/theme/scope_link.h"
#include "vexa_kit/theme/theme_object.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// The kind of value ThemeScope publishes.
struct ThemeValue {
    using Value = QPointer<ThemeObject>;
    static bool same(const Value& a, const Value& b) { return ThemeObject::sameValue(a, b); }
};

class Theme : public QObject, public ScopeReaderOf<ThemeValue> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Theme is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::Theme)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* data READ data NOTIFY dataChanged)

public:
    explicit Theme(QObject* attachee);

    ThemeObject* data() const { return link() ? link()->value().data() : nullptr; }

    static Theme* qmlAttachedProperties(QObject* object);
    // The theme above `item`; StateError when there is none (every view under the root has one).
    static const ThemeData& of(QQuickItem* item);
    static std::optional<ThemeData> maybeOf(QQuickItem* item);

signals:
    void dataChanged();

private:
    void scopeChanged() override { emit dataChanged(); }
};

} // namespace varnel::vexa_kit
