#pragma once
// The knowledge Markdown view's blocks for QML: one map per block (kind, level, marker, depths,
// spans, and a table's headers, cells, fixed widths and minimum width).

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class KnowledgeMarkdownModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY changed)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)

public:
    using QObject::QObject;

    const QString& text() const { return text_; }
    void setText(const QString& text);
    double textScale() const { return textScale_; }
    void setTextScale(double textScale);
    const QVariantList& blocks() const { return blocks_; }

signals:
    void changed();

private:
    void rebuild();

    QString text_;
    double textScale_ = 1;
    QVariantList blocks_;
};

} // namespace varnel::renewal_app
