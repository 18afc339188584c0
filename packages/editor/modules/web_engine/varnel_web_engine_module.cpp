// The web engine's side of the web editor: its scheme, and the profile that serves it and refuses
// everything else. Built as a library of its own, loaded when a web view is first needed.

#include "editor/webeditor/varnel_web_engine_calls.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

using varnel::editor::VarnelWebEngineCalls;

QByteArray mimeTypeOf(const QString& path)
{
    // suffix() gives the text after the last dot in its original case, so "app.min.js" is found as
    // "js" but "APP.JS" falls back to the general type.
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("html"), "text/html"}, {QStringLiteral("js"), "text/javascript"}, {QStringLiteral("css"), "text/css"},
        {QStringLiteral("ttf"), "font/ttf"},   {QStringLiteral("json"), "application/json"}};
    return types.value(QFileInfo(path).suffix(), "application/octet-stream");
}

// Answers requests for the scheme from files. The function passed in maps a URL to a path, and an
// empty path means there is nothing to serve.
class SchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    SchemeHandler(QString (*fileFor)(const QUrl&), QObject* parent) : QWebEngineUrlSchemeHandler(parent), fileFor_(fileFor) {}
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QString path = fileFor_(job->requestUrl());
        // The job is the file's parent, because the engine still reads from the file after this
        // method returns; the file goes when the job does.
        auto* file = new QFile(path, job);
        if (path.isEmpty() || !file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(mimeTypeOf(path), file);
    }

private:
    QString (*fileFor_)(const QUrl&);
};

// Lets a request through when both scheme and host match, and blocks and reports the rest.
class RequestFilter final : public QWebEngineUrlRequestInterceptor {
public:
    RequestFilter(QString scheme, QString host, void (*refused)(const QUrl&), QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), scheme_(std::move(scheme)), host_(std::move(host)), refused_(refused)
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        // QUrl gives scheme and host in lower case, so the expected values must be lower case too.
        if (url.scheme() == scheme_ && url.host() == host_)
            return;
        info.block(true);
        refused_(url);
    }

private:
    QString scheme_;
    QString host_;
    void (*refused_)(const QUrl&);
};

// Makes the scheme known to the engine and tells whether it is known afterwards. A repeated call
// finds it registered and succeeds at once.
bool registerScheme(const char* name)
{
    if (QWebEngineUrlScheme::schemeByName(name).name() == name)
        return true;
    QWebEngineUrlScheme scheme(name);
    // This syntax gives the URLs a host part, which RequestFilter compares.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    // The engine refuses a scheme once it has started; it then stays unknown.
    return QWebEngineUrlScheme::schemeByName(name).name() == name;
}

QObject* makeProfile(QObject* parent, const char* scheme, const char* host, QString (*fileFor)(const QUrl&),
                     void (*refused)(const QUrl&))
{
    auto* made = new QQuickWebEngineProfile(parent);
    // Browsing data such as cookies and cache stays in memory and is not written to disk.
    made->setOffTheRecord(true);
    // The profile does not take ownership of the handler or the filter, so both are made its
    // children and live as long as it does.
    made->installUrlSchemeHandler(scheme, new SchemeHandler(fileFor, made));
    made->setUrlRequestInterceptor(new RequestFilter(QString::fromLatin1(scheme), QString::fromLatin1(host), refused, made));
    return made;
}

// Lives in this library, so the pointer handed out is valid while the library stays loaded.
const VarnelWebEngineCalls calls{VarnelWebEngineCalls::kVersion, &registerScheme, &makeProfile};

} // namespace

// C linkage keeps the symbol's name plain, so it can be looked up by name in the loaded library;
// the attribute exports it even when other symbols are hidden.
extern "C" __attribute__((visibility("default"))) const VarnelWebEngineCalls* varnel_web_engine_calls()
{
    return &calls;
}
