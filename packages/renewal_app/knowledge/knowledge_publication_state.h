#pragma once
// What the hosted service says of one project's published knowledge: whose it is, its version, its
// public address once published and the pending draft. Read strictly; a reply that breaks a rule is
// refused whole.

#include "base/json.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <ostream>

namespace varnel::renewal_app {

struct KnowledgePublicationDraft {
    QString id;
    QString title;
    QString content;
    bool operator==(const KnowledgePublicationDraft&) const = default;
};

struct KnowledgePublicationState {
    QString userId;
    QString workspaceId;
    QString projectId;
    qint64 version = 0;
    bool published = false;
    std::optional<QUrl> publicUrl;
    std::optional<QString> draftKey;
    QList<KnowledgePublicationDraft> drafts;

    bool operator==(const KnowledgePublicationState&) const = default;
    // FormatError naming the field for a missing, mistyped or broken value.
    static KnowledgePublicationState fromJson(const Json& map);
    QString toString() const;
};

void PrintTo(const KnowledgePublicationState& state, std::ostream* out);

} // namespace varnel::renewal_app
