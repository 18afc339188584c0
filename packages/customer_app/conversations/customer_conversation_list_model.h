#pragma once
// What the conversation list shows: the entries sorted pinned first and then newest first, kept when
// their title holds the trimmed query (case aside), grouped under "고정됨" or their day label, groups
// in the order their label first occurs. The view only lays the rows out.

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

struct CustomerConversationEntry {
    QString id;
    QString title;
    QDateTime updatedAt;
    bool operator==(const CustomerConversationEntry&) const = default;
};

struct CustomerConversationGroup {
    QString label;
    QList<CustomerConversationEntry> entries;
    bool operator==(const CustomerConversationGroup&) const = default;
};

// "오늘", "지난 7일" or "<M>월 <D>일", by the calendar dates of both moments in local time.
QString conversationDayLabel(const QDateTime& at, const QDateTime& now);

QList<CustomerConversationGroup> groupConversations(const QList<CustomerConversationEntry>& entries, const QSet<QString>& pinnedIds,
                                                    const QString& query, const QDateTime& now);

class CustomerConversationListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Records of "id", "title" and "updatedAt" (a date).
    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY changed)
    Q_PROPERTY(QStringList pinnedIds READ pinnedIds WRITE setPinnedIds NOTIFY changed)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY changed)
    Q_PROPERTY(bool searchOpen READ searchOpen WRITE setSearchOpen NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // One record per group: "label" and "entries" (records of "id", "title", "pinned").
    Q_PROPERTY(QVariantList groups READ groupValues NOTIFY changed)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY changed)

public:
    using QObject::QObject;

    const QVariantList& entries() const { return entries_; }
    void setEntries(const QVariantList& entries);
    const QStringList& pinnedIds() const { return pinnedIds_; }
    void setPinnedIds(const QStringList& ids);
    const QDateTime& now() const { return now_; }
    void setNow(const QDateTime& now);
    bool searchOpen() const { return searchOpen_; }
    // Closing also empties the query.
    void setSearchOpen(bool open);
    const QString& query() const { return query_; }
    void setQuery(const QString& query);

    QList<CustomerConversationGroup> groups() const;
    QVariantList groupValues() const;
    bool noMatch() const;

signals:
    void changed();

private:
    QVariantList entries_;
    QStringList pinnedIds_;
    QDateTime now_;
    bool searchOpen_ = false;
    QString query_;
};

} // namespace varnel::customer_app
