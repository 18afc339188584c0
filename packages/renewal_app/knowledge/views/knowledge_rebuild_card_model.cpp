/*
 * Keeps the card state computed from the latest progress report and exposes it to QML. A new
 * report replaces the whole state before the signal goes out, so bindings never mix two reports.
 */
#include "renewal_app/knowledge/views/knowledge_rebuild_card_model.h"

#include <QVariantMap>

namespace varnel::renewal_app {

// Starting from the no-report state gives the card its heading and notes before setProgress is
// first called.
KnowledgeRebuildCardModel::KnowledgeRebuildCardModel(QObject* parent) : QObject(parent), state_(knowledgeRebuildCard(std::nullopt)) {}

void KnowledgeRebuildCardModel::setProgress(const std::optional<knowledge_graph::KnowledgeReadProgress>& progress)
{
    state_ = knowledgeRebuildCard(progress);
    emit changed();
}

QVariantList KnowledgeRebuildCardModel::steps() const
{
    QVariantList out;
    for (const KnowledgeRebuildStep& step : state_.steps)
        // Status in the kit's order: done, current, todo, failed.
        out.append(QVariantMap{{QStringLiteral("title"), step.title},
                               {QStringLiteral("status"), int(step.status)},
                               {QStringLiteral("note"), step.note},
                               {QStringLiteral("icon"), step.icon}});
    return out;
}

} // namespace varnel::renewal_app
