/*
 * Builds the terminal view from QML inside the overlay page and keeps it at the page's size. The
 * page model must be set before the route is pushed, since buildPage() hands it to the view as an
 * initial property and builds nothing without it.
 */
#include "agent_team_app/pages/agent_team_terminal_route.h"

#include "agent_team_app/pages/agent_team_terminal_page.h"
#include "vexa_kit/motion/motion_rules.h"

#include <QQmlEngine>

namespace varnel::agent_team_app {

AgentTeamTerminalRoute::AgentTeamTerminalRoute(QQuickItem* opener) : OverlayRoute(opener, QStringLiteral("team.terminal"))
{
}

void AgentTeamTerminalRoute::buildPage(vexa_kit::OverlayRoutePage* page)
{
    QQmlEngine* engine = opener() ? qmlEngine(opener()) : nullptr;
    if (!engine || !page_)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/agent_team_app/AgentTeamTerminalView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("page"), QVariant::fromValue<QObject*>(page_.data())}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        // Covers both failures: a null result, which delete accepts, and a root object that is not
        // a QQuickItem.
        delete made;
        qWarning().noquote() << "The agent terminal failed to load:" << component.errorString();
        return;
    }
    // The QObject parent makes the page own the view, while the parent item makes it visible
    // there; one does not imply the other.
    view->setParent(page);
    view->setParentItem(page);
    view->setSize(page->size());
    connect(page, &QQuickItem::widthChanged, view, [view, page] { view->setSize(page->size()); });
    connect(page, &QQuickItem::heightChanged, view, [view, page] { view->setSize(page->size()); });
}

std::chrono::milliseconds AgentTeamTerminalRoute::transitionDuration() const
{
    return vexa_kit::MotionRules::resolveMotionDuration(opener(), std::chrono::milliseconds(200));
}

} // namespace varnel::agent_team_app
