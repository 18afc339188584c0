/*
 * Turns the notification preferences and the quiet hours digest into one JSON document and back,
 * and runs reads and changes of it in turn. Both `load` and `update` queue on one process-wide
 * chain; `update` reads the stored snapshot inside its turn, applies the transform and writes the
 * whole document. The four-argument snapshot constructor holds the rules on pending kinds, and
 * `copyWith` and `fromJson` build their results through it. A failed write marks the store object,
 * so that its next read first reloads the preferences.
 */
#include "settings_app/notifications/notification_settings.h"

#include "base/async.h"
#include "base/failures.h"
#include "settings_app/notifications/notification_channel.h"

namespace varnel::settings_app {

namespace {

// Names the document in the FormatErrors. The store reads and writes under its own `key`, which
// holds the same text, so the two have to change together.
const QString kStoredKey = QStringLiteral("varnel.notifications.v1");

// Returns a reference so that one switch serves both `value` and `withValue`. `quietHours` leaves
// the switch for the last return, which gives every path a result.
bool& flagOf(NotificationPreferences& preferences, NotificationPreference preference)
{
    switch (preference) {
    case NotificationPreference::approval:
        return preferences.approval;
    case NotificationPreference::failure:
        return preferences.failure;
    case NotificationPreference::limit:
        return preferences.limit;
    case NotificationPreference::sound:
        return preferences.sound;
    case NotificationPreference::quietHours:
        break;
    }
    return preferences.quietHours;
}

// A missing member fails like one of the wrong type: neither null nor the number 1 passes for a
// flag, and no default is filled in.
bool booleanOf(const Json& object, const char* member)
{
    const auto it = object.find(member);
    if (it == object.end() || !it->is_boolean())
        throw FormatError::at(kStoredKey, QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(member)));
    return it->get<bool>();
}

// Every store object shares one chain: two services over one preference never interleave a read and a write.
SerialQueue& processChain()
{
    static SerialQueue chain(QStringLiteral("the notification settings"));
    return chain;
}

} // namespace

// `sound` and `quietHours` belong to no attention kind and play no part in the answer: a true
// result does not say that quiet hours are over.
bool NotificationPreferences::allows(DesktopAttentionKind kind) const
{
    switch (kind) {
    case DesktopAttentionKind::approval:
        return approval;
    case DesktopAttentionKind::failure:
        return failure;
    case DesktopAttentionKind::limit:
        break;
    }
    return limit;
}

bool NotificationPreferences::value(NotificationPreference preference) const
{
    // `flagOf` needs a preferences object it may change, so this const method asks a copy.
    NotificationPreferences copy = *this;
    return flagOf(copy, preference);
}

NotificationPreferences NotificationPreferences::withValue(NotificationPreference preference, bool value) const
{
    NotificationPreferences copy = *this;
    flagOf(copy, preference) = value;
    return copy;
}

Json NotificationPreferences::toJson() const
{
    return Json{{"approval", approval}, {"failure", failure}, {"limit", limit}, {"sound", sound}, {"quietHours", quietHours}};
}

NotificationPreferences NotificationPreferences::fromJson(const Json& json)
{
    if (!json.is_object())
        throw FormatError::at(kStoredKey, QStringLiteral("\"preferences\" is not an object"));
    // The values fill the struct in the order its fields are declared. All five are bool, so a
    // swapped pair would still compile and exchange two settings.
    return {booleanOf(json, "approval"), booleanOf(json, "failure"), booleanOf(json, "limit"), booleanOf(json, "sound"),
            booleanOf(json, "quietHours")};
}

NotificationSnapshot::NotificationSnapshot(NotificationPreferences preferences, QList<DesktopAttentionKind> pending,
                                           std::optional<Timestamp> due, bool cancelDigest)
    : preferences_(preferences), due_(due), cancelDigest_(cancelDigest)
{
    // Keeps the first place of each kind: approval, limit, approval becomes approval, limit.
    for (DesktopAttentionKind kind : pending) {
        if (!pending_.contains(kind))
            pending_.append(kind);
    }
    // Only pending kinds are restricted: with none, a due time or a cancel may stand alone or
    // together.
    if (!pending_.isEmpty() && !due_)
        throw InvalidArgumentError(QStringLiteral("pending"), QString(), QStringLiteral("Pending kinds need a due time"));
    if (!pending_.isEmpty() && cancelDigest_)
        throw InvalidArgumentError(QStringLiteral("pending"), QString(), QStringLiteral("Pending kinds cannot wait for a cancel"));
}

NotificationSnapshot NotificationSnapshot::copyWith(const Changes& changes) const
{
    const NotificationPreferences preferences = changes.preferences.value_or(preferences_);
    const bool cancel = changes.cancelDigest.value_or(cancelDigest_);
    // Drops the due time along with the kinds. Setting `cancelDigest` while kinds are pending
    // needs this flag or an empty `pending` in the same change, otherwise the constructor throws.
    if (changes.clearPending)
        return NotificationSnapshot(preferences, {}, std::nullopt, cancel);
    // An unset outer `due` keeps the old time, and a set one holding none removes it. Assigning
    // plain `std::nullopt` unsets the outer one and therefore keeps the time.
    return NotificationSnapshot(preferences, changes.pending.value_or(pending_), changes.due.value_or(due_), cancel);
}

Json NotificationSnapshot::toJson() const
{
    Json pending = Json::array();
    for (DesktopAttentionKind kind : pending_)
        pending.push_back(toStd(enumName(kind)));
    // The due time is floored to whole milliseconds: 1,500,700 microseconds are stored as 1500 and
    // read back as 1,500,000.
    return Json{{"version", 1},
                {"preferences", preferences_.toJson()},
                {"pending", pending},
                {"due", due_ ? Json(epochMillisFloor(*due_)) : Json(nullptr)},
                {"cancelDigest", cancelDigest_}};
}

NotificationSnapshot NotificationSnapshot::fromJson(const Json& json)
{
    if (!json.is_object())
        throw FormatError::at(kStoredKey, QStringLiteral("not an object"));
    const auto version = json.find("version");
    // The type is tested before `get`, so a version of another type ends in a FormatError too. The
    // floating-point number 1.0 is refused.
    if (version == json.end() || !version->is_number_integer() || version->get<qint64>() != 1)
        throw FormatError::at(kStoredKey, QStringLiteral("unsupported version"));
    const auto pendingJson = json.find("pending");
    if (pendingJson == json.end() || !pendingJson->is_array())
        throw FormatError::at(kStoredKey, QStringLiteral("\"pending\" is not an array"));
    QList<DesktopAttentionKind> pending;
    for (const Json& name : *pendingJson) {
        const std::optional<DesktopAttentionKind> kind =
            name.is_string() ? parseEnum<DesktopAttentionKind>(fromStd(name.get<std::string>())) : std::nullopt;
        // One unknown name rejects the whole document; it is not skipped. Repeated names pass here
        // and are merged by the constructor.
        if (!kind)
            throw FormatError::at(kStoredKey, QStringLiteral("\"pending\" holds no kind name: ") + fromStd(name.dump()));
        pending.append(*kind);
    }
    std::optional<Timestamp> due;
    const auto dueJson = json.find("due");
    // A missing "due" counts as null, which is what `toJson` writes for none.
    if (dueJson != json.end() && !dueJson->is_null()) {
        if (!dueJson->is_number_integer())
            throw FormatError::at(kStoredKey, QStringLiteral("\"due\" is not an integer"));
        due = timestampFromEpochMicros(dueJson->get<qint64>() * 1000);
    }
    bool cancel = false;
    const auto cancelJson = json.find("cancelDigest");
    if (cancelJson != json.end()) {
        if (!cancelJson->is_boolean())
            throw FormatError::at(kStoredKey, QStringLiteral("\"cancelDigest\" is not a boolean"));
        cancel = cancelJson->get<bool>();
    }
    // `[]` on a const object must not be used with a missing key, hence the `contains` test.
    // Without the member a null goes on, which fails as not being an object.
    const NotificationPreferences preferences = NotificationPreferences::fromJson(json.contains("preferences") ? json["preferences"] : Json());
    // The constructor has the same two rules but throws InvalidArgumentError; testing them here
    // reports bad stored data as a FormatError.
    if (!pending.isEmpty() && !due)
        throw FormatError::at(kStoredKey, QStringLiteral("pending kinds without \"due\""));
    if (!pending.isEmpty() && cancel)
        throw FormatError::at(kStoredKey, QStringLiteral("pending kinds together with \"cancelDigest\""));
    return NotificationSnapshot(preferences, pending, due, cancel);
}

QCoro::Task<NotificationSnapshot> NotificationSettingsStore::read()
{
    if (std::exchange(reloadBeforeNext_, false))
        co_await preferences_.reload();
    const std::optional<QString> text = preferences_.getString(key);
    if (!text)
        co_return NotificationSnapshot();
    co_return NotificationSnapshot::fromJson(parseJson(text->toUtf8(), kStoredKey));
}

QCoro::Task<NotificationSnapshot> NotificationSettingsStore::write(std::function<NotificationSnapshot(const NotificationSnapshot&)> transform)
{
    // Calls `read` and not `load`: this already runs inside a turn of the chain, and `load` would
    // queue for another one behind it.
    const NotificationSnapshot current = co_await read();
    // A transform that throws, for instance by breaking a snapshot rule, ends the update before
    // anything is written.
    const NotificationSnapshot next = transform(current);
    const QString text = QString::fromUtf8(dumpJson(next.toJson()));
    bool written = false;
    // The preference store can fail by throwing or by returning false; both ways have to set the
    // flag before leaving.
    try {
        written = co_await preferences_.setString(key, text);
    } catch (...) {
        reloadBeforeNext_ = true;
        throw;
    }
    if (!written) {
        reloadBeforeNext_ = true;
        throw StateError(QStringLiteral("Could not save notification preferences"));
    }
    co_return next;
}

QCoro::Task<NotificationSnapshot> NotificationSettingsStore::load()
{
    // The queued work holds `this`, so the store object must live until the returned task has
    // finished.
    return processChain().run<NotificationSnapshot>([this]() -> QCoro::Task<NotificationSnapshot> { return read(); });
}

QCoro::Task<NotificationSnapshot> NotificationSettingsStore::update(std::function<NotificationSnapshot(const NotificationSnapshot&)> transform)
{
    return processChain().run<NotificationSnapshot>([this, transform = std::move(transform)]() -> QCoro::Task<NotificationSnapshot> {
        // `write` takes the transform by value, so its coroutine keeps its own copy across the
        // awaits.
        return write(transform);
    });
}

} // namespace varnel::settings_app
