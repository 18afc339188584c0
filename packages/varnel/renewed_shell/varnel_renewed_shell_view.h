#pragma once
// The renewed main window as the app state's root view places it: an item given the state and the
// agent team's session rows, which fills itself with the window's frame wired to that state.

#include "renewal_app/shell/renewal_session.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQmlEngine;

namespace varnel::app {

class VarnelAdeAppState;

class VarnelRenewedShellView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QVariantList sessions READ sessions WRITE setSessions NOTIFY sessionsChanged)
public:
    explicit VarnelRenewedShellView(QQuickItem* parent = nullptr);

    QObject* appState() const;
    void setAppState(QObject* state);
    QVariantList sessions() const { return sessions_; }
    void setSessions(QVariantList sessions);

    // A row as the agent team's session list gives it: a map of the row's fields by name.
    static QList<renewal_app::RenewalSession> sessionsOf(const QVariantList& rows);

signals:
    void appStateChanged();
    void sessionsChanged();

protected:
    void componentComplete() override;

private:
    void rebuild();

    QPointer<VarnelAdeAppState> state_;
    QVariantList sessions_;
};

// The component the app builder takes as its renewed main window (VarnelAdeAppEntry::renewedShell),
// made on `engine` and owned by `owner`.
QQmlComponent* varnelRenewedShellComponent(QQmlEngine* engine, QObject* owner);

} // namespace varnel::app
