#pragma once
// The trace view's edge painter: it strokes what the view model's edge list gives, again on every
// change of the motion or the focus.

#include "renewal_app/knowledge/trace/knowledge_trace_view_model.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class KnowledgeTraceEdges : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::renewal_app::KnowledgeTraceViewModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit KnowledgeTraceEdges(QQuickItem* parent = nullptr);

    KnowledgeTraceViewModel* model() const { return model_; }
    void setModel(KnowledgeTraceViewModel* model);
    void paint(QPainter* painter) override;

signals:
    void modelChanged();

private:
    QPointer<KnowledgeTraceViewModel> model_;
    QMetaObject::Connection revision_;
};

} // namespace varnel::renewal_app
