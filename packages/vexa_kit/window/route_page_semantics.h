#pragma once
// Makes each page the navigator pushes a node of its own for assistive technology: a pane that
// holds the page's nodes, so a screen reader moves within one route and the pages below stay apart.

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class RoutePageSemantics : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Gives `page` the pane role unless the page chose a role itself.
    Q_INVOKABLE void scopeRoute(QQuickItem* page) const;
};

} // namespace varnel::vexa_kit
