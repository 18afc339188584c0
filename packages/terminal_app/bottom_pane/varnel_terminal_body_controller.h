#pragma once
// What the bottom pane's terminal tab shows of a session manager, rebuilt on each of its change
// notifications: the session tabs with their status dots, the buttons of the session tab bar and
// the active session's body. Actions go to the manager (select, close, terminate) or to the
// workbench's callbacks; a button whose callback is absent is disabled.

#include "runner/targets/run_target.h"
#include "terminal_app/session/terminal_session_manager.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::terminal_app {

// The workbench's callbacks for the terminal tab's buttons.
struct TerminalBodyActions {
    std::function<void(const RunTarget&)> onRun;
    std::function<void()> onStopRun;
    std::function<void()> onRerun;
    std::function<void()> onPreview;
    // Absent without a terminal manager.
    std::function<void()> onNewTerminal;
};

class VarnelTerminalBodyController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The terminal body's controller is made by the bottom pane's.")
    Q_PROPERTY(bool hasManager READ hasManager NOTIFY changed)
    Q_PROPERTY(bool canOpenTerminal READ canOpenTerminal NOTIFY changed)
    // One map per session tab: id, label, active, status ("starting", "failed", "running" or
    // "exited") and statusText, the dot's accessible text.
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY changed)
    // The active entry's: "" for none, "starting", "failed" or "attached".
    Q_PROPERTY(QString activeStatus READ activeStatus NOTIFY changed)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY changed)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed)
    // The active entry's id and its session's identity: a restarted session gets a view of its own.
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY viewKeyChanged)
    Q_PROPERTY(bool showsKill READ showsKill NOTIFY changed)
    Q_PROPERTY(bool showsRerun READ showsRerun NOTIFY changed)
    Q_PROPERTY(bool showsStop READ showsStop NOTIFY changed)
    // One map per run button (the first four targets): key and label.
    Q_PROPERTY(QVariantList runButtons READ runButtons NOTIFY changed)

public:
    explicit VarnelTerminalBodyController(QObject* parent = nullptr);

    void setManager(TerminalSessionManager* manager);
    void setRunTargets(QList<RunTarget> targets);
    void setActions(TerminalBodyActions actions);

    bool hasManager() const { return manager_ != nullptr; }
    bool canOpenTerminal() const { return bool(actions_.onNewTerminal); }
    QVariantList sessions() const { return shown_.sessions; }
    QString activeStatus() const { return shown_.activeStatus; }
    QString failureTitle() const { return shown_.failureTitle; }
    QString failureMessage() const { return shown_.failureMessage; }
    QString viewKey() const { return viewKey_; }
    bool showsKill() const { return shown_.showsKill; }
    bool showsRerun() const { return shown_.showsRerun; }
    bool showsStop() const { return shown_.showsStop; }
    QVariantList runButtons() const { return shown_.runButtons; }

    Q_INVOKABLE void activate(const QString& id);
    Q_INVOKABLE void closeSession(const QString& id);
    Q_INVOKABLE void kill();
    Q_INVOKABLE void newTerminal();
    Q_INVOKABLE void preview();
    Q_INVOKABLE void rerun();
    Q_INVOKABLE void stopRun();
    Q_INVOKABLE void run(int index);
    // Gives a terminal view (a VarnelXtermView) the active entry's session.
    Q_INVOKABLE void attach(QQuickItem* view) const;

signals:
    void changed();
    void viewKeyChanged();

private:
    struct Shown {
        QVariantList sessions;
        QString activeStatus;
        QString failureTitle;
        QString failureMessage;
        bool showsKill = false;
        bool showsRerun = false;
        bool showsStop = false;
        QVariantList runButtons;
        bool hasManager = false;
        bool canOpenTerminal = false;
        bool operator==(const Shown&) const = default;
    };

    void refresh();
    TerminalSessionManager::EntryPtr activeEntry() const;

    QPointer<TerminalSessionManager> manager_;
    QMetaObject::Connection managerLink_;
    QList<RunTarget> runTargets_;
    TerminalBodyActions actions_;
    Shown shown_;
    QString viewKey_;
};

// The status of an entry as its dot names it: "starting", "failed", "running" or "exited".
QString sessionStatusName(const TerminalSessionEntry& entry);
// "시작 중", "실패", "실행 중" or "종료됨".
QString sessionStatusText(const TerminalSessionEntry& entry);

} // namespace varnel::terminal_app
