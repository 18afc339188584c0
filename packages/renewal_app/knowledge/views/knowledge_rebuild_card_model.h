#pragma once
// The rebuild card's texts for QML over the corpus reader's last report (none before the first).

#include "knowledge_graph/corpus/knowledge_read_progress.h"
#include "renewal_app/knowledge/views/knowledge_rebuild_steps.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeRebuildCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // A number between 0 and 1, or undefined for an indeterminate bar.
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    // Maps of title, status (the kit's step status), note and icon.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)

public:
    explicit KnowledgeRebuildCardModel(QObject* parent = nullptr);

    void setProgress(const std::optional<knowledge_graph::KnowledgeReadProgress>& progress);

    const QString& heading() const { return state_.heading; }
    QVariant value() const { return state_.value ? QVariant(*state_.value) : QVariant(); }
    QVariantList steps() const;
    const QStringList& notes() const { return state_.notes; }

signals:
    void changed();

private:
    KnowledgeRebuildCardState state_;
};

} // namespace varnel::renewal_app
