/*
 * Converts a rollback journal to and from JSON and gathers the paths it touches. Reading goes from
 * the outside in: object, version, top-level fields, then the items, whose own constructor checks
 * their paths. One bad item therefore rejects the whole journal.
 */
#include "workspace/journal/rollback_journal.h"

#include "base/failures.h"
#include "workspace/journal/journal_file.h"

#include <ostream>

namespace varnel::workspace {

using varnel::Json;
using varnel::jsonField;

QList<QString> RollbackJournal::paths() const
{
    QList<QString> out;
    for (const RollbackJournalItem& item : items_) {
        // The linear search keeps first appearances in order: item a staged at s, then item b
        // staged at s, gives a, s, b.
        if (!out.contains(item.path()))
            out.append(item.path());
        if (item.staging() && !out.contains(*item.staging()))
            out.append(*item.staging());
    }
    return out;
}

Json RollbackJournal::toJson() const
{
    Json items = Json::array();
    for (const RollbackJournalItem& item : items_)
        items.push_back(item.toJson());
    Json out = Json::object();
    out["v"] = 1;
    out["op_id"] = varnel::toStd(opId_);
    out["task_id"] = varnel::toStd(taskId_);
    out["query"] = varnel::toStd(query_);
    // The stored text goes out again, so a time written with an offset keeps it.
    out["created_at"] = varnel::toStd(createdAt_.text());
    out["items"] = std::move(items);
    return out;
}

RollbackJournal RollbackJournal::fromJson(const Json& object)
{
    if (!object.is_object())
        throw varnel::FormatError(QStringLiteral("저널 최상위가 객체가 아니다"));
    // Checked ahead of the other fields, so a document of another version is reported as that and
    // not by the first field that differs.
    detail::requireVersionOne(object, QStringLiteral("롤백 저널 스키마 버전이 다르다: "));
    // Held in a local, so the references that requireItemObject returns stay valid through the
    // loop.
    const Json elements = varnel::jsonArrayField(object, "items");
    QString opId = detail::readOpId(object);
    QString taskId = jsonField<QString>(object, "task_id");
    QString query = jsonField<QString>(object, "query");
    const IsoInstant createdAt = *IsoInstant::parse(detail::readTimeField(object, "created_at"));
    QList<RollbackJournalItem> items;
    for (const Json& element : elements)
        items.append(RollbackJournalItem::fromJson(detail::requireItemObject(element)));
    return RollbackJournal(std::move(opId), std::move(taskId), std::move(query), createdAt, std::move(items));
}

QString RollbackJournal::toString() const
{
    return QStringLiteral("RollbackJournal(") + opId_ + QStringLiteral(", task=") + taskId_ + QStringLiteral(", ")
        + QString::number(items_.size()) + QStringLiteral("항목)");
}

void PrintTo(const RollbackJournal& journal, std::ostream* out) { *out << journal.toString().toStdString(); }

} // namespace varnel::workspace
