/*
 * Answers icon ids from memory and fills that memory on request. get never waits: it looks through
 * resolved_, the built-in table and loadedSets_ in that order. preload groups its ids by prefix
 * and, for a group not fully known, tries the disk file and then the service; both put the parsed
 * set in loadedSets_ and the requested icons in resolved_, where the next get finds them.
 */
#include "vexa_kit/icons/icon_resolver.h"

#include "base/failures.h"
#include "base/json.h"
#include "vexa_kit/icons/builtin_icons.h"

#include <QRegularExpression>

namespace varnel::vexa_kit {

using vexa_core::IconifyJson;
using vexa_core::IconSvgData;

namespace {

// Built once, on first use; the prefix is added so that the keys equal full ids.
const QHash<QString, IconSvgData>& builtinIconTable()
{
    static const QHash<QString, IconSvgData> table = [] {
        QHash<QString, IconSvgData> icons;
        for (const BuiltinIcon& icon : builtinIconBodies())
            icons.insert(QStringLiteral("lucide:") + QLatin1String(icon.name), IconSvgData{QString::fromUtf8(icon.body), 24, 24});
        return icons;
    }();
    return table;
}

// An icon from outside may only point into itself: Qt SVG would otherwise be asked to load what a
// stranger named.
bool linksOnlyInsideItself(const QString& body)
{
    // Group 2 is the link's value, closed by the same kind of quote that opened it, and may span
    // lines. What precedes the word is checked so that an attribute such as data-href is not taken
    // for a link. `<use href="#a"/>` passes, while `<image href="x.png"/>` and an empty href are
    // refused.
    static const QRegularExpression link(QStringLiteral(R"((?:^|[\s<])(?:xlink:)?href\s*=\s*(["'])(.*?)\1)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto it = link.globalMatch(body); it.hasNext();) {
        if (!it.next().captured(2).startsWith(QLatin1Char('#')))
            return false;
    }
    return true;
}

std::optional<IconSvgData> resolveSafely(const IconifyJson& set, const QString& name)
{
    // loadedSets_ holds sets as they were parsed, so the link check has to run on each lookup; get
    // and takeFrom both come through here.
    std::optional<IconSvgData> data = set.resolve(name);
    if (data && !linksOnlyInsideItself(data->body))
        return std::nullopt;
    return data;
}

} // namespace

IconResolver::IconResolver() : IconResolver(Setup{}) {}

IconResolver::IconResolver(Setup setup)
    : serviceBase_(std::move(setup.serviceBase)), client_(setup.network, std::move(setup.ssl), setup.timeout, setup.timers)
{
    // Without a folder cache_ stays empty, and the disk steps of loading and fetching are skipped.
    if (!setup.cacheFolder.isEmpty())
        cache_.emplace(std::move(setup.cacheFolder));
}

IconResolver::~IconResolver() = default;

std::pair<QString, QString> IconResolver::parseIconId(const QString& id)
{
    static const QRegularExpression word(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    const QStringList parts = id.split(QLatin1Char(':'));
    // "lucide:arrow-up" gives {"lucide", "arrow-up"}; "a:b:c" has three parts and "a:b--c" an
    // empty word between hyphens, so both throw.
    if (parts.size() != 2 || !word.match(parts[0]).hasMatch() || !word.match(parts[1]).hasMatch())
        throw varnel::InvalidArgumentError(
                QStringLiteral("id"), id,
                QStringLiteral("Invalid icon ID \"%1\". Expected format: \"prefix:name\" (e.g., \"lucide:home\")").arg(id));
    return {parts[0], parts[1]};
}

void IconResolver::registerIcon(const QString& id, const IconSvgData& data)
{
    resolved_.insert(id, data);
}

std::optional<IconSvgData> IconResolver::get(const QString& id)
{
    // Both tables are searched with the raw id before it is parsed, so an icon registered under an
    // id that parseIconId rejects is still found.
    const auto resolved = resolved_.constFind(id);
    if (resolved != resolved_.cend())
        return *resolved;
    const auto builtin = builtinIconTable().constFind(id);
    if (builtin != builtinIconTable().cend())
        return *builtin;
    const auto [prefix, name] = parseIconId(id);
    const auto set = loadedSets_.constFind(prefix);
    if (set == loadedSets_.cend())
        return std::nullopt;
    // Only a hit is remembered; a miss stays open, so a set loaded later can still supply the
    // icon.
    std::optional<IconSvgData> data = resolveSafely(*set, name);
    if (data)
        resolved_.insert(id, *data);
    return data;
}

bool IconResolver::takeFrom(const IconifyJson& set, const QString& prefix, const QStringList& names)
{
    bool all = true;
    // Runs on after a miss, so the names that are present become known even when the result is
    // false.
    for (const QString& name : names) {
        const std::optional<IconSvgData> data = resolveSafely(set, name);
        if (data)
            resolved_.insert(prefix + QLatin1Char(':') + name, *data);
        else
            all = false;
    }
    return all;
}

QCoro::Task<void> IconResolver::preload(QStringList ids)
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // The hash has no useful order, so the list keeps prefixes as first seen. The ids a:x, b:y,
    // a:z give prefixes [a, b] and groups a: [x, z], b: [y], hence at most one request per prefix.
    QStringList prefixes;
    QHash<QString, QStringList> groups;
    for (const QString& id : ids) {
        const auto [prefix, name] = parseIconId(id);
        if (!groups.contains(prefix))
            prefixes << prefix;
        groups[prefix] << name;
    }
    for (const QString& prefix : prefixes) {
        const QStringList names = groups.value(prefix);
        const bool known = std::all_of(names.begin(), names.end(),
                                       [&](const QString& name) { return has(prefix + QLatin1Char(':') + name); });
        // One name missing on disk sends the whole group to the service, including the names just
        // found.
        if (known || loadFromDisk(prefix, names))
            continue;
        co_await fetchFromService(prefix, names);
        // The resolver may have been destroyed during the wait, so this precedes any further use
        // of its members.
        guard.check();
    }
}

bool IconResolver::loadFromDisk(const QString& prefix, const QStringList& names)
{
    const std::optional<QString> text = cache_ ? cache_->readCacheFile(prefix) : std::nullopt;
    if (!text)
        return false;
    std::optional<IconifyJson> set;
    try {
        set = IconifyJson::fromJson(varnel::parseJson(text->toUtf8(), cache_->folder()));
    } catch (const varnel::FormatError&) {
        // An unreadable set counts as a miss, which lets preload go on to the service.
        return false;
    }
    // Kept even when some requested names are missing, since get may later want others from it.
    loadedSets_.insert(prefix, *set);
    return takeFrom(*set, prefix, names);
}

// The arguments are copies because they are used again after the wait.
QCoro::Task<void> IconResolver::fetchFromService(QString prefix, QStringList names)
{
    if (serviceBase_.isEmpty())
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    // Nothing is put between base and prefix, so the base must end in its own slash. Prefix lucide
    // with names home and user appends "lucide.json?icons=home,user".
    const QUrl url(serviceBase_.toString(QUrl::FullyEncoded) + prefix + QStringLiteral(".json?icons=")
                   + names.join(QLatin1Char(',')));
    std::optional<QByteArray> body;
    body = co_await client_.get(url);
    guard.check();
    if (!body)
        co_return;
    // Declared outside the try block because the parsed answer is also what gets written to the
    // cache below.
    varnel::Json json;
    std::optional<IconifyJson> set;
    try {
        json = varnel::parseJson(*body, url.toString());
        set = IconifyJson::fromJson(json);
    } catch (const varnel::FormatError&) {
        // A malformed answer is no answer; the cache keeps what it had.
    }
    if (!set)
        co_return;
    loadedSets_.insert(prefix, *set);
    takeFrom(*set, prefix, names);
    if (cache_)
        cache_->writeCacheFile(prefix, QString::fromUtf8(varnel::dumpJson(json)));
}

} // namespace varnel::vexa_kit
