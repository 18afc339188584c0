/*
 * Turns a history into the JSON handed to the page and reads one back from the page's QVariant.
 * toJson and fromJson share four keys, and editsJson and editsOf mirror each other, so a change of
 * shape has to be made on both sides. Reading is all or nothing: one malformed edit rejects the
 * whole history.
 */
#include "editor/webeditor/varnel_monaco_history.h"

#include "editor/webeditor/varnel_monaco_call.h"


namespace varnel::editor {

namespace {

varnel::Json editsJson(const QList<VarnelMonacoTextEdit>& edits)
{
    varnel::Json array = varnel::Json::array();
    for (const VarnelMonacoTextEdit& edit : edits)
        array.push_back(varnel::Json::array({edit.start, edit.end, toStd(edit.text)}));
    return array;
}

std::optional<QList<VarnelMonacoTextEdit>> editsOf(const QVariant& value)
{
    // A missing key comes in as an invalid variant and fails here, so both lists must be present
    // even when they hold no edits.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<VarnelMonacoTextEdit> edits;
    for (const QVariant& item : value.toList()) {
        const QVariantList triple = item.toList();
        // The size is tested before triple[2] is read, because indexing past the end of a shorter
        // list is invalid. [2, 5, "ab"] becomes start 2, end 5 and text ab, while [2.5, 5, "ab"]
        // is turned down below for its fractional start.
        if (item.typeId() != QMetaType::QVariantList || triple.size() != 3 || triple[2].typeId() != QMetaType::QString)
            return std::nullopt;
        const std::optional<qint64> start = varnelMonacoInteger(triple[0]);
        const std::optional<qint64> end = varnelMonacoInteger(triple[1]);
        if (!start || !end)
            return std::nullopt;
        edits.append({*start, *end, triple[2].toString()});
    }
    return edits;
}

} // namespace

VarnelMonacoHistory::VarnelMonacoHistory(QString base, QList<VarnelMonacoTextEdit> steps, QList<VarnelMonacoTextEdit> redo, QString current)
    : base_(std::move(base)), steps_(std::move(steps)), redo_(std::move(redo)), current_(std::move(current))
{
}

varnel::Json VarnelMonacoHistory::toJson() const
{
    varnel::Json json = varnel::Json::object();
    json["base"] = toStd(base_);
    json["steps"] = editsJson(steps_);
    json["redo"] = editsJson(redo_);
    json["current"] = toStd(current_);
    return json;
}

std::optional<VarnelMonacoHistory> VarnelMonacoHistory::fromJson(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const QVariant base = map.value(QStringLiteral("base"));
    const QVariant current = map.value(QStringLiteral("current"));
    // An empty text is accepted, a missing one is not: the type is tested, not the content.
    if (base.typeId() != QMetaType::QString || current.typeId() != QMetaType::QString)
        return std::nullopt;
    std::optional<QList<VarnelMonacoTextEdit>> steps = editsOf(map.value(QStringLiteral("steps")));
    std::optional<QList<VarnelMonacoTextEdit>> redo = editsOf(map.value(QStringLiteral("redo")));
    if (!steps || !redo)
        return std::nullopt;
    return VarnelMonacoHistory(base.toString(), std::move(*steps), std::move(*redo), current.toString());
}

} // namespace varnel::editor
