#pragma once
// The open-questions tab: every open question of every document, one row each, with its id, text,
// related topic (else the document's title), status badge and answer key.

#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/documents/knowledge_open_question.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

struct KnowledgeQuestionEntry {
    KnowledgeDocument document;
    KnowledgeOpenQuestion question;
    bool operator==(const KnowledgeQuestionEntry&) const = default;
};

class KnowledgeQuestionsPaneModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One map per question: id, text, related, problem, tone (a VarnelAlertStyle tone), label, key.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    using QObject::QObject;

    void setQuestions(const QList<KnowledgeQuestionEntry>& questions);
    void setOnAnswer(std::function<void(const KnowledgeQuestionEntry&)> onAnswer) { onAnswer_ = std::move(onAnswer); }

    const QVariantList& rows() const { return rows_; }

    Q_INVOKABLE void answer(int index);
    Q_INVOKABLE static bool oneLine(double width, double textScale);

signals:
    void changed();

private:
    QList<KnowledgeQuestionEntry> questions_;
    QVariantList rows_;
    std::function<void(const KnowledgeQuestionEntry&)> onAnswer_;
};

} // namespace varnel::renewal_app
