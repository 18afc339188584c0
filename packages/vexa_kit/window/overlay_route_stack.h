#pragma once
// The routes a navigator holds above its pages: pushed as objects (a dialog's route), each with its
// page on the window's overlay, so the pages beneath stay drawn. Declared inside VexaNavigator, which
// turns its signals into its observers' calls and its route names; published to everything below the
// navigator (and to the pages of these routes, which read their openers' scopes), so C++ finds the
// navigator an item sits under with `of` and the outermost one with `rootOf`.

#include "vexa_kit/theme/scope_link.h"
#include "vexa_kit/window/route_stack.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class OverlayRoute;
class OverlayRouteStack;

struct OverlayRouteStackValue {
    using Value = QPointer<OverlayRouteStack>;
};

class OverlayRouteStack : public QObject, public QQmlParserStatus, public RouteStack {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The names of the routes on it, the lowest first.
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY namesChanged)

public:
    explicit OverlayRouteStack(QObject* parent = nullptr);
    ~OverlayRouteStack() override;

    // The stack of the nearest navigator above `item`; null outside any.
    static OverlayRouteStack* of(QQuickItem* item);
    // That of the outermost navigator above `item`.
    static OverlayRouteStack* rootOf(QQuickItem* item);

    QStringList names() const;
    int depth() const { return int(routes_.size()); }
    OverlayRoute* top() const { return routes_.isEmpty() ? nullptr : routes_.last(); }
    // The navigator it is declared in.
    QQuickItem* navigator() const { return qobject_cast<QQuickItem*>(parent()); }

    void push(OverlayRoute* route) override;
    void pop(const QVariant& result) override;
    void remove(OverlayRoute* route) override;
    bool isActive(const OverlayRoute* route) const override;
    bool isTopmost(const OverlayRoute* route) const override;

    // QML's side: `pushRoute` of the navigator.
    Q_INVOKABLE bool pushRoute(varnel::vexa_kit::OverlayRoute* route);
    // Pops the topmost route with `result`; false when there is none.
    Q_INVOKABLE bool popRoute(const QVariant& result = {});

    void classBegin() override {}
    void componentComplete() override;

signals:
    void namesChanged();
    // After the change: the route's name, and that of the route now below it or on top.
    void routePushed(const QString& name);
    void routePopped(const QString& name);
    void routeRemoved(const QString& name);

private:
    QList<OverlayRoute*> routes_;
    std::optional<ScopePublication<OverlayRouteStackValue>> published_;
};

} // namespace varnel::vexa_kit
