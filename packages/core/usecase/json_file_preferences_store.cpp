/*
 * Keeps the preferences in a hash in memory and mirrors them to one JSON document. Loading empties
 * the hash and refills it from the file through `decode`; a change is made on a copy, written out
 * whole through `encode`, and adopted only if the save succeeded. Reads look at memory alone, so
 * an edit made to the file elsewhere is seen only after a reload, and a successful change before
 * that writes over it. The coroutines contain no `co_await`, so their file work runs straight
 * through on the calling thread.
 */
#include "core/usecase/json_file_preferences_store.h"

#include "base/failures.h"
#include "base/json.h"
#include "base/posix_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace varnel::core {

namespace {

// Wraps a value in an object whose one key names its type, which `decode` needs to restore it:
// true becomes {"bool": true} and 42 becomes {"int": 42}.
Json encode(const PreferenceValue& value)
{
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return Json{{"text", varnel::toStd(v)}};
            else if constexpr (std::is_same_v<T, bool>)
                return Json{{"bool", v}};
            else if constexpr (std::is_same_v<T, qint64>)
                return Json{{"int", v}};
            else if constexpr (std::is_same_v<T, double>)
                return Json{{"real", v}};
            else {
                // Any type not named above lands here, so it has to be a range of QString, as
                // QStringList is.
                Json list = Json::array();
                for (const QString& item : v)
                    list.push_back(varnel::toStd(item));
                return Json{{"list", list}};
            }
        },
        value);
}

// Accepts only what `encode` can produce in shape: exactly one member, with a key that fits the
// JSON kind of its value. {"int": "42"} and {"bool": true, "int": 1} both give nullopt.
std::optional<PreferenceValue> decode(const Json& json)
{
    if (!json.is_object() || json.size() != 1)
        return std::nullopt;
    // The iterator, not items(): a reference into the temporary range would dangle.
    const auto member = json.begin();
    const std::string& type = member.key();
    const Json& v = member.value();
    if (type == "text" && v.is_string())
        return PreferenceValue(varnel::fromStd(v.get<std::string>()));
    if (type == "bool" && v.is_boolean())
        return PreferenceValue(v.get<bool>());
    if (type == "int" && v.is_number_integer())
        return PreferenceValue(v.get<qint64>());
    // `is_number` admits integers too, so {"real": 3} reads as 3.0, while {"int": 3.5} is turned
    // down above.
    if (type == "real" && v.is_number())
        return PreferenceValue(v.get<double>());
    if (type == "list" && v.is_array()) {
        QStringList list;
        for (const Json& item : v) {
            // One item that is not text rejects the whole list; a silently shortened list would
            // look like a real setting.
            if (!item.is_string())
                return std::nullopt;
            list.append(varnel::fromStd(item.get<std::string>()));
        }
        return PreferenceValue(list);
    }
    return std::nullopt;
}

} // namespace

QString JsonFilePreferencesStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/varnel/preferences.json");
}

JsonFilePreferencesStore::JsonFilePreferencesStore(QString path) : path_(std::move(path))
{
    load();
}

void JsonFilePreferencesStore::load()
{
    // Cleared before the existence check, so reloading after the file was removed gives an empty
    // store and not the old values.
    values_.clear();
    QFile file(path_);
    if (!file.exists())
        return;
    // An earlier version left the folder and the document readable to all; a program that only
    // reads its settings would otherwise leave them so.
    try {
        // A FileSystemError from either call is swallowed and the document is still read; if the
        // folder's call throws, the file's is skipped.
        posix::narrowOwnFolder(QFileInfo(path_).absolutePath());
        posix::narrowOwnFile(path_);
    } catch (const varnel::FileSystemError&) {
    }
    try {
        // A file that exists but will not open is reported as a FormatError, so it takes the same
        // way out as malformed JSON.
        if (!file.open(QIODevice::ReadOnly))
            throw varnel::FormatError(file.errorString());
        const Json document = varnel::parseJson(file.readAll(), path_);
        if (!document.is_object())
            throw varnel::FormatError(QStringLiteral("preferences are not an object"));
        for (auto it = document.begin(); it != document.end(); ++it) {
            // An entry that does not decode is left out while the others load, and the next
            // successful save writes the document without it.
            if (auto v = decode(it.value()))
                values_.insert(varnel::fromStd(it.key()), *v);
        }
    } catch (const varnel::FormatError&) {
        // An unreadable document is kept for a person to look at, and the program starts clean.
        file.close();
        // QFile::rename does not replace an existing target, so an earlier set-aside copy must go
        // first. Only the latest one is kept.
        QFile::remove(path_ + QStringLiteral(".unreadable"));
        QFile::rename(path_, path_ + QStringLiteral(".unreadable"));
        values_.clear();
    }
}

// Writes the values it is given, not `values_`, which lets callers try a change on disk before
// adopting it.
bool JsonFilePreferencesStore::save(const QHash<QString, PreferenceValue>& values) const
{
    QStringList keys = values.keys();
    // QHash has no dependable order, so the keys are sorted before the document is built.
    std::sort(keys.begin(), keys.end());
    Json document = Json::object();
    for (const QString& key : keys)
        document[varnel::toStd(key)] = encode(values.value(key));
    try {
        // Settings are the user's own: the config folder admits nobody else, like the file.
        posix::createPrivateDirectories(QFileInfo(path_).absolutePath());
        const QString temporary = path_ + QStringLiteral(".tmp");
        // The temporary file lies beside the document because a rename replaces its target in one
        // step only within a filesystem. It is synced before the rename, so the final name never
        // points at half-written content, and its 0600 mode goes with it.
        posix::writeFileSynced(temporary, varnel::dumpJson(document), 0600);
        posix::renamePath(temporary, path_);
        return true;
    } catch (const varnel::VarnelError&) {
        return false;
    }
}

std::optional<PreferenceValue> JsonFilePreferencesStore::value(const QString& key) const
{
    const auto it = values_.constFind(key);
    return it == values_.constEnd() ? std::nullopt : std::optional<PreferenceValue>(*it);
}

QStringList JsonFilePreferencesStore::allKeys() const
{
    QStringList keys = values_.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

QCoro::Task<bool> JsonFilePreferencesStore::setValue(QString key, PreferenceValue value)
{
    // If the save fails the copy is dropped and `values_` stays as it was.
    QHash<QString, PreferenceValue> next = values_;
    next.insert(key, std::move(value));
    const bool saved = save(next);
    if (saved)
        values_ = std::move(next);
    co_return saved;
}

QCoro::Task<bool> JsonFilePreferencesStore::remove(QString key)
{
    // With nothing to remove, success is returned without touching the disk.
    if (!values_.contains(key))
        co_return true;
    QHash<QString, PreferenceValue> next = values_;
    next.remove(key);
    const bool saved = save(next);
    if (saved)
        values_ = std::move(next);
    co_return saved;
}

QCoro::Task<void> JsonFilePreferencesStore::reload()
{
    load();
    co_return;
}

} // namespace varnel::core
