#pragma once
// Watches a preview run's sources — the app package's "lib", "assets" and "web", and "lib" and
// "assets" of each local package it depends on — and after 250 ms without changes reports whether
// they call for a hot reload (Dart code) or a hot restart (assets, web shell). The manager starts
// it with the run and disposes it with the run.

#include "base/clock.h"
#include "runner/output/flutter_reload_event.h"
#include "workspace/watch/directory_watch_source.h"
#include "workspace/watch/folder_tree_watch.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::runner {

class PreviewSourceWatch {
public:
    static constexpr std::chrono::milliseconds kDebounce{250};

    struct Options {
        // Folder watches for the native trees; one shared system source when none is given.
        std::shared_ptr<workspace::DirectoryWatchSource> source;
        varnel::TimerSource* timers = &varnel::RealTimerSource::instance();
        // How often a folder reached through a link is compared with its last status.
        std::chrono::milliseconds pollInterval = workspace::PollingFolderTreeWatch::kInterval;
    };

    PreviewSourceWatch(const QString& directory, std::function<void(FlutterReloadKind)> onReflect, QList<QString> workspacePackages,
                       Options options);
    PreviewSourceWatch(const QString& directory, std::function<void(FlutterReloadKind)> onReflect, QList<QString> workspacePackages);
    virtual ~PreviewSourceWatch();

    // The folders of the local packages the app package at `directory` depends on, as its
    // ".dart_tool" records them; empty when anything on the way is missing or malformed.
    static QList<QString> workspacePackagesOf(const QString& directory);

    // Begins watching the folders that exist; returns at once. Only the first call counts.
    virtual void start();
    // Drops the pending change unreported and closes every watch; nothing is reported afterwards.
    virtual void dispose();

    std::optional<FlutterReloadKind> kindOf(const QString& path) const;
    const QString& directory() const { return directory_; }
    const QList<QString>& workspacePackages() const { return workspacePackages_; }
    // The folders watched, each with the path its watch follows (the link's target when they differ).
    QList<std::pair<QString, QString>> watchedFolders() const;

protected:
    // For stand-ins that replace the whole watch.
    PreviewSourceWatch();

private:
    struct Subscription {
        QString folder;
        std::unique_ptr<workspace::FolderTreeWatch> watch;
    };
    void watchFolder(const QString& folder);
    void onChange(const QString& path);

    QString directory_;
    std::function<void(FlutterReloadKind)> onReflect_;
    QList<QString> workspacePackages_;
    Options options_;
    std::vector<Subscription> subscriptions_;
    std::optional<FlutterReloadKind> pending_;
    quint64 timerGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool started_ = false;
    bool disposed_ = false;
};

using PreviewSourceWatchFactory = std::function<std::unique_ptr<PreviewSourceWatch>(
    const QString& packageDirectory, std::function<void(FlutterReloadKind)> onChange)>;

// The watch the manager makes for a preview: over the system's folder watches, with the local
// packages of `packageDirectory`, its quiet period and polling timed by `timers`.
PreviewSourceWatchFactory systemPreviewSourceWatches(varnel::TimerSource& timers = varnel::RealTimerSource::instance());

} // namespace varnel::runner
