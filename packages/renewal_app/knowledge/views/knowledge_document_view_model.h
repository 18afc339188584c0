#pragma once
// The document view's state: one document in the compact or the reading layout, its rule summary
// (read again only when the document changes), the split of its highlighted lines (again when the
// document or the range changes, with a fresh highlight key), the sub-line and the change warning.

#include "base/iso_time.h"
#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/documents/knowledge_rule_summary.h"
#include "renewal_app/knowledge/views/knowledge_document_reading.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeDocumentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool reading READ reading WRITE setReading NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(bool showsWarning READ showsWarning NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(bool hasSplit READ hasSplit NOTIFY changed)
    Q_PROPERTY(QString before READ before NOTIFY changed)
    Q_PROPERTY(QString cited READ cited NOTIFY changed)
    Q_PROPERTY(QString after READ after NOTIFY changed)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY changed)
    // Changes whenever the split is made again; the view scrolls to the highlight then.
    Q_PROPERTY(int highlightKey READ highlightKey NOTIFY changed)

public:
    using QObject::QObject;

    void setDocument(const KnowledgeDocument& document);
    void setReading(bool reading);
    void setChangedSources(const QStringList& sources);
    void setOrganizedAt(std::optional<Timestamp> organizedAt);
    // Absent: the current time when the text is made.
    void setNow(std::optional<Timestamp> now);
    void setRange(std::optional<KnowledgeLineRange> range);
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    void setOnReorganize(std::function<void()> onReorganize) { onReorganize_ = std::move(onReorganize); }

    const KnowledgeDocument& document() const { return document_; }
    const QString& path() const { return document_.path; }
    const QString& title() const { return document_.title; }
    bool reading() const { return reading_; }
    QString subline() const;
    bool showsWarning() const { return reading_ && !changedSources_.isEmpty(); }
    QString warning() const { return knowledgeChangeWarning(changedSources_); }
    bool hasSplit() const { return split_.has_value(); }
    QString before() const { return split_ ? split_->before : QString(); }
    QString cited() const { return split_ ? split_->cited : QString(); }
    QString after() const { return split_ ? split_->after : QString(); }
    QString bodyText() const { return knowledgeBodyText(document_.text); }
    int highlightKey() const { return highlightKey_; }
    // How many times the rule summary was read: it is kept per document.
    int summaryReads() const { return summaryReads_; }

    Q_INVOKABLE void close();
    Q_INVOKABLE void reorganize();
    Q_INVOKABLE static bool tight(bool reading, double textScale, double screenHeight)
    {
        return knowledgeReadingTight(reading, textScale, screenHeight);
    }

signals:
    void changed();

private:
    void resplit();

    KnowledgeDocument document_;
    bool hasDocument_ = false;
    bool reading_ = false;
    QStringList changedSources_;
    std::optional<Timestamp> organizedAt_;
    std::optional<Timestamp> now_;
    std::optional<KnowledgeLineRange> range_;
    std::optional<KnowledgeRuleSummary> summary_;
    std::optional<KnowledgeTextSplit> split_;
    int highlightKey_ = 0;
    int summaryReads_ = 0;
    std::function<void()> onClose_;
    std::function<void()> onReorganize_;
};

} // namespace varnel::renewal_app
