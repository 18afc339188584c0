#pragma once
// Tells a Popup below whether it scrolls its own column (menus taller than the window do). Read with
// the attached `PopupScroll.scrolls` in QML, `PopupScrollScope::of(item)` in C++; false outside any
// scope.

#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct PopupScrollValue {
    using Value = bool;
};

class PopupScrollScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool scrolls READ scrolls WRITE setScrolls NOTIFY scrollsChanged)

public:
    explicit PopupScrollScope(QQuickItem* parent = nullptr);

    bool scrolls() const { return published_.value(); }
    void setScrolls(bool scrolls);

    static bool of(QQuickItem* item);

signals:
    void scrollsChanged();

private:
    ScopePublication<PopupScrollValue> published_{this, false};
};

class PopupScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PopupScroll is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::PopupScroll)
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY scrollsChanged)

public:
    explicit PopupScroll(QObject* attachee);

    bool scrolls() const { return link_ && link_->value(); }

    static PopupScroll* qmlAttachedProperties(QObject* object);

signals:
    void scrollsChanged();

private:
    QPointer<ScopeLink<PopupScrollValue>> link_;
};

} // namespace varnel::vexa_kit
