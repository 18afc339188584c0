#include "renewal_app/theme/renewal_project_icon_search.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::renewal_app {

const QStringList& projectIconNames()
{
    static const QStringList names{
        QStringLiteral("ic_logo_macos.png"), QStringLiteral("ic_logo_radius.png"), QStringLiteral("ic_logo_round.png"),
        QStringLiteral("ic_logo_play_store.png"), QStringLiteral("app_icon.png"), QStringLiteral("ic_launcher.png"),
        QStringLiteral("icon.png"), QStringLiteral("logo.png"), QStringLiteral("app_icon.webp"), QStringLiteral("icon.webp"),
        QStringLiteral("app_icon.svg"), QStringLiteral("icon.svg"), QStringLiteral("logo.svg"),
    };
    return names;
}

std::optional<QString> findIconInFolder(const QString& folder)
{
    const QString icons = folder + QStringLiteral("/assets/icons/");
    for (const QString& name : projectIconNames()) {
        // QFileInfo follows a link to its target, as opening the file would; a missing or
        // unreadable entry reads as not a file and is skipped.
        const QFileInfo info(icons + name);
        if (info.isFile() && info.size() > 0 && info.size() <= kProjectIconMaxBytes)
            return info.filePath();
    }
    return std::nullopt;
}

std::optional<QString> findProjectIconNow(const QString& root)
{
    const QString trimmed = QDir::cleanPath(root);
    const QString nested = trimmed + QStringLiteral("/app/") + QFileInfo(trimmed).fileName();
    if (auto hit = findIconInFolder(nested))
        return hit;
    if (auto hit = findIconInFolder(trimmed))
        return hit;
    const QDir apps(trimmed + QStringLiteral("/app"));
    if (!apps.exists())
        return std::nullopt;
    std::optional<QString> found;
    const QFileInfoList entries = apps.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isDir() || entry.absoluteFilePath() == QFileInfo(nested).absoluteFilePath())
            continue;
        if (auto hit = findIconInFolder(entry.filePath())) {
            if (found)
                return std::nullopt;
            found = hit;
        }
    }
    return found;
}

QCoro::Task<std::optional<QString>> findProjectIcon(QString root)
{
    // At most a few dozen metadata look-ups: cheap enough for the event loop, and a task keeps the
    // view's follow-up the same if the search ever moves off it.
    co_return findProjectIconNow(root);
}

} // namespace varnel::renewal_app
