/*
 * Turns the revisions of one app into the rows of its change history. The model keeps its own copy
 * of the app, the moment ages are counted from and whether restoring is offered; the setters store
 * these and announce the change. The rows are worked out anew at each read, with
 * customerRevisionAge giving each age text.
 */
#include "customer_app/editor/customer_editor_history_model.h"

#include <QDateTime>

namespace varnel::customer_app {

QString customerRevisionAge(const CustomerProject& project, int index, Timestamp now)
{
    // The index must lie inside the revision list; QList::at does not turn a wrong one into a
    // default.
    const CustomerRevision& revision = project.revisions.at(index);
    const bool current = revision.id == project.currentRevisionId;
    if (!current && index == 0 && project.startedFromBase())
        return QStringLiteral("처음");
    const auto age = now - revision.createdAt;
    // The range is half open: 59 s reads "방금", while exactly 60 s or a negative age goes on to the
    // date.
    if (age >= std::chrono::seconds(0) && age < std::chrono::seconds(60))
        return QStringLiteral("방금");
    const QDate day = QDateTime::fromMSecsSinceEpoch(epochMicros(revision.createdAt) / 1000).toLocalTime().date();
    return QStringLiteral("%1월 %2일").arg(day.month()).arg(day.day());
}

void CustomerEditorHistoryModel::setProject(CustomerProject project)
{
    project_ = std::move(project);
    emit changed();
}

void CustomerEditorHistoryModel::setNow(Timestamp now)
{
    now_ = now;
    emit changed();
}

void CustomerEditorHistoryModel::setShowRestore(bool show)
{
    if (show == showRestore_)
        return;
    showRestore_ = show;
    emit changed();
}

QVariantList CustomerEditorHistoryModel::rows() const
{
    QVariantList rows;
    // An empty list starts at -1, so it gives no rows.
    for (int i = int(project_.revisions.size()) - 1; i >= 0; --i) {
        const CustomerRevision& revision = project_.revisions[i];
        const bool current = revision.id == project_.currentRevisionId;
        rows.append(QVariantMap{{QStringLiteral("id"), revision.id},
                                {QStringLiteral("label"), revision.label},
                                {QStringLiteral("current"), current},
                                {QStringLiteral("accessibleName"), current ? QStringLiteral("현재 버전") : QStringLiteral("이전 버전")},
                                {QStringLiteral("age"), customerRevisionAge(project_, i, now_)},
                                {QStringLiteral("restorable"), !current && showRestore_}});
    }
    return rows;
}

} // namespace varnel::customer_app
