#pragma once
// What the hosted service says of one project's published knowledge after every port operation:
// whose it is, its version, the public bundle with its address and the draft awaiting review. Read
// strictly; an answer that breaks a rule is refused whole.

#include "base/iso_time.h"
#include "base/json.h"
#include "renewal_app/knowledge/publication/knowledge_publication_snapshot.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <ostream>

namespace varnel::renewal_app {

struct KnowledgePublicationState {
    QString userId;
    // 48 lower-case hexadecimal digits.
    QString workspaceId;
    // 16 to 96 of A–Z, a–z, 0–9, "_" and "-".
    QString projectId;
    // Raised by one by every prepare, publish and revoke that took effect.
    qint64 version = 0;
    // Both present or both absent.
    std::optional<QUrl> publicUrl;
    std::optional<KnowledgePublicationSnapshot> published;
    // All three present or all absent.
    std::optional<QString> draftKey;
    std::optional<Timestamp> draftExpiresAt;
    std::optional<KnowledgePublicationSnapshot> draft;

    bool operator==(const KnowledgePublicationState&) const = default;
    // FormatError with the message of the first rule broken ("Invalid publication identity", …).
    static KnowledgePublicationState fromJson(const Json& map);
    QString toString() const;
};

void PrintTo(const KnowledgePublicationState& state, std::ostream* out);

} // namespace varnel::renewal_app
