/*
 * Maps the editor page's URLs to files and reaches the web engine through a table of functions
 * loaded from a separate library at run time. Order matters: the scheme has to be registered
 * before the web engine starts, and varnelMonacoProfile registers it before making the profile, to
 * which it passes the URL lookup and the refusal handler. Library lookup, registration and profile
 * each happen once, and the outcome is kept for the process, failure included.
 */
#include "editor/webeditor/varnel_monaco_scheme.h"

#include "editor/webeditor/varnel_web_engine_calls.h"

#include <QDebug>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <atomic>
#include <dlfcn.h>

namespace varnel::editor {

// An empty result means that the URL has no file. The page's own files come from a fixed table of
// Qt resources, and paths under /vs/ from the asset directory on disk.
QString varnelMonacoSchemeFile(const QUrl& url)
{
    if (url.scheme() != QLatin1String(kVarnelMonacoScheme) || url.host() != QLatin1String(kVarnelMonacoHost))
        return {};
    const QString path = url.path();
    static const QHash<QString, QString> page{
        {QStringLiteral("/index.html"), QStringLiteral(":/varnel/monaco/index.html")},
        {QStringLiteral("/varnel_monaco_page.js"), QStringLiteral(":/varnel/monaco/varnel_monaco_page.js")},
        {QStringLiteral("/qwebchannel.js"), QStringLiteral(":/qtwebchannel/qwebchannel.js")}};
    if (page.contains(path))
        return page.value(path);
    if (!path.startsWith(QLatin1String("/vs/")))
        return {};
    // canonicalFilePath resolves dot segments and symbolic links, and is empty for a path that
    // does not exist.
    const QString root = QFileInfo(varnelMonacoAssetDir() + QStringLiteral("/vs")).canonicalFilePath();
    const QFileInfo file(varnelMonacoAssetDir() + path);
    const QString resolved = file.canonicalFilePath();
    // The added slash matters: /a/vs-old/x starts with /a/vs but not with /a/vs/. As resolved
    // paths are compared, a link that leads out of the directory is turned down too.
    if (root.isEmpty() || resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')) || !file.isFile())
        return {};
    return resolved;
}

namespace {

// Atomic, so the count stays right even if refusals come from several threads.
std::atomic<int> refused{0};

void refuse(const QUrl& url)
{
    ++refused;
    qWarning().noquote() << QStringLiteral("varnel.monaco: refused a request for %1").arg(url.toDisplayString());
}

QString moduleBeside(const void* address)
{
    // dladdr names the loaded module that contains the address; the engine's library is expected
    // in that module's directory.
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/libvarnel-web-engine.so");
}

// The engine's library beside the program's own library, else where the build put it.
const VarnelWebEngineCalls* engineCalls()
{
    static const VarnelWebEngineCalls* calls = []() -> const VarnelWebEngineCalls* {
        // The address of a function in this file stands for the module this code is linked into.
        QStringList candidates{moduleBeside(reinterpret_cast<const void*>(&refuse))};
#ifdef VARNEL_WEB_ENGINE_MODULE
        candidates << QStringLiteral(VARNEL_WEB_ENGINE_MODULE);
#endif
        QString failures;
        for (const QString& path : std::as_const(candidates)) {
            if (path.isEmpty() || !QFileInfo::exists(path))
                continue;
            // Destroying a QLibrary does not unload the library, so the table returned below
            // outlives this object.
            QLibrary library(path);
            using Entry = const VarnelWebEngineCalls* (*)();
            const auto entry = reinterpret_cast<Entry>(library.resolve("varnel_web_engine_calls"));
            const VarnelWebEngineCalls* found = entry ? entry() : nullptr;
            // A table of another version may be laid out differently, so it is passed over and the
            // next candidate is tried.
            if (found && found->version == VarnelWebEngineCalls::kVersion)
                return found;
            failures += QStringLiteral(" %1 (%2)").arg(path, entry ? QStringLiteral("another version") : library.errorString());
        }
        qWarning().noquote() << QStringLiteral("varnel.monaco: the web engine's library did not load:%1")
                                        .arg(failures.isEmpty() ? QStringLiteral(" none found") : failures);
        return nullptr;
    }();
    return calls;
}

} // namespace

bool registerVarnelMonacoScheme()
{
    static const bool registered = [] {
        const VarnelWebEngineCalls* calls = engineCalls();
        const bool done = calls && calls->registerScheme(kVarnelMonacoScheme);
        // With no library, engineCalls has already logged the reason; this warning is for a
        // registration that was turned down.
        if (calls && !done)
            qWarning("varnel.monaco: the web engine started before the editor's scheme was registered");
        return done;
    }();
    return registered;
}

QString varnelMonacoAssetDir()
{
    return QStringLiteral(VARNEL_MONACO_DIR);
}

bool varnelMonacoAssetsPresent()
{
    // The loader alone is tested and stands for the whole asset set.
    return QFileInfo::exists(varnelMonacoAssetDir() + QStringLiteral("/vs/loader.js"));
}

QString varnelMonacoPageUrl()
{
    return QStringLiteral("%1://%2/index.html").arg(QLatin1String(kVarnelMonacoScheme), QLatin1String(kVarnelMonacoHost));
}

int varnelMonacoRefusedRequests()
{
    return refused;
}

QObject* varnelMonacoProfile()
{
    static QObject* profile = []() -> QObject* {
        // Success here also proves that engineCalls() is not null, which the call below relies on.
        if (!registerVarnelMonacoScheme())
            return nullptr;
        return engineCalls()->makeProfile(QCoreApplication::instance(), kVarnelMonacoScheme, kVarnelMonacoHost, &varnelMonacoSchemeFile,
                                          &refuse);
    }();
    return profile;
}

} // namespace varnel::editor
