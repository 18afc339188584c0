#pragma once
// How a page's content reads its route's transition. The navigator declares a RouteTransitionHost,
// which hands each of its pages a RouteAnimations (made on first use, owned by the page) for the
// navigator's transitions to drive, and publishes itself to everything below the navigator. The
// attached reader `RouteTransition` follows the nearest host above it to the page it sits in:
// `inRoute`, and that page's `primary` and `secondary` (1 and 0 outside any navigator).

#include "vexa_kit/theme/scope_link.h"
#include "vexa_kit/window/route_animations.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class RouteTransitionHost;

struct RouteTransitionHostValue {
    using Value = QPointer<RouteTransitionHost>;
};

// Declared inside a navigator (a stack whose pages are its child items).
class RouteTransitionHost : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit RouteTransitionHost(QObject* parent = nullptr);

    // The transition values of `page`, one of the navigator's pages; null for no page.
    Q_INVOKABLE varnel::vexa_kit::RouteAnimations* of(QQuickItem* page) const;
    // Those of the page `subject` sits in (through popups too), a page of an overlay route included;
    // null outside the navigator's pages.
    RouteAnimations* enclosing(QObject* subject) const;

    void classBegin() override {}
    // Publishes at the navigator, before the navigator makes its first page.
    void componentComplete() override;

private:
    std::optional<ScopePublication<RouteTransitionHostValue>> published_;
};

class RouteTransition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("RouteTransition is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::RouteTransition)
    Q_PROPERTY(bool inRoute READ inRoute NOTIFY changed)
    Q_PROPERTY(double primary READ primary NOTIFY changed)
    Q_PROPERTY(double secondary READ secondary NOTIFY changed)

public:
    explicit RouteTransition(QObject* attachee);

    bool inRoute() const { return animations_ != nullptr; }
    double primary() const { return animations_ ? animations_->primary() : 1; }
    double secondary() const { return animations_ ? animations_->secondary() : 0; }

    static RouteTransition* qmlAttachedProperties(QObject* object);

signals:
    void changed();

private:
    void follow();

    QObject* attachee_;
    QPointer<ScopeLink<RouteTransitionHostValue>> link_;
    QPointer<RouteAnimations> animations_;
    QMetaObject::Connection primaryWatch_;
    QMetaObject::Connection secondaryWatch_;
};

} // namespace varnel::vexa_kit
