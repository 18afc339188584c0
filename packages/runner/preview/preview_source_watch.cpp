/*
 * Turns file changes below an app's source folders, and those of its local packages, into
 * debounced reload or restart requests. start opens the watches, whose changes go to onChange; it
 * asks kindOf what a path calls for, stores the answer in pending_ and starts a timer.
 * timerGeneration_ lets only the newest timer report, while alive_ and disposed_ silence timers
 * that wake after destruction or dispose. workspacePackagesOf works out the local packages from
 * the files in .dart_tool, and the factory at the end combines it with one shared watch source.
 */
#include "runner/preview/preview_source_watch.h"

#include "base/async.h"
#include "workspace/watch/inotify_watch_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace varnel::runner {

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// First path segment of `path` below `root`; ".." for a path outside it.
QString firstSegmentBelow(const QString& root, const QString& path)
{
    const QString relative = QDir(root).relativeFilePath(path);
    return relative.section(QLatin1Char('/'), 0, 0);
}

std::optional<FlutterReloadKind> appFolderKind(const QString& segment)
{
    if (segment == QLatin1String("lib"))
        return FlutterReloadKind::reload;
    if (segment == QLatin1String("assets") || segment == QLatin1String("web"))
        return FlutterReloadKind::restart;
    return std::nullopt;
}

// Differs from the app's rule in leaving out "web", which counts only in the app package itself.
std::optional<FlutterReloadKind> packageFolderKind(const QString& segment)
{
    if (segment == QLatin1String("lib"))
        return FlutterReloadKind::reload;
    if (segment == QLatin1String("assets"))
        return FlutterReloadKind::restart;
    return std::nullopt;
}

nlohmann::json readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("unreadable");
    return nlohmann::json::parse(file.readAll().toStdString());
}

QString text(const nlohmann::json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

PreviewSourceWatch::PreviewSourceWatch() = default;

PreviewSourceWatch::PreviewSourceWatch(const QString& directory, std::function<void(FlutterReloadKind)> onReflect,
                                       QList<QString> workspacePackages, Options options)
    : directory_(cleanAbsolute(directory)), onReflect_(std::move(onReflect)), workspacePackages_(std::move(workspacePackages)),
      options_(std::move(options))
{
    // Package paths get the same absolute, clean form as directory_, because kindOf and
    // watchFolder build on them as plain text.
    for (QString& package : workspacePackages_)
        package = cleanAbsolute(package);
    if (!options_.source)
        options_.source = std::make_shared<workspace::InotifyWatchSource>();
}

PreviewSourceWatch::PreviewSourceWatch(const QString& directory, std::function<void(FlutterReloadKind)> onReflect,
                                       QList<QString> workspacePackages)
    : PreviewSourceWatch(directory, std::move(onReflect), std::move(workspacePackages), Options{})
{
}

PreviewSourceWatch::~PreviewSourceWatch()
{
    *alive_ = false;
}

void PreviewSourceWatch::start()
{
    // directory_ is empty after the protected default constructor, and then there is nothing to
    // watch.
    if (started_ || disposed_ || directory_.isEmpty())
        return;
    started_ = true;
    for (const char* name : {"lib", "assets", "web"})
        watchFolder(directory_ + QLatin1Char('/') + QLatin1String(name));
    for (const QString& package : std::as_const(workspacePackages_)) {
        for (const char* name : {"lib", "assets"})
            watchFolder(package + QLatin1Char('/') + QLatin1String(name));
    }
}

void PreviewSourceWatch::watchFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    // A folder reached through a link reports none of its target's changes through the system's
    // watches of the link's side, so its target is compared by status instead.
    QString resolved = QFileInfo(folder).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = folder;
    std::unique_ptr<workspace::FolderTreeWatch> watch;
    if (resolved == folder)
        watch = std::make_unique<workspace::NativeFolderTreeWatch>(folder, options_.source);
    else
        watch = std::make_unique<workspace::PollingFolderTreeWatch>(resolved, *options_.timers, options_.pollInterval);
    const QString watched = watch->path();
    auto onTreeChange = [this, folder, watched](const workspace::TreeChange& change) {
        if (watched == folder) {
            onChange(change.path);
            return;
        }
        // Maps a change in the link's target back to the path below the app or package, since
        // kindOf knows only those. With /app/lib leading to /shared/lib, a change of
        // /shared/lib/a.dart is passed on as /app/lib/a.dart.
        onChange(folder + QLatin1Char('/') + QDir(watched).relativeFilePath(change.path));
    };
    // What cannot be watched only goes unreported; the preview still runs.
    watch->start(onTreeChange, [](const QString&) {});
    subscriptions_.push_back(Subscription{folder, std::move(watch)});
}

std::optional<FlutterReloadKind> PreviewSourceWatch::kindOf(const QString& path) const
{
    std::optional<FlutterReloadKind> hit = appFolderKind(firstSegmentBelow(directory_, path));
    // Packages are tried only while there is no hit, so the app's own folders come first. For a
    // package at /app/packages/core, the file /app/packages/core/lib/a.dart has "packages" as its
    // first segment below the app, which gives nothing, and then "lib" below the package, which
    // gives a reload.
    for (int i = 0; !hit && i < workspacePackages_.size(); ++i)
        hit = packageFolderKind(firstSegmentBelow(workspacePackages_[i], path));
    if (!hit)
        return std::nullopt;
    const QString name = QFileInfo(path).fileName();
    // Skips hidden files and names ending in a tilde, such as a.dart~, so they trigger nothing
    // even in a watched folder.
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('~')))
        return std::nullopt;
    // Below "lib" only Dart files count, while below "assets" and "web" any other file name calls
    // for a restart.
    if (*hit == FlutterReloadKind::reload && !name.endsWith(QLatin1String(".dart")))
        return std::nullopt;
    return hit;
}

void PreviewSourceWatch::onChange(const QString& path)
{
    if (disposed_)
        return;
    const std::optional<FlutterReloadKind> kind = kindOf(path);
    if (!kind)
        return;
    // A restart outranks a reload: once one is pending, later Dart changes in the same quiet
    // period cannot lower it.
    pending_ = pending_ == FlutterReloadKind::restart ? FlutterReloadKind::restart : *kind;
    // Each change makes the earlier timers stale. With changes at 0 and 100 ms, the first timer
    // wakes at 250 ms, finds generation 1 instead of 2 and stops; the second reports once at 350
    // ms.
    const quint64 generation = ++timerGeneration_;
    // Everything the coroutine needs is a parameter, because parameters are kept in its frame,
    // while captures would live in the lambda object, which is gone when onChange returns.
    auto wait = [](PreviewSourceWatch* self, std::shared_ptr<bool> alive, varnel::TimerSource* timers, quint64 generation) -> QCoro::Task<void> {
        co_await timers->sleep(kDebounce);
        // *alive has to be tested first: after destruction self dangles, and the other two tests
        // read through it.
        if (!*alive || self->disposed_ || generation != self->timerGeneration_)
            co_return;
        // Clears the pending kind before the callback runs, so a change arriving from then on
        // starts a new round.
        const std::optional<FlutterReloadKind> kind = std::exchange(self->pending_, std::nullopt);
        if (kind && self->onReflect_)
            self->onReflect_(*kind);
    };
    detach(wait(this, alive_, options_.timers, generation), QStringLiteral("preview source debounce"));
}

void PreviewSourceWatch::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++timerGeneration_;
    pending_.reset();
    // Moves the watches out of the object and into the coroutine's frame, so closing them one
    // after another can go on after this object is destroyed.
    std::vector<Subscription> subscriptions = std::exchange(subscriptions_, {});
    auto closeAll = [](std::vector<Subscription> subscriptions) -> QCoro::Task<void> {
        for (Subscription& subscription : subscriptions)
            co_await subscription.watch->close();
    };
    detach(closeAll(std::move(subscriptions)), QStringLiteral("closing the preview source watches"));
}

QList<std::pair<QString, QString>> PreviewSourceWatch::watchedFolders() const
{
    QList<std::pair<QString, QString>> out;
    for (const Subscription& subscription : subscriptions_)
        out.append({subscription.folder, subscription.watch->path()});
    return out;
}

QList<QString> PreviewSourceWatch::workspacePackagesOf(const QString& directory)
{
    try {
        const QString app = cleanAbsolute(directory);
        QDir folder(app);
        QString configPath;
        // Climbs from the app folder to the nearest parent with a package config, and gives up at
        // the file system root. An app in /w/apps/shop may thus find its config in /w/.dart_tool,
        // which makes /w the root.
        while (true) {
            const QString candidate = folder.absoluteFilePath(QStringLiteral(".dart_tool/package_config.json"));
            if (QFileInfo(candidate).isFile()) {
                configPath = candidate;
                break;
            }
            if (!folder.cdUp())
                return {};
        }
        const QString root = cleanAbsolute(folder.absolutePath());
        // The trailing slash matters for resolving relative addresses: with it, "../packages/core"
        // becomes /w/packages/core, and without it ".dart_tool" would be dropped as if it were a
        // file name.
        const QString toolFolder = root + QStringLiteral("/.dart_tool/");
        const QUrl base = QUrl::fromLocalFile(toolFolder);
        const nlohmann::json config = readJson(configPath);
        QString appName;
        bool hasApp = false;
        QList<std::pair<QString, QString>> locals;
        for (const nlohmann::json& entry : config.at("packages")) {
            const QString rootUri = text(entry.at("rootUri"));
            const QUrl resolved = base.resolved(QUrl(rootUri));
            if (!resolved.isLocalFile())
                continue;
            const QString path = QDir::cleanPath(resolved.toLocalFile());
            // Keeps packages at or below the root and skips the rest, such as downloaded ones
            // stored elsewhere. The added slash keeps /w-old from counting as part of /w.
            if (path != root && !path.startsWith(root + QLatin1Char('/')))
                continue;
            const QString name = text(entry.at("name"));
            if (path == app) {
                appName = name;
                hasApp = true;
            } else {
                locals.append({name, path});
            }
        }
        // Without an entry whose path equals the app folder there is no name to start the
        // dependency search from.
        if (!hasApp)
            return {};
        const QString graphPath = toolFolder + QStringLiteral("package_graph.json");
        QList<QString> out;
        // With no dependency graph to narrow them down, all local packages other than the app are
        // returned.
        if (!QFileInfo::exists(graphPath)) {
            for (const auto& [name, path] : std::as_const(locals))
                out.append(path);
            return out;
        }
        QHash<QString, QString> localPaths;
        for (const auto& [name, path] : std::as_const(locals))
            localPaths.insert(name, path);
        QHash<QString, QList<QString>> dependencies;
        const nlohmann::json graph = readJson(graphPath);
        for (const nlohmann::json& package : graph.at("packages")) {
            QList<QString> names;
            if (package.contains("dependencies")) {
                for (const nlohmann::json& dependency : package.at("dependencies"))
                    names.append(text(dependency));
            }
            dependencies.insert(text(package.at("name")), names);
        }
        // Walks the dependencies from the app, direct and indirect ones alike. If the app needs
        // core and core needs util, both are returned. The collected set keeps a package from
        // being added twice and ends cycles.
        QSet<QString> collected;
        QList<QString> stack{appName};
        while (!stack.isEmpty()) {
            const QString name = stack.takeLast();
            for (const QString& dependency : dependencies.value(name)) {
                // Dependencies that are not local are not followed either, so a local package
                // reachable only through them is left out.
                if (!localPaths.contains(dependency) || collected.contains(dependency))
                    continue;
                collected.insert(dependency);
                out.append(localPaths.value(dependency));
                stack.append(dependency);
            }
        }
        return out;
    } catch (...) {
        return {};
    }
}

PreviewSourceWatchFactory systemPreviewSourceWatches(varnel::TimerSource& timers)
{
    // One inotify instance for every preview's folders.
    auto source = std::make_shared<workspace::InotifyWatchSource>();
    // The factory keeps only a pointer to timers, which must therefore outlive it and its watches.
    // The package list is read anew for each watch, so changed dependencies count from the next
    // one on.
    return [source, timers = &timers](const QString& packageDirectory, std::function<void(FlutterReloadKind)> onChange) {
        return std::make_unique<PreviewSourceWatch>(packageDirectory, std::move(onChange), PreviewSourceWatch::workspacePackagesOf(packageDirectory),
                                                    PreviewSourceWatch::Options{.source = source, .timers = timers});
    };
}

} // namespace varnel::runner
