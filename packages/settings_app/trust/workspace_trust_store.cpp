/*
 * Keeps the trust decisions as one JSON text in the preference store, read afresh for each answer.
 * Reads go through read(), which decodes the document or, while there is none, folds the earlier
 * per-repository preferences into one in memory. The waiting readers then also have carryOver()
 * store that result; currentTrustOf() writes nothing. Changes go from decide() and trustCreated()
 * through record() into the process-wide write queue, where write() reads, replaces one record,
 * stores the text and raises the revision. Trust is granted only when a record says trusted and
 * stillApplies() accepts its remote.
 */
#include "settings_app/trust/workspace_trust_store.h"

#include "base/async.h"
#include "base/failures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace varnel::settings_app {

namespace {

// The earlier form: one text preference per repository for the decision and one for its reason.
const QString kEarlierTrust = QStringLiteral("workspace_trust.");
// Neither prefix begins the other: after the shared text one goes on with a dot, the other with an
// underscore, so startsWith() tells them apart.
const QString kEarlierReason = QStringLiteral("workspace_trust_reason.");

// Every trust write of the process, from any store, one at a time.
SerialQueue& writeChain()
{
    static SerialQueue chain(QStringLiteral("the workspace trust store"));
    return chain;
}

// The top-level member names of a JSON object text in the order written; QJsonObject sorts them.
// The text is known to be a valid object.
QStringList memberNamesInOrder(const QString& text)
{
    QStringList names;
    int depth = 0;
    bool expectName = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            const qsizetype start = i;
            // Runs to the closing quote, so braces and commas inside a string never reach the
            // depth count. A backslash also skips the character after it, which keeps an escaped
            // quote from ending the string.
            for (++i; i < text.size() && text.at(i) != u'"'; ++i)
                if (text.at(i) == u'\\')
                    ++i;
            if (depth == 1 && expectName) {
                // Parsed rather than cut out, because decode() looks the name up in the parsed
                // object and needs its escapes undone.
                const QString quoted = QLatin1Char('[') + text.mid(start, i - start + 1) + QLatin1Char(']');
                names.append(QJsonDocument::fromJson(quoted.toUtf8()).array().at(0).toString());
                expectName = false;
            }
        } else if (c == u'{' || c == u'[') {
            ++depth;
            // True only for the outermost brace: in {"b":{"x":1},"a":2} the inner brace makes the
            // depth 2, so x is passed over, and the comma back at depth 1 lets a in. The result is
            // b, a.
            expectName = depth == 1;
        } else if (c == u'}' || c == u']') {
            --depth;
        } else if (c == u',' && depth == 1) {
            expectName = true;
        }
    }
    return names;
}

QString jsonText(const QJsonValue& value)
{
    // A QJsonDocument holds an array or an object, so a lone text travels in a one-element array
    // and loses the brackets again: ["a"] is 5 bytes, and the middle 3 are the quoted a.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The earlier form wrote enumeration texts ("WorkspaceTrust.trusted"); plain names are read too.
QString earlierName(const QString& stored)
{
    // Without a dot lastIndexOf() gives -1 and the whole text stays; in "WorkspaceTrust.trusted"
    // the dot is at 14, so the text from 15 on is kept.
    return stored.mid(stored.lastIndexOf(QLatin1Char('.')) + 1);
}

void put(WorkspaceTrustDocument& document, WorkspaceTrustRecord record)
{
    for (auto& [key, held] : document)
        if (key == record.key) {
            held = std::move(record);
            return;
        }
    QString key = record.key;
    document.append({std::move(key), std::move(record)});
}

const WorkspaceTrustRecord* find(const WorkspaceTrustDocument& document, const QString& key)
{
    for (const auto& [held, record] : document)
        if (held == key)
            return &record;
    return nullptr;
}

} // namespace

WorkspaceTrustRevision* WorkspaceTrustRevision::instance()
{
    static WorkspaceTrustRevision* revision = new WorkspaceTrustRevision();
    return revision;
}

void WorkspaceTrustRevision::raise()
{
    ++value_;
    emit changed();
}

WorkspaceTrustStore::WorkspaceTrustStore(core::PreferencesStore* preferences, workspace::RepositoryResolver resolver,
                                         const Clock* clock)
    : preferences_(preferences), resolver_(std::move(resolver)), clock_(clock ? clock : &SystemClock::instance())
{
}

WorkspaceTrustDocument WorkspaceTrustStore::decode(const std::optional<QString>& text)
{
    WorkspaceTrustDocument document;
    if (!text)
        return document;
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return document;
    const QJsonObject object = parsed.object();
    // A name written twice comes up twice but looks up the same value, and put() keeps one record
    // at the first place.
    for (const QString& key : memberNamesInOrder(*text))
        if (std::optional<WorkspaceTrustRecord> record = WorkspaceTrustRecord::fromJson(key, object.value(key)))
            put(document, std::move(*record));
    return document;
}

QString WorkspaceTrustStore::encode(const WorkspaceTrustDocument& document)
{
    // Built by hand because a QJsonObject would sort the keys and lose the document's order. A
    // size above 1 means a record already follows the opening brace; no records give {}.
    QString text = QStringLiteral("{");
    for (const auto& [key, record] : document) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += jsonText(key) + QLatin1Char(':') + jsonText(record.toJson());
    }
    return text + QLatin1Char('}');
}

WorkspaceTrustStore::Read WorkspaceTrustStore::read() const
{
    try {
        if (!preferences_)
            return {};
        if (preferences_->containsKey(preferenceKey))
            return {decode(preferences_->getString(preferenceKey)), {}};
        Read carried;
        for (const QString& name : preferences_->allKeys()) {
            if (!name.startsWith(kEarlierTrust) && !name.startsWith(kEarlierReason))
                continue;
            carried.earlierKeys.append(name);
            if (!name.startsWith(kEarlierTrust))
                continue;
            const QString key = name.mid(kEarlierTrust.size());
            if (key.isEmpty())
                continue;
            WorkspaceTrustRecord record;
            // The earlier keys carry no path or remote: the key doubles as the path, and without a
            // remote stillApplies() accepts the record.
            record.key = key;
            record.path = key;
            record.trust = earlierName(preferences_->getString(name).value_or(QString())) == u"trusted"
                               ? core::WorkspaceTrust::trusted
                               : core::WorkspaceTrust::untrusted;
            const std::optional<QString> reason = preferences_->getString(kEarlierReason + key);
            record.reason = parseTrustReason(reason ? QJsonValue(earlierName(*reason)) : QJsonValue());
            put(carried.document, std::move(record));
        }
        return carried;
    } catch (...) {
        // A preference store that throws reads as no records, which makes repositories untrusted
        // rather than failing the caller.
        return {};
    }
}

QCoro::Task<WorkspaceTrustDocument> WorkspaceTrustStore::readCarried() const
{
    Read found = read();
    if (!found.earlierKeys.isEmpty()) {
        try {
            QCoro::Task<void> carrying = carryOver();
            co_await std::move(carrying);
        } catch (...) {
            // The folded records are read all the same; the next read tries again.
        }
    }
    co_return std::move(found.document);
}

QCoro::Task<void> WorkspaceTrustStore::carryOver() const
{
    const WorkspaceTrustStore self = *this;
    QCoro::Task<void> step = writeChain().run<void>([self]() -> QCoro::Task<void> {
        // Read again inside the queue: a write or another carry-over ahead of this one may have
        // folded the keys already, and storing the older reading would undo it.
        const Read found = self.read();
        if (found.earlierKeys.isEmpty())
            co_return;
        // Stored before anything is removed, so a refused write leaves the earlier keys whole for
        // the next try.
        const bool stored = co_await self.preferences_->setString(preferenceKey, encode(found.document));
        if (!stored)
            throw StateError(recordFailure);
        QCoro::Task<void> dropping = self.dropEarlierKeys(found.earlierKeys);
        co_await std::move(dropping);
    });
    co_await std::move(step);
}

QCoro::Task<void> WorkspaceTrustStore::dropEarlierKeys(QStringList keys) const
{
    // A key left behind does no harm: the document is found first from now on.
    for (const QString& key : keys) {
        const bool removed = co_await preferences_->remove(key);
        Q_UNUSED(removed);
    }
}

bool WorkspaceTrustStore::stillApplies(const WorkspaceTrustRecord& record) const
{
    if (!record.remoteUrl)
        return true;
    try {
        // The two remotes are compared as exact texts. A lookup that throws withdraws the trust,
        // while one that finds no remote leaves it.
        const std::optional<QString> current = resolver_.remoteUrlOf(core::RepositoryKey{record.key, record.path});
        return !current || *current == *record.remoteUrl;
    } catch (...) {
        return false;
    }
}

core::WorkspaceTrust WorkspaceTrustStore::currentTrustOf(const core::RepositoryKey& key) const
{
    const Read found = read();
    const WorkspaceTrustRecord* record = find(found.document, key.key);
    return record && record->trust == core::WorkspaceTrust::trusted && stillApplies(*record) ? core::WorkspaceTrust::trusted
                                                                                              : core::WorkspaceTrust::untrusted;
}

QCoro::Task<core::WorkspaceTrust> WorkspaceTrustStore::trustOf(core::RepositoryKey key) const
{
    QCoro::Task<WorkspaceTrustDocument> reading = readCarried();
    const WorkspaceTrustDocument document = co_await std::move(reading);
    const WorkspaceTrustRecord* record = find(document, key.key);
    co_return record && record->trust == core::WorkspaceTrust::trusted && stillApplies(*record) ? core::WorkspaceTrust::trusted
                                                                                                 : core::WorkspaceTrust::untrusted;
}

QCoro::Task<std::optional<WorkspaceTrustRecord>> WorkspaceTrustStore::recordFor(core::RepositoryKey key) const
{
    QCoro::Task<WorkspaceTrustDocument> reading = readCarried();
    const WorkspaceTrustDocument document = co_await std::move(reading);
    const WorkspaceTrustRecord* record = find(document, key.key);
    co_return record ? std::optional<WorkspaceTrustRecord>(*record) : std::nullopt;
}

QCoro::Task<QList<WorkspaceTrustRecord>> WorkspaceTrustStore::records() const
{
    QCoro::Task<WorkspaceTrustDocument> reading = readCarried();
    const WorkspaceTrustDocument document = co_await std::move(reading);
    QList<WorkspaceTrustRecord> list;
    for (const auto& entry : document)
        list.append(entry.second);
    // Stable, so decisions of the same moment keep the document's order, as with those from the
    // earlier form, which share the default time.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.at > b.at; });
    co_return list;
}

QCoro::Task<WorkspaceTrustRecord> WorkspaceTrustStore::record(core::RepositoryKey key, core::WorkspaceTrust trust,
                                                              TrustReason reason, std::optional<QString> remoteUrl) const
{
    const WorkspaceTrustStore self = *this;
    QCoro::Task<WorkspaceTrustRecord> step = writeChain().run<WorkspaceTrustRecord>(
        [self, key = std::move(key), trust, reason, remoteUrl = std::move(remoteUrl)]() {
            return self.write(key, trust, reason, remoteUrl);
        });
    WorkspaceTrustRecord written = co_await std::move(step);
    co_return written;
}

QCoro::Task<WorkspaceTrustRecord> WorkspaceTrustStore::write(core::RepositoryKey key, core::WorkspaceTrust trust,
                                                             TrustReason reason, std::optional<QString> remoteUrl) const
{
    if (!preferences_)
        throw StateError(recordFailure);
    // Must run as a queue step: two of these side by side would both read A, and storing A+C after
    // A+B would lose B. readCarried() has no place here, since its carryOver() would queue behind
    // this very step and wait for it.
    Read found = read();
    WorkspaceTrustRecord record{
        .key = key.key,
        .path = key.path,
        .trust = trust,
        .reason = reason,
        .at = clock_->now(),
        .remoteUrl = std::move(remoteUrl),
    };
    // Revoking from the settings passes no remote, so the one noted when cloning stays with the
    // record.
    if (!record.remoteUrl)
        if (const WorkspaceTrustRecord* earlier = find(found.document, key.key))
            record.remoteUrl = earlier->remoteUrl;
    put(found.document, record);
    const bool stored = co_await preferences_->setString(preferenceKey, encode(found.document));
    if (!stored)
        throw StateError(recordFailure);
    // Raised only after the store confirmed, so listeners that read again find the new document.
    WorkspaceTrustRevision::instance()->raise();
    if (!found.earlierKeys.isEmpty()) {
        QCoro::Task<void> dropping = dropEarlierKeys(found.earlierKeys);
        co_await std::move(dropping);
    }
    co_return record;
}

QCoro::Task<WorkspaceTrustRecord> WorkspaceTrustStore::decide(QString path, core::WorkspaceTrust trust) const
{
    const workspace::LocatedRepository located = resolver_.locate(path);
    // The remote is looked up at the moment of the decision and binds it: a later clone of another
    // remote at this path fails stillApplies().
    QCoro::Task<WorkspaceTrustRecord> recording = record(located.key, trust, TrustReason::cloned, resolver_.remoteUrlOf(located.key));
    WorkspaceTrustRecord written = co_await std::move(recording);
    co_return written;
}

QCoro::Task<bool> WorkspaceTrustStore::trustCreated(QString path) const
{
    const workspace::LocatedRepository located = resolver_.locate(path);
    // Both sides are cleaned so that a trailing slash makes no difference. With the root /w/mono
    // and the folder /w/mono/tool they differ, and recording trust for the new folder would have
    // trusted the whole of /w/mono.
    if (QDir::cleanPath(located.key.path) != QDir::cleanPath(located.directory))
        co_return false;
    QCoro::Task<WorkspaceTrustRecord> recording =
        record(located.key, core::WorkspaceTrust::trusted, TrustReason::created, resolver_.remoteUrlOf(located.key));
    co_await std::move(recording);
    co_return true;
}

} // namespace varnel::settings_app
