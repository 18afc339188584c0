/*
 * Derives what the tab strip shows and whether a tab is live from its status variant, and releases
 * the tab's signal connections and source watch. A session pointer exists only in the attached
 * state, so null means starting or failed.
 */
#include "terminal_app/session/terminal_session_entry.h"

namespace varnel::terminal_app {

terminal::VarnelXtermSession* TerminalSessionEntry::session() const
{
    const auto* attached = std::get_if<TerminalSessionAttached>(&status);
    return attached ? attached->session.get() : nullptr;
}

bool TerminalSessionEntry::isRunning() const
{
    if (isStarting())
        return true;
    const auto* current = session();
    return current && current->isRunning();
}

QString TerminalSessionEntry::displayLabel() const
{
    const auto* current = session();
    if (!current)
        return isFailed() ? title + QStringLiteral(" (실패)") : title;
    QString label = title;
    const QString child = current->title().value_or(QString()).trimmed();
    if (!child.isEmpty()) {
        const QString shortTitle = shortTerminalTitle(child);
        if (!shortTitle.isEmpty() && shortTitle != title)
            label = title + QStringLiteral(" · ") + shortTitle;
    }
    // Tests presence, not value, so exit code 0 is shown as well.
    if (current->exitCode())
        label += QStringLiteral(" (종료 %1)").arg(*current->exitCode());
    return label;
}

void TerminalSessionEntry::stopListening()
{
    // The list is emptied before disconnecting, so a second call finds nothing to do.
    for (const auto& connection : std::exchange(listening, {}))
        QObject::disconnect(connection);
}

void TerminalSessionEntry::disposeSourceWatch()
{
    if (auto watch = std::exchange(sourceWatch, nullptr))
        watch->dispose();
}

QString shortTerminalTitle(const QString& title)
{
    QString out = title;
    // "user@host:/srv/app" becomes "/srv/app" and then "app". A title ending in ":" becomes empty,
    // and displayLabel then shows the tab's own title.
    const qsizetype colon = out.lastIndexOf(u':');
    if (colon >= 0)
        out = out.mid(colon + 1);
    const QStringList pieces = out.split(u'/', Qt::SkipEmptyParts);
    if (!pieces.isEmpty())
        out = pieces.last();
    if (out.size() <= 24)
        return out;
    return out.left(23) + QStringLiteral("…");
}

} // namespace varnel::terminal_app
