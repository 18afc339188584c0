#pragma once
// The terminal settings over the application's preferences: which shell the workspace's terminals
// start and how many lines a terminal keeps. The store keeps nothing of its own, so any number of
// stores over one preference store agree. Reads never fail: anything unexpected reads as the
// default. Writes of a value outside the offered set are ignored.

#include "core/contract/preferences_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace varnel::settings_app {

class TerminalSettingsStore {
public:
    static constexpr int defaultScrollbackLines = 10000;
    static inline const QString shellKey = QStringLiteral("varnel.terminal.shell");
    static inline const QString scrollbackKey = QStringLiteral("varnel.terminal.scrollback_lines");
    static inline const QString systemShellId = QStringLiteral("system");
    static inline const QString shellWriteFailedText = QStringLiteral("셸 설정을 저장하지 못했어요. 다시 골라 주세요.");
    static inline const QString scrollbackWriteFailedText = QStringLiteral("터미널 설정을 저장하지 못했어요. 다시 골라 주세요.");

    // Every id a stored shell may have; the last three name shells of other desktops.
    static const QList<QString>& shellIds();
    static const QList<int>& scrollbackChoices();

    // The preferences outlive the store; without any, reads give the defaults and writes fail.
    explicit TerminalSettingsStore(core::PreferencesStore* preferences = nullptr) : preferences_(preferences) {}

    QCoro::Task<QString> shellId() const;
    // StateError with the shell write text when the preferences do not confirm the write.
    QCoro::Task<void> setShellId(QString id) const;
    QCoro::Task<int> scrollbackLines() const;
    // StateError with the scrollback write text when the preferences do not confirm the write.
    QCoro::Task<void> setScrollbackLines(int lines) const;

private:
    core::PreferencesStore* preferences_;
};

} // namespace varnel::settings_app
