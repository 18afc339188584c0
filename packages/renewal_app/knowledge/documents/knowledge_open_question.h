#pragma once
// An open question of a knowledge document: an unticked task-list item, or a row of a question table
// that is not marked closed. It keeps the document line it came from when exactly one line can be
// its source, so that answering it opens the document there.

#include "base/enum_text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::renewal_app {

VARNEL_ENUM(KnowledgeQuestionStatus, blocked, needsAnswer, suggested)

struct KnowledgeOpenQuestion {
    // Never empty.
    QString text;
    std::optional<QString> id;
    std::optional<QString> related;
    // Absent only for a table row whose status cell names no known status; its text is then kept.
    std::optional<KnowledgeQuestionStatus> status;
    std::optional<QString> statusText;
    // 1-based.
    std::optional<int> line;

    QString statusLabel() const;
    // The open questions of a Markdown text, in document order; any text is accepted.
    static QList<KnowledgeOpenQuestion> parse(const QString& text);

    bool operator==(const KnowledgeOpenQuestion&) const = default;
    QString toString() const;
};

size_t qHash(const KnowledgeOpenQuestion& question, size_t seed = 0);
void PrintTo(const KnowledgeOpenQuestion& question, std::ostream* out);

} // namespace varnel::renewal_app
