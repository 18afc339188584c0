#pragma once
// The sidebar's QML face: the conversations and the selection as properties, the search state kept
// for the view's life, and the plan as lists. "Today" is read from the clock of the engine the view
// lives in, so a scene with a fixed clock fixes the groups.

#include "shell_app/sidebar/varnel_sidebar.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace varnel::shell_app {

class VarnelSidebarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    // One map per conversation: key, title, status (absent or empty for none), time (absent for none).
    Q_PROPERTY(QVariantList conversations READ conversations WRITE setConversations NOTIFY inputsChanged)
    // Empty when nothing is selected.
    Q_PROPERTY(QString selectedKey READ selectedKey WRITE setSelectedKey NOTIFY inputsChanged)
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY planChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY planChanged)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth CONSTANT)
    Q_PROPERTY(double gapAfterActions READ gapAfterActions CONSTANT)
    Q_PROPERTY(double gapAfterSearch READ gapAfterSearch CONSTANT)
    Q_PROPERTY(double gapBetweenGroups READ gapBetweenGroups CONSTANT)
    Q_PROPERTY(double emptyHorizontalPadding READ emptyHorizontalPadding CONSTANT)
    Q_PROPERTY(double emptyVerticalPadding READ emptyVerticalPadding CONSTANT)
    // One map per group: title, rows (maps: key, conversation, title, selected, busy, statusText).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY planChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY planChanged)

public:
    explicit VarnelSidebarModel(QObject* parent = nullptr);
    ~VarnelSidebarModel() override;

    QString title() const { return inputs_.title; }
    void setTitle(const QString& title);
    QVariantList conversations() const { return conversations_; }
    void setConversations(const QVariantList& conversations);
    QString selectedKey() const { return inputs_.selectedKey.value_or(QString()); }
    void setSelectedKey(const QString& key);
    bool searchOpen() const;
    QString query() const;
    void setQuery(const QString& query);
    double sidebarWidth() const { return VarnelSidebarPlan{}.width; }
    double gapAfterActions() const { return VarnelSidebarPlan{}.gapAfterActions; }
    double gapAfterSearch() const { return VarnelSidebarPlan{}.gapAfterSearch; }
    double gapBetweenGroups() const { return VarnelSidebarPlan{}.gapBetweenGroups; }
    double emptyHorizontalPadding() const { return VarnelSidebarPlan{}.emptyHorizontalPadding; }
    double emptyVerticalPadding() const { return VarnelSidebarPlan{}.emptyVerticalPadding; }
    QVariantList groups() const;
    QString emptyText() const { return plan_.emptyText; }

    Q_INVOKABLE void toggleSearch();
    // A row pressed, by its conversation's key.
    Q_INVOKABLE void select(const QString& conversationKey);

signals:
    void inputsChanged();
    void planChanged();
    void focusSearchRequested();
    void conversationSelected(const QString& key);

private:
    class EngineClock;
    void replan();

    std::unique_ptr<EngineClock> clock_;
    std::unique_ptr<VarnelSidebarState> state_;
    VarnelSidebarInputs inputs_;
    QVariantList conversations_;
    VarnelSidebarPlan plan_;
};

} // namespace varnel::shell_app
