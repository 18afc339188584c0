#pragma once
// The colours of the trace view and the evidence panel that carry meaning: the accent blue of the
// question, seeds, evidence and active path, the grey of everything else, the amber of the words
// not found and the fill of a focused card.

#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class KnowledgeTraceLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor focusedFill READ focusedFill CONSTANT)

public:
    using QObject::QObject;

    static QColor accent() { return knowledgeTraceAccent(); }
    static QColor grey() { return knowledgeTraceGrey(); }
    static QColor amber() { return QColor::fromRgba(0xFFE7A719); }
    static QColor focusedFill() { return QColor::fromRgba(0xFF262A30); }
};

} // namespace varnel::renewal_app
