#pragma once
// The terminal section of the settings: the scrollback length and the shell of the workspace's
// terminals. It shows the stored values, writes a choice at once (showing it before the write ends
// and putting the old value back when the write fails), and says when a change takes effect: the
// shell only once the workspace is opened again.

#include "settings_app/terminal/terminal_settings_store.h"
#include "settings_app/terminal/terminal_shell_option.h"

#include "base/lifetime.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace varnel::settings_app {

class TerminalSection : public QObject {
    Q_OBJECT
    // A number, or undefined while loading.
    Q_PROPERTY(QVariant scrollbackLines READ scrollbackLines NOTIFY changed)
    // The stored id when the catalog offers it, else undefined.
    Q_PROPERTY(QVariant shellId READ selectedShell NOTIFY changed)
    // [{ id, label, enabled }] in the catalog's order.
    Q_PROPERTY(QVariantList shells READ shells CONSTANT)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    // The shell choice's identity: a new one rebuilds the control from the stored value.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static inline const QString reopenHint = QStringLiteral("셸 변경은 작업 공간을 다시 열면 적용돼요.");
    static inline const QString missingShellText = QStringLiteral("고른 셸이 이 컴퓨터에 없어요. 다른 셸을 골라 주세요.");
    static inline const QString notSavedText = QStringLiteral("터미널 설정을 저장하지 못했어요. 다시 골라 주세요.");

    // `activeShellId` and `loadError` come from the open workspace's profile; both none without one.
    // `options` are the shell catalog's, made once when the section first shows.
    TerminalSection(TerminalSettingsStore store, std::optional<QString> activeShellId, std::optional<QString> loadError,
                    QList<TerminalShellOption> options, QObject* parent = nullptr);

    QVariant scrollbackLines() const;
    QVariant selectedShell() const;
    QVariantList shells() const;
    bool enabled() const { return settings_ && !saving_; }
    int revision() const { return revision_; }
    QString hint() const;
    QString error() const;

    Q_INVOKABLE void chooseLines(int lines);
    Q_INVOKABLE void chooseShell(const QString& id);

signals:
    void changed();

private:
    struct Settings {
        int lines = TerminalSettingsStore::defaultScrollbackLines;
        QString shellId;
    };

    QCoro::Task<void> load();
    QCoro::Task<void> save(Settings next, bool shell);
    bool reopenNeeded() const;

    TerminalSettingsStore store_;
    std::optional<QString> activeShellId_;
    std::optional<QString> loadError_;
    QList<TerminalShellOption> options_;
    std::optional<Settings> settings_;
    bool saving_ = false;
    std::optional<QString> error_;
    bool shellSaved_ = false;
    int revision_ = 0;
    varnel::Lifetime lifetime_{QStringLiteral("the terminal section")};
};

} // namespace varnel::settings_app
