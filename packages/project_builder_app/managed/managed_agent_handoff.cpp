/*
 * Builds the packet that carries one conversation's work to another: it bounds, redacts and trims
 * the texts, then encodes them once as JSON, so the stored texts and the encoded form agree.
 */
#include "project_builder_app/managed/managed_agent_handoff.h"

#include "base/failures.h"
#include "base/json.h"
#include "project_builder/feedback/redact_secrets.h"

namespace varnel::project_builder_app {

namespace {

QString storedText(const QString& text)
{
    // The limit applies to the text as given, before redaction and trimming can shorten it.
    if (text.size() > ManagedHandoffPacket::maxTextLength)
        throw InvalidArgumentError(QStringLiteral("packet"), QString(), QStringLiteral("Handoff text is too long"));
    return project_builder::redactSecrets(text).trimmed();
}

} // namespace

ManagedHandoffPacket::ManagedHandoffPacket(const QString& goal, const QString& completed, const QString& remaining,
                                           const QString& rules, const QList<QString>& transcript)
    : goal_(storedText(goal))
    , completed_(storedText(completed))
    , remaining_(storedText(remaining))
    , rules_(storedText(rules))
{
    for (const QString& item : transcript)
        transcript_.append(storedText(item));
    Json encoded = Json::object();
    encoded["goal"] = toStd(goal_);
    encoded["completed"] = toStd(completed_);
    encoded["remaining"] = toStd(remaining_);
    encoded["rules"] = toStd(rules_);
    if (!transcript_.isEmpty()) {
        Json items = Json::array();
        for (const QString& item : std::as_const(transcript_))
            items.push_back(toStd(item));
        encoded["transcript"] = std::move(items);
    }
    encoded_ = QString::fromUtf8(dumpJson(encoded));
    // The texts share one limit: a goal and a completed text of 12000 characters each, kept
    // unshortened, already pass 24000 with the JSON keys added. A goal of blanks is empty after
    // trimming.
    if (goal_.isEmpty() || encoded_.size() > maxEncodedLength)
        throw InvalidArgumentError(QStringLiteral("packet"), QString(), QStringLiteral("A bounded, reviewed goal is required"));
}

} // namespace varnel::project_builder_app
