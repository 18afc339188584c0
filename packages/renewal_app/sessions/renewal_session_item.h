#pragma once
// One session as the views read it: the value's fields and what the status decides, with `open`
// running the owner's open action. The list views make one per row.

#include "renewal_app/sessions/renewal_session.h"

#include <QColor>
#include <QObject>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalSessionItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the session views' models")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString projectPath READ projectPath CONSTANT)
    Q_PROPERTY(QString projectName READ projectName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString status READ status CONSTANT)
    // Empty when absent.
    Q_PROPERTY(QString agent READ agent CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(QString branch READ branch CONSTANT)
    Q_PROPERTY(QString worktreePath READ worktreePath CONSTANT)
    Q_PROPERTY(bool teamTask READ teamTask CONSTANT)
    Q_PROPERTY(QQmlComponent* agentLabel READ agentLabel CONSTANT)
    Q_PROPERTY(QQmlComponent* agentLogo READ agentLogo CONSTANT)
    Q_PROPERTY(int column READ column CONSTANT)
    Q_PROPERTY(QString cardId READ cardId CONSTANT)
    Q_PROPERTY(QString statusGroup READ statusGroup CONSTANT)
    // The board badge's tone (the kit's badge tone order) and the dot before its label.
    Q_PROPERTY(int badgeTone READ badgeTone CONSTANT)
    Q_PROPERTY(QString dotIcon READ dotIcon CONSTANT)
    // The task panel row's tone, which reads "중단됨" as a failure.
    Q_PROPERTY(int rowTone READ rowTone CONSTANT)
    // "renewal.…" keys append "<projectPath>/<id>".
    Q_PROPERTY(QString rowKey READ rowKey CONSTANT)

public:
    explicit RenewalSessionItem(RenewalSession session, QObject* parent = nullptr);

    const RenewalSession& session() const { return session_; }
    QString id() const { return session_.id; }
    QString projectPath() const { return session_.projectPath; }
    QString projectName() const { return session_.projectName; }
    QString title() const { return session_.title; }
    QString status() const { return session_.status; }
    QString agent() const { return session_.agent.value_or(QString()); }
    QString detail() const { return session_.detail.value_or(QString()); }
    QString branch() const { return session_.branch.value_or(QString()); }
    QString worktreePath() const { return session_.worktreePath.value_or(QString()); }
    bool teamTask() const { return session_.teamTask; }
    QQmlComponent* agentLabel() const { return session_.agentLabel; }
    QQmlComponent* agentLogo() const { return session_.agentLogo; }
    int column() const { return session_.column(); }
    QString cardId() const;
    QString statusGroup() const;
    int badgeTone() const;
    QString dotIcon() const;
    int rowTone() const;
    QString rowKey() const { return session_.projectPath + u'/' + session_.id; }

    // Runs the owner's open action.
    Q_INVOKABLE void open() const;

private:
    RenewalSession session_;
};

} // namespace varnel::renewal_app
