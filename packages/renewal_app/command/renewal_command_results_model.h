#pragma once
// The command search's state behind its dialog and results view: whether the dialog is open, the
// lower-cased search text and the entries it lists. Every choice closes the dialog first and then
// runs its action, so an action that changes the destination finds the dialog already gone.

#include "renewal_app/command/renewal_command_entries.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

struct RenewalCommandActions {
    std::function<void(QString path)> onSelectProject;
    std::function<void(RenewalSession session)> onOpenSession;
    std::function<void()> onHome;
    std::function<void()> onSettings;
    // None without a workspace: the entry is shown but cannot be pressed.
    std::function<void()> onWorkspaceSearch;
    std::function<void()> onDeploy;
    std::function<void()> onStoreScreenshots;
    std::function<void()> onResources;
};

class RenewalCommandResultsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(QString search READ search NOTIFY entriesChanged)
    // Maps of label, key and enabled, in list order.
    Q_PROPERTY(QVariantList entries READ entryList NOTIFY entriesChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit RenewalCommandResultsModel(QObject* parent = nullptr);

    void setProjects(QList<projects_app::ProjectEntry> projects);
    void setSessions(QList<RenewalSession> sessions);
    void setActions(RenewalCommandActions actions);

    bool open() const { return open_; }
    // Closing forgets the search: each opening starts empty.
    void setOpen(bool open);
    const QString& search() const { return search_; }
    const QList<RenewalCommandEntry>& entries() const { return entries_; }
    QVariantList entryList() const;
    QString title() const { return QStringLiteral("검색 · 명령"); }
    QString placeholder() const { return QStringLiteral("앱 또는 세션 검색"); }
    QVariant dialogStyle() const;

    Q_INVOKABLE void setTyped(const QString& text);
    // Closes the dialog, then runs the entry's action. A disabled entry does nothing.
    Q_INVOKABLE void choose(int row);
    Q_INVOKABLE void close() { setOpen(false); }

signals:
    void openChanged();
    void entriesChanged();

private:
    void refresh();

    QList<projects_app::ProjectEntry> projects_;
    QList<RenewalSession> sessions_;
    RenewalCommandActions actions_;
    bool open_ = false;
    QString search_;
    QList<RenewalCommandEntry> entries_;
};

} // namespace varnel::renewal_app
