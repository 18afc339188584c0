/*
 * Judges project paths by their text: a fixed filter that admits app sources, and a set of
 * compiled patterns that shuts paths out. The two answers have opposite senses, since true from
 * the filter admits a path while true from the rules excludes it. Rules are compiled once when
 * constructed and then matched against any number of paths; reading the disk is left to ofRoot.
 */
#include "project_builder/edits/source_filter.h"

#include "base/posix_file.h"
#include "project_builder/edits/project_files.h"

namespace varnel::project_builder {

bool isSourceCandidate(const QString& path)
{
    static const QList<QString> extensions = {QStringLiteral("dart"), QStringLiteral("js"),  QStringLiteral("jsx"),
                                              QStringLiteral("ts"),   QStringLiteral("tsx"), QStringLiteral("css"),
                                              QStringLiteral("html")};
    static const QList<QString> excluded = {QStringLiteral("build"), QStringLiteral("vendor"), QStringLiteral("node_modules"),
                                            QStringLiteral("generated")};
    static const QRegularExpression secret(QStringLiteral("(secret|credential|firebase_options|env\\.)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The cheap tests first: a listing holds tens of thousands of paths and most fail on the name.
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    // The extension is what follows the last dot and is compared case-sensitively, so
    // "lib/a.g.dart" has the listed extension "dart" and needs the suffix tests to be turned away.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || !extensions.contains(name.mid(dot + 1)) || name.endsWith(u".g.dart") || name.endsWith(u".freezed.dart"))
        return false;
    bool sourceFolder = false;
    for (const QStringView segment : QStringView(path).tokenize(u'/')) {
        // Whole segments are compared, the file name included: "lib/build/a.dart" fails,
        // "lib/builder/a.dart" passes.
        if (segment.startsWith(u'.') || excluded.contains(segment))
            return false;
        sourceFolder = sourceFolder || segment == u"lib" || segment == u"src";
    }
    // The search covers the whole path, so a folder such as "lib/credentials" rules out all files
    // below it.
    return sourceFolder && !secret.match(path).hasMatch();
}

IgnoreRules::IgnoreRules(const QList<QString>& lines)
{
    for (const QString& raw : lines) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'!'))
            continue;
        if (line.startsWith(u'/'))
            line.remove(0, 1);
        if (line.endsWith(u'/'))
            line.chop(1);
        QString pattern = QRegularExpression::escape(line);
        pattern.replace(QStringLiteral("\\*\\*"), QStringLiteral(".*"));
        pattern.replace(QStringLiteral("\\*"), QStringLiteral("[^/]*"));
        pattern.replace(QStringLiteral("\\?"), QStringLiteral("."));
        // The closing group also accepts a slash, so a rule naming a folder covers everything
        // beneath it.
        patterns_.append(QRegularExpression(QStringLiteral("(^|/)") + pattern + QStringLiteral("(/|$)")));
    }
}

IgnoreRules IgnoreRules::ofRoot(const QString& root)
{
    const QString file = root + QStringLiteral("/.ignore");
    if (posix::statFollow(file).type != posix::EntryType::file)
        return {};
    return IgnoreRules(detail::readUtf8(file).split(u'\n'));
}

bool IgnoreRules::ignores(const QString& path) const
{
    return std::any_of(patterns_.cbegin(), patterns_.cend(), [&](const QRegularExpression& pattern) { return pattern.match(path).hasMatch(); });
}

} // namespace varnel::project_builder
