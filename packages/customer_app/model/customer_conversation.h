#pragma once
// The editor conversations of one customer app: each groups the app's edit requests, oldest first.
// Read strictly: a missing or mistyped member is a CustomerTypeError naming it, a date-time that does
// not parse a FormatError, also for the members that are checked and not kept.

#include "base/iso_time.h"
#include "base/json.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

struct CustomerConversationMessage {
    QString id;
    QString instruction;
    QString kind;
    QString state;
    std::optional<QString> revisionId;

    static CustomerConversationMessage fromJson(const Json& object);
    // The request still waits or runs.
    bool active() const { return state == u"queued" || state == u"running"; }
    QString toString() const;
    bool operator==(const CustomerConversationMessage&) const = default;
};

struct CustomerConversation {
    QString id;
    QString title;
    Timestamp updatedAt;
    bool pinned = false;
    bool active = false;
    QList<CustomerConversationMessage> messages;

    static CustomerConversation fromJson(const Json& object);
    QString toString() const;
    bool operator==(const CustomerConversation&) const = default;
};

void PrintTo(const CustomerConversationMessage& message, std::ostream* out);
void PrintTo(const CustomerConversation& conversation, std::ostream* out);

} // namespace varnel::customer_app
