#pragma once
// The chat-mode sidebar decided without a window: its fixed rows, the search field's open state and
// query, and the conversations filtered by the query and grouped by age in local time. The clock is
// the caller's so that "today" can be fixed.

#include "base/clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace varnel::shell_app {

struct VarnelSidebarConversation {
    QString key;
    std::optional<QString> status;
    QString title;

    bool operator==(const VarnelSidebarConversation&) const = default;
};

struct VarnelSidebarInputs {
    QString title;
    std::function<void()> onBack;
    std::function<void()> onNewConversation;
    QList<VarnelSidebarConversation> conversations;
    std::optional<QString> selectedKey;
    QHash<QString, QDateTime> times;
    std::function<void(const QString& key)> onSelect;
};

struct VarnelSidebarRow {
    QString key;
    QString title;
    bool selected = false;
    // A busy glyph announced with the status ("진행 중", "실행 중").
    bool busy = false;
    // The status in small muted text, or the busy glyph's announcement.
    QString statusText;

    bool operator==(const VarnelSidebarRow&) const = default;
};

struct VarnelSidebarGroup {
    // "오늘", "지난 7일", "이전 대화", "대화".
    QString title;
    QList<VarnelSidebarRow> rows;

    bool operator==(const VarnelSidebarGroup&) const = default;
};

struct VarnelSidebarPlan {
    double width = 260;
    double gapAfterActions = 16;
    double gapAfterSearch = 8;
    double gapBetweenGroups = 16;
    bool searchOpen = false;
    QList<VarnelSidebarGroup> groups;
    // "아직 대화가 없습니다" or "검색 결과가 없습니다" in place of the groups; empty when groups show.
    QString emptyText;
    // Muted label text, 10 at the sides and 6 above and below.
    double emptyHorizontalPadding = 10;
    double emptyVerticalPadding = 6;
};

// "varnel.sidebar.session." and the conversation's key.
QString varnelSidebarRowKey(const QString& conversationKey);

// The conversations kept by the query, grouped by age.
QList<VarnelSidebarGroup> groupVarnelConversations(const VarnelSidebarInputs& inputs, const QString& query,
    const QDateTime& now);

// The view state kept for the sidebar's life: the search field's open flag and the query.
class VarnelSidebarState : public QObject {
    Q_OBJECT

public:
    explicit VarnelSidebarState(const Clock& clock, QObject* parent = nullptr);

    bool searchOpen() const { return searchOpen_; }
    const QString& query() const { return query_; }
    // Opening asks the field for focus; closing clears the field and the query.
    void toggleSearch();
    void setQuery(const QString& query);

    VarnelSidebarPlan plan(const VarnelSidebarInputs& inputs) const;

signals:
    void changed();
    // The search field takes focus as it opens.
    void focusSearchRequested();

private:
    const Clock& clock_;
    bool searchOpen_ = false;
    QString query_;
};

} // namespace varnel::shell_app
