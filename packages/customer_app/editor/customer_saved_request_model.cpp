/*
 * Derives what the card of one saved request shows from a message, a project and an optional note.
 * Each setter stores its input and emits `changed`, the notify signal shared by the properties, so
 * QML bindings read the getters again; nothing derived is kept. card() settles the form first, and
 * revisionLabel() follows that choice.
 */
#include "customer_app/editor/customer_saved_request_model.h"

namespace varnel::customer_app {

QString customerRevisionLabel(const CustomerProject& project, const std::optional<QString>& revisionId)
{
    for (const CustomerRevision& revision : project.revisions) {
        // Without a `revisionId` nothing matches and the fallback label is returned.
        if (revisionId && revision.id == *revisionId)
            return revision.label;
    }
    return QStringLiteral("저장된 버전");
}

QString customerRequestBadge(const CustomerConversationMessage& message)
{
    if (message.active())
        return QStringLiteral("고치는 중");
    if (message.state == u"cancelled")
        return QStringLiteral("취소됨");
    return QStringLiteral("수정 실패");
}

void CustomerSavedRequestModel::setMessage(CustomerConversationMessage message)
{
    message_ = std::move(message);
    emit changed();
}

void CustomerSavedRequestModel::setProject(CustomerProject project)
{
    project_ = std::move(project);
    emit changed();
}

void CustomerSavedRequestModel::setAppliedNote(std::optional<QString> note)
{
    appliedNote_ = std::move(note);
    emit changed();
}

void CustomerSavedRequestModel::setShowStatus(bool show)
{
    // An equal value emits nothing, so bindings are not evaluated again for it.
    if (show == showStatus_)
        return;
    showStatus_ = show;
    emit changed();
}

void CustomerSavedRequestModel::setShowSteps(bool show)
{
    if (show == showSteps_)
        return;
    showSteps_ = show;
    emit changed();
}

QString CustomerSavedRequestModel::note() const
{
    return showStatus_ && succeeded() && appliedNote_ ? *appliedNote_ : QString();
}

QString CustomerSavedRequestModel::card() const
{
    if (!showStatus_)
        return {};
    if (!succeeded())
        return QStringLiteral("other");
    return showSteps_ ? QStringLiteral("steps") : QStringLiteral("applied");
}

QString CustomerSavedRequestModel::badge() const
{
    return succeeded() ? QStringLiteral("반영됨") : customerRequestBadge(message_);
}

QString CustomerSavedRequestModel::revisionLabel() const
{
    const QString form = card();
    // A succeeded request in the "applied" form has a label even without a `revisionId`: the
    // fallback one. A failed request without one gets an empty string, as does "steps".
    if (form == u"applied" || (form == u"other" && message_.revisionId))
        return customerRevisionLabel(project_, message_.revisionId);
    return {};
}

} // namespace varnel::customer_app
