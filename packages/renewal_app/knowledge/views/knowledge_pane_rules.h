#pragma once
// The choices the knowledge page's documents and questions panes and its toolbar make before
// painting: the documents' order and the current one, which layout a width takes, a question row's
// key and badge, the toolbar's identity text and buttons.

#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/documents/knowledge_open_question.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::renewal_app {

// Sections 01 to 08 by section, glossaries last, equal keys by path.
QList<KnowledgeDocument> knowledgeDocumentOrder(const QList<KnowledgeDocument>& documents);
// The selected document when it is among them, else the first; none without documents.
std::optional<KnowledgeDocument> knowledgeCurrentDocument(const QList<KnowledgeDocument>& documents,
                                                          const std::optional<KnowledgeDocument>& selected);
// The navigation column from 720 wide while 14 scaled stays at most 21; else the select field.
bool knowledgeDocumentsUseNavigation(double width, double textScale);

// "knowledge.question.answer.<path>.<id, else line, else text>".
QString knowledgeQuestionAnswerKey(const QString& documentPath, const KnowledgeOpenQuestion& question);

struct KnowledgeQuestionBadge {
    // The application's problem badge (shown selected) with a tone; else the kit's neutral label.
    bool problem = false;
    // "danger", "warning" or "info" for a problem badge.
    QString tone;
    QString label;
    bool operator==(const KnowledgeQuestionBadge&) const = default;
};
KnowledgeQuestionBadge knowledgeQuestionBadge(const KnowledgeOpenQuestion& question);
// A question row's one line from 600 × the text scale.
bool knowledgeQuestionOneLine(double width, double textScale);

// The first user-perceived character of the title, or "?".
QString knowledgeAvatarText(const QString& title);
// One row from 960 × the text scale, else two.
bool knowledgeToolbarOneRow(double width, double textScale);
// The larger of 32 and 1.4 × 14 scaled: the tabs' item height and minimum width.
double knowledgeTabItemSize(double textScale);

} // namespace varnel::renewal_app
