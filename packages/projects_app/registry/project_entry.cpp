/*
 * Converts registry entries to and from JSON and gives them copying, hashing and printing. Reading
 * is stricter about identity than about the rest: a bad path or id rejects the entry, while a bad
 * name, source or time gets a fallback.
 */
#include "projects_app/registry/project_entry.h"

#include <QRegularExpression>

namespace varnel::projects_app {

QString projectSourceName(ProjectSource source)
{
    switch (source) {
    case ProjectSource::cloned:
        return QStringLiteral("cloned");
    case ProjectSource::created:
        return QStringLiteral("created");
    case ProjectSource::local:
        // Shares the final return, so a value outside the enum also yields a name.
        break;
    }
    return QStringLiteral("local");
}

QString toString(ProjectSource source) { return QStringLiteral("ProjectSource.") + projectSourceName(source); }

// The match is exact and case-sensitive: "cloned" is recognised, "Cloned" becomes local.
ProjectSource parseProjectSource(const Json& value)
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "cloned")
            return ProjectSource::cloned;
        if (text == "created")
            return ProjectSource::created;
    }
    return ProjectSource::local;
}

// Since none means "keep", this can replace an id or a last-opened time but never clear one. Path,
// source and added time have no parameter because they stay fixed.
ProjectEntry ProjectEntry::copyWith(std::optional<QString> newId, std::optional<QString> newName,
                                    std::optional<Timestamp> newLastOpenedAt, std::optional<bool> newMissing) const
{
    ProjectEntry copy = *this;
    if (newId)
        copy.id = std::move(newId);
    if (newName)
        copy.name = std::move(*newName);
    if (newLastOpenedAt)
        copy.lastOpenedAt = newLastOpenedAt;
    if (newMissing)
        copy.missing = *newMissing;
    return copy;
}

QString ProjectEntry::toString() const
{
    return QStringLiteral("ProjectEntry(%1, %2, %3%4)")
        .arg(name, path, projectSourceName(source), missing ? QStringLiteral(", missing") : QString());
}

// An absent id or last-opened time leaves its key out, which fromJson reads back as none.
// `missing` is left out as well, so an entry read back starts with false.
Json ProjectEntry::toJson() const
{
    Json object{{"path", toStd(path)}};
    if (id)
        object["id"] = toStd(*id);
    object["name"] = toStd(name);
    object["source"] = toStd(projectSourceName(source));
    object["addedAt"] = toStd(formatIsoUtc(addedAt));
    if (lastOpenedAt)
        object["lastOpenedAt"] = toStd(formatIsoUtc(*lastOpenedAt));
    return object;
}

std::optional<ProjectEntry> ProjectEntry::fromJson(const Json& item)
{
    static const QRegularExpression idPattern(QStringLiteral("^[a-f0-9]{48}$"));
    if (!item.is_object())
        return std::nullopt;
    // The null default lets an absent key take the same way as a value of the wrong type.
    const Json path = item.value("path", Json(nullptr));
    if (!path.is_string() || path.get_ref<const std::string&>().empty())
        return std::nullopt;
    ProjectEntry entry;
    entry.path = fromStd(path.get<std::string>());
    const Json id = item.value("id", Json(nullptr));
    // An absent or null id is fine, but one that is not 48 lowercase hex digits drops the whole
    // entry.
    if (!id.is_null()) {
        if (!id.is_string() || !idPattern.match(fromStd(id.get<std::string>())).hasMatch())
            return std::nullopt;
        entry.id = fromStd(id.get<std::string>());
    }
    const Json name = item.value("name", Json(nullptr));
    // An empty or non-text name falls back to the full path, so a read entry always has something
    // to show.
    entry.name = name.is_string() && !name.get_ref<const std::string&>().empty() ? fromStd(name.get<std::string>()) : entry.path;
    entry.source = parseProjectSource(item.value("source", Json(nullptr)));
    // A time is read from its text form, whatever JSON type carried it.
    const auto timeOf = [&](const char* key) -> std::optional<Timestamp> {
        const Json value = item.value(key, Json(nullptr));
        if (value.is_null())
            return std::nullopt;
        const QString text = value.is_string() ? fromStd(value.get<std::string>()) : fromStd(value.dump());
        return parseIso(text);
    };
    // An absent or unreadable added time becomes the epoch, while the last-opened time becomes
    // none.
    entry.addedAt = timeOf("addedAt").value_or(Timestamp{});
    entry.lastOpenedAt = timeOf("lastOpenedAt");
    return entry;
}

// Covers every field that operator== compares; a new field belongs here too. The has_value flags
// keep an absent id apart from an empty one, and an absent time apart from -1.
size_t qHash(const ProjectEntry& entry, size_t seed)
{
    return qHashMulti(seed, entry.path, entry.id.value_or(QString()), entry.id.has_value(), entry.name, int(entry.source),
                      epochMicros(entry.addedAt), entry.lastOpenedAt ? epochMicros(*entry.lastOpenedAt) : -1,
                      entry.lastOpenedAt.has_value(), entry.missing);
}

// GoogleTest finds this by its name and prints entries readably in failed checks.
void PrintTo(const ProjectEntry& entry, std::ostream* out) { *out << entry.toString().toStdString(); }

} // namespace varnel::projects_app
