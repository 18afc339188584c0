#include "editor/webeditor/varnel_monaco_scheme.h"

#include <QDebug>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <atomic>

namespace varnel::editor {

namespace {

QByteArray mimeTypeOf(const QString& path)
{
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("html"), "text/html"}, {QStringLiteral("js"), "text/javascript"}, {QStringLiteral("css"), "text/css"},
        {QStringLiteral("ttf"), "font/ttf"},   {QStringLiteral("json"), "application/json"}};
    return types.value(QFileInfo(path).suffix(), "application/octet-stream");
}

} // namespace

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
    const QString root = QFileInfo(varnelMonacoAssetDir() + QStringLiteral("/vs")).canonicalFilePath();
    const QFileInfo file(varnelMonacoAssetDir() + path);
    const QString resolved = file.canonicalFilePath();
    if (root.isEmpty() || resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')) || !file.isFile())
        return {};
    return resolved;
}

namespace {

class SchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QString path = varnelMonacoSchemeFile(job->requestUrl());
        auto* file = new QFile(path, job);
        if (path.isEmpty() || !file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(mimeTypeOf(path), file);
    }
};

std::atomic<int> refused{0};

class RequestFilter final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String(kVarnelMonacoScheme) && url.host() == QLatin1String(kVarnelMonacoHost))
            return;
        info.block(true);
        ++refused;
        qWarning().noquote() << QStringLiteral("varnel.monaco: refused a request for %1").arg(url.toDisplayString());
    }
};

} // namespace

void registerVarnelMonacoScheme()
{
    if (QWebEngineUrlScheme::schemeByName(kVarnelMonacoScheme).name() == kVarnelMonacoScheme)
        return;
    QWebEngineUrlScheme scheme(kVarnelMonacoScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString varnelMonacoAssetDir()
{
    return QStringLiteral(VARNEL_MONACO_DIR);
}

bool varnelMonacoAssetsPresent()
{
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

QQuickWebEngineProfile* varnelMonacoProfile()
{
    static QQuickWebEngineProfile* profile = [] {
        auto* made = new QQuickWebEngineProfile(QCoreApplication::instance());
        made->setOffTheRecord(true);
        made->installUrlSchemeHandler(kVarnelMonacoScheme, new SchemeHandler(made));
        made->setUrlRequestInterceptor(new RequestFilter(made));
        return made;
    }();
    return profile;
}

} // namespace varnel::editor
