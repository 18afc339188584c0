/*
 * Turns a screen feedback message into the record kept with a chat turn, and moves that record to
 * and from JSON. Building from a message reads both its plain text and its JSON form, while
 * loading checks the stored shape first and throws FormatError before a malformed record can be
 * returned. The writers emit the same keys that the loaders check, so a change on one side needs
 * its match on the other. The title and summary are derived from the items on each call and are
 * not stored.
 */
#include "project_builder/feedback/workspace_chat_feedback.h"

#include "base/failures.h"
#include "project_builder/feedback/builder_selection.h"
#include "project_builder/feedback/screen_feedback_message.h"
#include "project_builder/feedback/text_patterns.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <QStringList>
#include <limits>

namespace varnel::project_builder {

namespace {

// title() spells the same words in its own literal, so a new wording has to be made in both
// places.
const QString headerPrefix = QStringLiteral("화면 피드백 · ");

Json nullable(const std::optional<QString>& value)
{
    return value ? Json(toStd(*value)) : Json(nullptr);
}

// A value of another type becomes none just as null does, so callers that must reject a wrong type
// check with isTextOrNull first.
std::optional<QString> optionalText(const Json& value)
{
    return value.is_string() ? std::optional<QString>(fromStd(value.get<std::string>())) : std::nullopt;
}

// A missing key counts as null, so a record without the optional keys still loads.
bool isTextOrNull(const Json& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() || found->is_null() || found->is_string();
}

// Stricter than isTextOrNull: a missing key or null fails, which is what lets the loaders call
// get<std::string>() without a further check.
bool isText(const Json& map, const char* key)
{
    const auto found = map.find(key);
    return found != map.end() && found->is_string();
}

QString sourceOf(const Json& item)
{
    const Json& source = item["source"];
    QString text = fromStd(source["path"].get<std::string>());
    if (source.contains("line"))
        text += u':' + QString::number(source["line"].get<qint64>());
    if (source.contains("column"))
        text += u':' + QString::number(source["column"].get<qint64>());
    return text;
}

QString oneLine(const QString& request)
{
    static const QRegularExpression blanks(QStringLiteral("[") + detail::whiteSpace + QStringLiteral("]+"));
    // replace() edits in place, so it works on a copy. Each run of white space becomes one space
    // before the length is measured, so indentation and line breaks hardly use up the limit.
    QString flat = QString(request).replace(blanks, QStringLiteral(" ")).trimmed();
    // The ellipsis comes on top of the 160 units, so a clipped request is 161 units long.
    if (flat.size() > 160)
        flat = flat.first(160) + QStringLiteral("…");
    return flat;
}

} // namespace

Json WorkspaceChatFeedbackItem::toJson() const
{
    return Json{{"number", number},     {"intent", toStd(intent)},   {"kind", toStd(kind)},
                {"label", nullable(label)}, {"request", toStd(request)}, {"source", nullable(source)}};
}

WorkspaceChatFeedbackItem WorkspaceChatFeedbackItem::fromJson(const Json& map)
{
    // The order matters: contains("number") has to hold before map["number"] is read, and && stops
    // at the first failure.
    const bool valid = map.is_object() && map.contains("number") && map["number"].is_number_integer() && isText(map, "intent")
        && isText(map, "kind") && isText(map, "request") && isTextOrNull(map, "label") && isTextOrNull(map, "source");
    if (!valid)
        throw FormatError(QStringLiteral("Invalid local feedback item"));
    const Json& stored = map["number"];
    // Signed and unsigned values are compared separately. Read as signed, 18446744073709551615
    // would wrap to -1 and pass the range check.
    const bool inRange = stored.is_number_unsigned()
        ? stored.get<quint64>() <= quint64(std::numeric_limits<int>::max())
        : stored.get<qint64>() >= std::numeric_limits<int>::min() && stored.get<qint64>() <= std::numeric_limits<int>::max();
    if (!inRange)
        throw FormatError(QStringLiteral("Invalid local feedback item"));
    const qint64 number = stored.is_number_unsigned() ? qint64(stored.get<quint64>()) : stored.get<qint64>();
    WorkspaceChatFeedbackItem item;
    item.number = int(number);
    item.intent = fromStd(map["intent"].get<std::string>());
    item.kind = fromStd(map["kind"].get<std::string>());
    // contains() guards the lookup, since isTextOrNull also accepted a missing key.
    item.label = map.contains("label") ? optionalText(map["label"]) : std::nullopt;
    item.request = fromStd(map["request"].get<std::string>());
    item.source = map.contains("source") ? optionalText(map["source"]) : std::nullopt;
    return item;
}

WorkspaceChatFeedback WorkspaceChatFeedback::fromMessage(const ScreenFeedbackMessage& message)
{
    WorkspaceChatFeedback feedback;
    feedback.text = message.text();
    // Without a line feed the section is the whole text. A first line that lacks the prefix leaves
    // the headline as none.
    const QString first = feedback.text.section(u'\n', 0, 0);
    if (first.startsWith(headerPrefix))
        feedback.headline = first.mid(headerPrefix.size());
    const Json json = message.toJson();
    for (const Json& selection : json["selections"]) {
        WorkspaceChatFeedbackItem item;
        item.number = selection["number"].get<int>();
        const auto intent = parseEnum<BuilderSelectionIntent>(fromStd(selection["intent"].get<std::string>()));
        // An intent name that parseEnum does not know is shown as a change instead of failing the
        // whole message.
        item.intent = label(intent.value_or(BuilderSelectionIntent::change));
        item.kind = fromStd(selection["widgetType"].get<std::string>());
        item.label = selection.contains("text") ? optionalText(selection["text"]) : std::nullopt;
        // A missing request becomes empty text, because fromJson insists on a string under that
        // key.
        item.request = selection.contains("request") ? fromStd(selection["request"].get<std::string>()) : QString();
        // These checks are the precondition of sourceOf; a selection that fails one keeps no
        // source.
        if (selection.contains("source") && selection["source"].is_object() && selection["source"].contains("path")
            && selection["source"]["path"].is_string())
            item.source = sourceOf(selection);
        feedback.items.append(std::move(item));
    }
    return feedback;
}

Json WorkspaceChatFeedback::toJson() const
{
    Json list = Json::array();
    for (const WorkspaceChatFeedbackItem& item : items)
        list.push_back(item.toJson());
    return Json{{"headline", nullable(headline)}, {"text", toStd(text)}, {"items", std::move(list)}};
}

WorkspaceChatFeedback WorkspaceChatFeedback::fromJson(const Json& map)
{
    const bool valid = map.is_object() && map.contains("items") && map["items"].is_array() && isText(map, "text")
        && isTextOrNull(map, "headline");
    if (!valid)
        throw FormatError(QStringLiteral("Invalid local feedback"));
    WorkspaceChatFeedback feedback;
    feedback.headline = map.contains("headline") ? optionalText(map["headline"]) : std::nullopt;
    feedback.text = fromStd(map["text"].get<std::string>());
    for (const Json& item : map["items"]) {
        if (!item.is_object())
            throw FormatError(QStringLiteral("Invalid local feedback item"));
        // One bad item throws out of the loop, so a partly read record is never returned.
        feedback.items.append(WorkspaceChatFeedbackItem::fromJson(item));
    }
    return feedback;
}

QString WorkspaceChatFeedback::title() const
{
    return QStringLiteral("화면 피드백 · 요소 ") + QString::number(items.size()) + QStringLiteral("개");
}

QString WorkspaceChatFeedback::summary() const
{
    QStringList lines{title()};
    for (const WorkspaceChatFeedbackItem& item : items) {
        // Item 2 with intent "변경", kind "Text", label "저장" and request "더 크게" gives: #2 [변경] Text
        // "저장": 더 크게
        QString line = u'#' + QString::number(item.number) + QStringLiteral(" [") + item.intent + QStringLiteral("] ") + item.kind;
        if (item.label && !item.label->isEmpty())
            line += QStringLiteral(" \"") + *item.label + u'"';
        lines.append(line + QStringLiteral(": ") + oneLine(item.request));
    }
    return lines.join(u'\n');
}

size_t qHash(const WorkspaceChatFeedbackItem& item, size_t seed)
{
    // has_value() is hashed next to the text because none and an empty string compare unequal but
    // both yield an empty string here.
    return qHashMulti(seed, item.number, item.intent, item.kind, item.label.value_or(QString()), item.label.has_value(), item.request,
                      item.source.value_or(QString()), item.source.has_value());
}

size_t qHash(const WorkspaceChatFeedback& feedback, size_t seed)
{
    return qHashMulti(seed, feedback.headline.value_or(QString()), feedback.headline.has_value(), feedback.text,
                      qHashRange(feedback.items.begin(), feedback.items.end()));
}

void PrintTo(const WorkspaceChatFeedback& feedback, std::ostream* out)
{
    *out << dumpJson(feedback.toJson()).toStdString();
}

} // namespace varnel::project_builder
