#pragma once
// One saved request of a conversation as its card shows it: the bubble, the applied note, and the
// status card's form, badge text, version label and whether the request can be written again.

#include "customer_app/model/customer_conversation.h"
#include "customer_app/model/customer_project.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

// The label of the project's revision `revisionId`; "저장된 버전" when none matches.
QString customerRevisionLabel(const CustomerProject& project, const std::optional<QString>& revisionId);
// "고치는 중" while active, "취소됨" once cancelled, else "수정 실패"; for a request that did not succeed.
QString customerRequestBadge(const CustomerConversationMessage& message);

class CustomerSavedRequestModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showStatus READ showStatus WRITE setShowStatus NOTIFY changed)
    Q_PROPERTY(bool showSteps READ showSteps WRITE setShowSteps NOTIFY changed)
    Q_PROPERTY(QString key READ key NOTIFY changed)
    Q_PROPERTY(QString instruction READ instruction NOTIFY changed)
    // Empty when no note shows.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // "" (no card), "steps", "applied" or "other".
    Q_PROPERTY(QString card READ card NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    // Empty where the card shows no version.
    Q_PROPERTY(QString revisionLabel READ revisionLabel NOTIFY changed)
    Q_PROPERTY(bool rewritable READ rewritable NOTIFY changed)

public:
    using QObject::QObject;

    void setMessage(CustomerConversationMessage message);
    void setProject(CustomerProject project);
    void setAppliedNote(std::optional<QString> note);
    bool showStatus() const { return showStatus_; }
    void setShowStatus(bool show);
    bool showSteps() const { return showSteps_; }
    void setShowSteps(bool show);

    QString key() const { return QStringLiteral("editor.message.") + message_.id; }
    QString instruction() const { return message_.instruction; }
    QString note() const;
    QString card() const;
    QString badge() const;
    QString revisionLabel() const;
    bool rewritable() const { return card() == u"other" && (message_.state == u"failed" || message_.state == u"cancelled"); }

signals:
    void changed();

private:
    bool succeeded() const { return message_.state == u"succeeded"; }

    CustomerConversationMessage message_;
    CustomerProject project_;
    std::optional<QString> appliedNote_;
    bool showStatus_ = true;
    bool showSteps_ = false;
};

} // namespace varnel::customer_app
