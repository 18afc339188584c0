/*
 * Checks one entry of a CloudWatch answer and turns it into an event, and writes an event back as
 * JSON. fromCloudWatch works in two stages. The first reads the required fields and throws
 * `invalid` at the first broken rule, so no partly checked event gets out. The second looks for
 * structured JSON inside the message and, where the shape does not fit, keeps the values taken
 * from the raw entry.
 */
#include "projects_app/operational_logs/operational_log_event.h"

#include "base/failures.h"
#include "projects_app/operational_logs/operational_log_failure.h"

#include <QRegularExpression>
#include <limits>

namespace varnel::projects_app {
namespace {

void requireEvent(bool holds)
{
    if (!holds)
        throw OperationalLogFailure(OperationalLogFailureKind::invalid);
}

bool hasLogControl(const QString& text)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    return control.match(text).hasMatch();
}

// A missing key and a value that is not a string fail alike; an empty string passes here and is
// left to the caller's checks.
QString eventText(const Json& entry, const char* key)
{
    const auto found = entry.find(key);
    requireEvent(found != entry.end() && found->is_string());
    return fromStd(found->get<std::string>());
}

// Milliseconds since the epoch; a value a microsecond Timestamp cannot hold is no time at all.
qint64 eventMillis(const Json& entry, const char* key)
{
    const auto found = entry.find(key);
    requireEvent(found != entry.end() && found->is_number_integer());
    // Unsigned values are checked before the signed read below, which would wrap large ones:
    // 18446744073709551615 would become -1 and pass the range check.
    if (found->is_number_unsigned())
        requireEvent(found->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max() / 1000));
    const qint64 millis = found->get<qint64>();
    requireEvent(millis >= std::numeric_limits<qint64>::min() / 1000 && millis <= std::numeric_limits<qint64>::max() / 1000);
    return millis;
}

// The multiplication cannot overflow for values from eventMillis, which keeps them within a
// thousandth of the qint64 range.
Timestamp eventTime(qint64 millis) { return timestampFromEpochMicros(millis * 1000); }

} // namespace

OperationalLogEvent OperationalLogEvent::fromCloudWatch(const Json& entry, const OperationalLogQuery& query,
                                                        const OperationalLogConnection& connection)
{
    requireEvent(entry.is_object());
    OperationalLogEvent event;
    event.eventId_ = eventText(entry, "eventId");
    event.stream_ = eventText(entry, "logStreamName");
    event.originalMessage_ = eventText(entry, "message");
    const qint64 timestamp = eventMillis(entry, "timestamp");
    const qint64 ingestion = eventMillis(entry, "ingestionTime");

    requireEvent(!event.eventId_.isEmpty() && event.eventId_.size() <= 1024 && !hasLogControl(event.eventId_));
    static const QRegularExpression streamRefused(QStringLiteral("[:*\\x00-\\x1f\\x7f]"));
    requireEvent(!event.stream_.isEmpty() && event.stream_.size() <= 512 && !streamRefused.match(event.stream_).hasMatch());
    // Without a configured prefix, any stream name that passed the check above is accepted.
    if (connection.streamPrefix())
        requireEvent(event.stream_.startsWith(*connection.streamPrefix()));
    // The limit counts UTF-8 bytes, not QString's UTF-16 units: a Hangul syllable is one unit but
    // three bytes. The id and stream limits above count units.
    requireEvent(!event.originalMessage_.isEmpty() && event.originalMessage_.toUtf8().size() <= 1048576);
    // The window as sent: the service answers by whole milliseconds, so an event in the first
    // millisecond of a window that starts inside it belongs to the answer.
    requireEvent(timestamp >= query.startMillis() && timestamp <= query.endMillis());
    // Ingestion is not compared with the window, since an event can be ingested after the window
    // it happened in.
    requireEvent(ingestion >= 0);
    event.timestamp_ = eventTime(timestamp);
    event.ingestionTime_ = eventTime(ingestion);

    // These defaults come before parsing so that each early return below hands back a complete
    // event, with its level still `unknown`.
    event.message_ = event.originalMessage_;
    event.source_ = event.stream_;
    Json structured;
    try {
        structured = parseJson(event.originalMessage_.toUtf8());
    } catch (const FormatError&) {
        // A message that is plain text is ordinary, not a failure.
        return event;
    }
    if (!structured.is_object())
        return event;
    const auto level = structured.find("level");
    const auto message = structured.find("message");
    // Level and message are taken together or not at all: {"level":30,"message":"x"} has a numeric
    // level, so the whole raw text stays as the message.
    if (level == structured.end() || !level->is_string() || message == structured.end() || !message->is_string())
        return event;
    // An unrecognised level word gives `unknown`, yet the inner message still replaces the raw
    // text.
    event.level_ = parseOperationalLogLevel(fromStd(level->get<std::string>()));
    event.message_ = fromStd(message->get<std::string>());
    // The source is optional: an unsuitable one is ignored and the stream name stays, while the
    // level and message already taken are kept.
    if (const auto source = structured.find("source"); source != structured.end() && source->is_string()) {
        const QString text = fromStd(source->get<std::string>());
        if (!text.isEmpty() && text.size() <= 80 && !hasLogControl(text))
            event.source_ = text;
    }
    return event;
}

Json OperationalLogEvent::toJson() const
{
    Json json = Json::object();
    json["eventId"] = toStd(eventId_);
    json["timestamp"] = toStd(formatIsoUtc(timestamp_));
    json["ingestionTime"] = toStd(formatIsoUtc(ingestionTime_));
    json["stream"] = toStd(stream_);
    json["level"] = toStd(enumName(level_));
    json["source"] = toStd(source_);
    json["message"] = toStd(message_);
    json["originalMessage"] = toStd(originalMessage_);
    return json;
}

} // namespace varnel::projects_app
