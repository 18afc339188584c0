#pragma once
// Finding the program's views in a window and saving what the window shows, for the tests that run
// the whole entry in a window of their own.

#include "base/testing/run_task.h"
#include "varnel/tests/support/window_steps.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <chrono>
#include <memory>

namespace varnel::app::testing {

// An item anywhere in the window, also among items that have no QObject parent.
VARNEL_WALKS_FOREIGN_ITEMS inline QQuickItem* findInWindow(QQuickItem* item, const QString& key)
{
    if (!item)
        return nullptr;
    if (item->objectName() == key)
        return item;
    if (auto* found = item->findChild<QQuickItem*>(key))
        return found;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findInWindow(child, key))
            return found;
    return nullptr;
}

// Saves what the window shows at `path` once it has drawn `frames` more frames. False when the
// frames did not come or the image could not be written.
inline bool saveWindowAfterFrames(QQuickWindow& window, const QString& path, int frames = 40)
{
    if (!drawFrames(window, frames))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return window.grabWindow().save(path);
}

// The project's detail from its row on the apps page, through the row's menu and "개요 보기"; the
// menu may open in a window of its own, where its entry is pressed. True once the detail shows.
inline bool openProjectOverviewFromRow(QQuickWindow& window, const QString& folder, std::chrono::milliseconds limit)
{
    QQuickItem* root = window.contentItem();
    const auto toOverview = [] {
        for (QWindow* each : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(each); quick && quick->isVisible())
                if (QQuickItem* entry = itemWithText(quick->contentItem(), QStringLiteral("개요 보기")))
                    return entry;
        return static_cast<QQuickItem*>(nullptr);
    };
    const auto detailShown = [&] { return shown(findInWindow(root, QStringLiteral("renewal.project.detail"))); };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!detailShown() && std::chrono::steady_clock::now() < deadline) {
        if (QQuickItem* entry = toOverview()) {
            click(*entry->window(), entry);
            varnel::testing::pumpUntil(detailShown, std::chrono::milliseconds(2500));
            continue;
        }
        QQuickItem* menu = findInWindow(root, QStringLiteral("renewal.project.menu.") + folder);
        if (shown(menu))
            click(window, menu);
        varnel::testing::pumpUntil([&] { return toOverview() != nullptr; }, std::chrono::milliseconds(2500));
    }
    return detailShown();
}

} // namespace varnel::app::testing
