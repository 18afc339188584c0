/*
 * Converts history events to and from JSON and defines the canonical text in which they are stored
 * and compared. toJson builds a document and sorts its keys at every depth, while fromJson checks
 * each field as it reads it and throws at the first one it cannot accept. Every path in a file map
 * passes validateHistoryPath on the way in. Equality uses the canonical text for details, so key
 * order there makes no difference.
 */
#include "agent_team_app/history/agent_history_event.h"

#include "base/failures.h"
#include "core/domain/content_hash.h"

#include <QRegularExpression>
#include <algorithm>

namespace varnel::agent_team_app {

namespace {

// Rebuilds objects with sorted keys, keeps array order and copies other values unchanged. For the
// keys U+FF5E and U+1F600 the second comes first, since its leading UTF-16 unit is D83D, although
// in UTF-8 it starts with F0 and the other with EF.
Json historyCanonicalValue(const Json& value)
{
    if (value.is_object()) {
        QList<std::pair<QString, const Json*>> entries;
        for (auto it = value.begin(); it != value.end(); ++it)
            entries.append({fromStd(it.key()), &it.value()});
        // QString compares by UTF-16 code units, which UTF-8 byte order does not match above U+FFFF.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Json sorted = Json::object();
        for (const auto& [key, item] : entries)
            sorted[toStd(key)] = historyCanonicalValue(*item);
        return sorted;
    }
    if (value.is_array()) {
        Json list = Json::array();
        for (const Json& item : value)
            list.push_back(historyCanonicalValue(item));
        return list;
    }
    return value;
}

// A missing key, a value of another type and an empty string all give false. Text made of spaces
// alone passes.
bool isNonEmptyText(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

QString requiredText(const Json& object, const char* key)
{
    if (!isNonEmptyText(object, key))
        throw FormatError(QStringLiteral("잘못된 이력: ") + QLatin1String(key));
    return fromStd(object.at(key).get<std::string>());
}

} // namespace

QByteArray canonical(const Json& value) { return dumpJson(historyCanonicalValue(value)); }

void validateHistoryPath(const QString& path)
{
    const auto refuse = [&path] { throw FormatError(QStringLiteral("복원할 수 없는 경로: ") + path); };
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')) || path.contains(QChar(u'\0')))
        refuse();
    // Splitting keeps empty parts, so "/a", "a//b" and "a/" are all refused by the empty-segment
    // test, which also rules out absolute paths. Names are compared as whole segments: ".GIT/x" is
    // refused but ".gitignore" passes.
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
            segment.compare(QLatin1String(".git"), Qt::CaseInsensitive) == 0 ||
            segment.compare(QLatin1String(".varnel"), Qt::CaseInsensitive) == 0 || segment.endsWith(QLatin1Char('.')) ||
            segment.endsWith(QLatin1Char(' ')))
            refuse();
    }
}

Json AgentHistoryEvent::toJson() const
{
    Json document = Json::object();
    document["details"] = details;
    // Without a checkpoint the key is left out, while an empty checkpoint is written as an empty
    // object. fromJson keeps the two apart in the same way.
    if (files) {
        Json map = Json::object();
        for (auto it = files->begin(); it != files->end(); ++it)
            map[toStd(it.key())] = toStd(it.value());
        document["files"] = map;
    }
    document["id"] = toStd(id);
    document["kind"] = toStd(kind);
    document["label"] = toStd(label);
    Json parentList = Json::array();
    for (const QString& parent : parents)
        parentList.push_back(toStd(parent));
    document["parents"] = parentList;
    document["runId"] = toStd(runId);
    document["taskId"] = toStd(taskId);
    document["timestamp"] = toStd(formatIsoUtc(timestamp));
    document["version"] = 1;
    // Sorting here covers the nested details as well, so the order of the assignments above has no
    // effect on the result.
    return historyCanonicalValue(document);
}

AgentHistoryEvent AgentHistoryEvent::fromJson(const Json& object)
{
    if (!object.is_object())
        throw FormatError(QStringLiteral("잘못된 이력"));
    const auto version = object.find("version");
    // Compared as a double, so 1 and 1.0 are both accepted, while the text "1" is not.
    if (version == object.end() || !version->is_number() || version->get<double>() != 1.0)
        throw FormatError(QStringLiteral("지원하지 않는 이력 버전"));

    AgentHistoryEvent event;
    event.id = requiredText(object, "id");
    // Only lower-case hex is accepted, so one id cannot appear in two spellings. The store also
    // names the event's file after it.
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"));
    if (!uuid.match(event.id).hasMatch())
        throw FormatError(QStringLiteral("잘못된 이벤트 ID"));

    const auto parents = object.find("parents");
    const auto details = object.find("details");
    // The tests run left to right, so the iterator is dereferenced only once the key is known to
    // exist. An empty array passes and marks an event that follows no other.
    const bool parentsAreTexts =
        parents != object.end() && parents->is_array() && std::all_of(parents->begin(), parents->end(), [](const Json& p) { return p.is_string(); });
    if (!parentsAreTexts || details == object.end() || !details->is_object())
        throw FormatError(QStringLiteral("잘못된 이력 관계"));
    for (const Json& parent : *parents)
        event.parents.append(fromStd(parent.get<std::string>()));
    event.details = *details;

    if (const auto files = object.find("files"); files != object.end()) {
        if (!files->is_object())
            throw FormatError(QStringLiteral("잘못된 이력: files"));
        QMap<QString, QString> map;
        for (auto it = files->begin(); it != files->end(); ++it) {
            if (!it->is_string())
                throw FormatError(QStringLiteral("잘못된 이력: files"));
            const QString path = fromStd(it.key());
            validateHistoryPath(path);
            const QString value = fromStd(it->get<std::string>());
            if (!value.startsWith(QLatin1String("sha256:")))
                throw InvalidArgumentError(QStringLiteral("files"), value, QStringLiteral("`sha256:` 접두사가 필요하다"));
            // The first 7 characters are the "sha256:" prefix. The parsed hash is not kept: the
            // map stores the original text, prefix included.
            core::ContentHash::fromHex(value.mid(7));
            map.insert(path, value);
        }
        // Assigned even when the map is empty, so a present "files" key always yields a
        // checkpoint.
        event.files = map;
    }

    event.runId = requiredText(object, "runId");
    event.taskId = requiredText(object, "taskId");
    event.kind = requiredText(object, "kind");
    event.label = requiredText(object, "label");
    const QString timestamp = requiredText(object, "timestamp");
    // Parsed into a separate optional so that text which is no valid time is reported with its
    // content instead of leaving a default timestamp.
    const std::optional<Timestamp> parsed = parseIso(timestamp);
    if (!parsed)
        throw FormatError(QStringLiteral("잘못된 이력 시각: ") + timestamp);
    event.timestamp = *parsed;
    return event;
}

bool AgentHistoryEvent::operator==(const AgentHistoryEvent& other) const
{
    // The order of parents counts here, unlike the order of keys in details.
    return id == other.id && runId == other.runId && taskId == other.taskId && kind == other.kind && label == other.label &&
           timestamp == other.timestamp && parents == other.parents && canonical(details) == canonical(other.details) &&
           files == other.files;
}

QString AgentHistoryEvent::toString() const
{
    return QStringLiteral("AgentHistoryEvent(id: %1, runId: %2, taskId: %3, kind: %4, parents: [%5], files: %6)")
        .arg(id, runId, taskId, kind, parents.join(QStringLiteral(", ")),
             files ? QString::number(files->size()) : QStringLiteral("none"));
}

void PrintTo(const AgentHistoryEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }

} // namespace varnel::agent_team_app
