/*
 * Turns question entries into the maps QML reads, and passes a chosen row back to the owner's
 * callback. The entries and the rows are rebuilt together in the same order, so a row index from
 * QML also finds its entry.
 */
#include "renewal_app/knowledge/views/knowledge_questions_pane_model.h"

#include "renewal_app/knowledge/views/knowledge_pane_rules.h"
#include "ui/surface/varnel_alert_style.h"

#include <QVariantMap>

namespace varnel::renewal_app {
namespace {

// Anything but the two named tones becomes Info, including the empty tone of a question without a
// status.
int toneOf(const QString& tone)
{
    if (tone == QStringLiteral("danger"))
        return ui::VarnelAlertStyle::Danger;
    if (tone == QStringLiteral("warning"))
        return ui::VarnelAlertStyle::Warning;
    return ui::VarnelAlertStyle::Info;
}

} // namespace

void KnowledgeQuestionsPaneModel::setQuestions(const QList<KnowledgeQuestionEntry>& questions)
{
    questions_ = questions;
    rows_.clear();
    for (const KnowledgeQuestionEntry& entry : questions_) {
        const KnowledgeOpenQuestion& question = entry.question;
        const KnowledgeQuestionBadge badge = knowledgeQuestionBadge(question);
        // A missing id shows as a dash here, while the answer key below falls back to the line or
        // text instead.
        rows_.append(QVariantMap{{QStringLiteral("id"), question.id.value_or(QStringLiteral("—"))},
                                 {QStringLiteral("text"), question.text},
                                 {QStringLiteral("related"), QStringLiteral("관련: ") + question.related.value_or(entry.document.title)},
                                 {QStringLiteral("problem"), badge.problem},
                                 {QStringLiteral("tone"), toneOf(badge.tone)},
                                 {QStringLiteral("label"), badge.label},
                                 {QStringLiteral("key"), knowledgeQuestionAnswerKey(entry.document.path, question)}});
    }
    emit changed();
}

void KnowledgeQuestionsPaneModel::answer(int index)
{
    // The index comes from QML, so one outside the current entries is ignored, as is a call before
    // a callback is set.
    if (index >= 0 && index < questions_.size() && onAnswer_)
        onAnswer_(questions_[index]);
}

bool KnowledgeQuestionsPaneModel::oneLine(double width, double textScale) { return knowledgeQuestionOneLine(width, textScale); }

} // namespace varnel::renewal_app
