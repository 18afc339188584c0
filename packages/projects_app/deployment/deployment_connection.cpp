/*
 * Holds the rules for naming a deployment workflow and for the public address of a deployed app.
 * The constructor checks all three parts and throws if one fails, so later code can split the
 * repository without checking again. The address rule stands apart as a free function, which
 * DeploymentConfiguration applies to each of its addresses.
 */
#include "projects_app/deployment/deployment_connection.h"

#include "projects_app/deployment/deployment_failure.h"
#include "toolchain/proxy/egress_address_check.h"

namespace varnel::projects_app {
namespace {

bool isAsciiAlnum(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// A letter or digit, then letters, digits, '_', '.' or '-'.
bool isRepositoryPart(QStringView part)
{
    // Demanding a letter or digit first rules out "." and "..", as well as parts that begin with a
    // dash.
    if (part.isEmpty() || !isAsciiAlnum(part.front()))
        return false;
    for (const QChar c : part) {
        if (!isAsciiAlnum(c) && c != u'_' && c != u'.' && c != u'-')
            return false;
    }
    return true;
}

bool isRepository(const QString& text)
{
    // Only the first slash splits. In "a/b/c" the second part is "b/c", which fails because a
    // slash is not an allowed character; "/b" fails on its empty owner.
    const qsizetype slash = text.indexOf(u'/');
    return slash >= 0 && isRepositoryPart(QStringView(text).left(slash)) && isRepositoryPart(QStringView(text).mid(slash + 1));
}

bool isWorkflowFile(const QString& text)
{
    qsizetype stem = 0;
    if (text.endsWith(u".yml"))
        stem = text.size() - 4;
    else if (text.endsWith(u".yaml"))
        stem = text.size() - 5;
    // The stem length is 6 for "deploy.yaml" and 0 for a bare ".yml". A name without either ending
    // also stays at 0, so one test refuses both.
    if (stem <= 0)
        return false;
    for (const QChar c : text) {
        if (!isAsciiAlnum(c) && c != u'_' && c != u'.' && c != u'-')
            return false;
    }
    return true;
}

// Refuses the space, the ASCII control characters and DEL; other characters, including non-ASCII
// letters, pass.
bool isWorkflowRef(const QString& text)
{
    if (text.isEmpty() || text.size() > 200)
        return false;
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

[[noreturn]] void refuseConnection() { throw DeploymentFailure(DeploymentFailureKind::invalid); }

} // namespace

DeploymentConnection::DeploymentConnection(QString repository, QString workflowFile, QString workflowRef)
    : repository_(std::move(repository)), workflowFile_(std::move(workflowFile)), workflowRef_(std::move(workflowRef))
{
    if (!isRepository(repository_) || !isWorkflowFile(workflowFile_) || !isWorkflowRef(workflowRef_))
        refuseConnection();
}

QStringList DeploymentConnection::apiPath() const
{
    // The constructor guarantees a slash with text on both sides, so neither part is empty.
    const qsizetype slash = repository_.indexOf(u'/');
    return {QStringLiteral("repos"), repository_.left(slash), repository_.mid(slash + 1)};
}

void validateApplicationUrl(const QUrl& url)
{
    // The argument is the port assumed when the address names none, so both no port and ":443"
    // pass, while ":8443" is refused.
    if (!url.isValid() || url.scheme() != u"https" || url.port(443) != 443)
        refuseConnection();
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        refuseConnection();
    QString host = url.host().toLower();
    // "localhost." names the same machine as "localhost".
    if (host.endsWith(u'.'))
        host.chop(1);
    if (host.isEmpty() || toolchain::EgressAddressCheck::isIpLiteral(host) || host == u"localhost")
        refuseConnection();
    // The leading dot makes only whole labels count: "app.internal" is refused, "myinternal" is
    // not caught by this test.
    for (const QStringView ending : {u".localhost", u".local", u".internal"}) {
        if (host.endsWith(ending))
            refuseConnection();
    }
}

} // namespace varnel::projects_app
