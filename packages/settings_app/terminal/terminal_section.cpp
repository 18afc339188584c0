/*
 * Keeps the stored length and shell together in `settings_`, which stays empty until load(),
 * started by the constructor, has read both. The getters work from that value and the choose
 * methods do nothing while it is empty. A choice copies the current settings, changes one field
 * and hands the copy to save(), which shows it, writes it and then keeps it or rolls it back.
 * `saving_` blocks a second choice during a write.
 */
#include "settings_app/terminal/terminal_section.h"

#include "base/async.h"

#include <QCoroTimer>

namespace varnel::settings_app {

TerminalSection::TerminalSection(TerminalSettingsStore store, std::optional<QString> activeShellId, std::optional<QString> loadError,
                                 QList<TerminalShellOption> options, QObject* parent)
    : QObject(parent),
      store_(store),
      activeShellId_(std::move(activeShellId)),
      loadError_(std::move(loadError)),
      options_(std::move(options))
{
    varnel::detach(load(), QStringLiteral("reading the terminal settings"));
}

QCoro::Task<void> TerminalSection::load()
{
    // The section can be destroyed while this coroutine is suspended, so members are touched after
    // a wait only once the guard says it is still alive.
    const LifetimeGuard guard = lifetime_.guard();
    // From the next turn of the event loop: the view shows the section loading before any value.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!guard.alive())
        co_return;
    // The copy lives in the coroutine's frame, so the second read does not need the section and
    // one check after both reads is enough.
    const TerminalSettingsStore store = store_;
    const int lines = co_await store.scrollbackLines();
    const QString shell = co_await store.shellId();
    if (!guard.alive())
        co_return;
    settings_ = Settings{lines, shell};
    emit changed();
}

QVariant TerminalSection::scrollbackLines() const { return settings_ ? QVariant(settings_->lines) : QVariant(); }

QVariant TerminalSection::selectedShell() const
{
    if (!settings_)
        return {};
    // An option that is listed but not available still matches here; error() is what reports it.
    for (const TerminalShellOption& option : options_)
        if (option.id == settings_->shellId)
            return option.id;
    return {};
}

QVariantList TerminalSection::shells() const
{
    QVariantList out;
    for (const TerminalShellOption& option : options_)
        out.append(QVariantMap{{QStringLiteral("id"), option.id},
                               {QStringLiteral("label"), option.available ? option.label : option.label + QStringLiteral(" (설치 안됨)")},
                               {QStringLiteral("enabled"), option.available}});
    return out;
}

bool TerminalSection::reopenNeeded() const
{
    if (!settings_)
        return false;
    // With "zsh" active, saving "bash" asks for a reopen and going back to "zsh" withdraws it.
    // Without an active id there is nothing to compare, so one successful shell save is enough.
    return activeShellId_ ? *activeShellId_ != settings_->shellId : shellSaved_;
}

QString TerminalSection::hint() const { return reopenNeeded() && !saving_ ? reopenHint : QString(); }

QString TerminalSection::error() const
{
    // A failed save comes first, then a stored shell that cannot be used, and the workspace's load
    // error only when neither applies.
    if (error_)
        return *error_;
    if (settings_) {
        const bool offered = std::any_of(options_.begin(), options_.end(), [this](const TerminalShellOption& option) {
            return option.available && option.id == settings_->shellId;
        });
        if (!offered)
            return missingShellText;
    }
    return loadError_.value_or(QString());
}

void TerminalSection::chooseLines(int lines)
{
    if (!enabled())
        return;
    Settings next = *settings_;
    next.lines = lines;
    varnel::detach(save(next, false), QStringLiteral("saving the scrollback length"));
}

void TerminalSection::chooseShell(const QString& id)
{
    if (!enabled())
        return;
    Settings next = *settings_;
    next.shellId = id;
    varnel::detach(save(next, true), QStringLiteral("saving the terminal shell"));
}

QCoro::Task<void> TerminalSection::save(Settings next, bool shell)
{
    const LifetimeGuard guard = lifetime_.guard();
    const Settings before = *settings_;
    // Set before the first wait, so enabled() turns false at once and two writes never overlap;
    // `before` therefore holds no unconfirmed value.
    saving_ = true;
    error_.reset();
    settings_ = next;
    emit changed();
    const TerminalSettingsStore store = store_;
    bool failed = false;
    try {
        if (shell) {
            co_await store.setShellId(next.shellId);
        } else {
            co_await store.setScrollbackLines(next.lines);
        }
    } catch (...) {
        // Only noted here, because the section may be gone by now and the guard has to be asked
        // before the rollback.
        failed = true;
    }
    if (!guard.alive())
        co_return;
    if (failed) {
        settings_ = before;
        error_ = notSavedText;
        if (shell)
            ++revision_;
    } else if (shell) {
        shellSaved_ = true;
    }
    saving_ = false;
    emit changed();
}

} // namespace varnel::settings_app
