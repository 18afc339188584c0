/*
 * Finds a file name's language id in two fixed tables, first by the whole name and then by the
 * extension.
 */
#include "editor/lsp/varnel_language_id.h"

#include <QHash>

namespace varnel::editor {

QString varnelLanguageIdOf(const QString& fileName)
{
    // Keys are lower case, as is the name looked up, so "Dockerfile" matches without an extension.
    static const QHash<QString, QString> byName{{QStringLiteral("dockerfile"), QStringLiteral("dockerfile")}};
    // Built on the first call and kept; each row is split at its spaces, so "ts tsx" becomes two
    // entries with one id.
    static const QHash<QString, QString> byExtension = [] {
        // Language id, then its extensions.
        const std::pair<const char*, const char*> rows[] = {
            {"dart", "dart"},
            {"javascript", "js jsx mjs cjs"},
            {"typescript", "ts tsx"},
            {"json", "json arb"},
            {"html", "html htm"},
            {"xml", "xml plist xcscheme"},
            {"css", "css"},
            {"python", "py"},
            {"shell", "sh bash zsh"},
            {"sql", "sql"},
            {"yaml", "yaml yml"},
            {"markdown", "md"},
        };
        QHash<QString, QString> table;
        for (const auto& [id, extensions] : rows)
            for (const QString& extension : QString::fromLatin1(extensions).split(u' '))
                table.insert(extension, QLatin1String(id));
        return table;
    }();
    const QString name = fileName.toLower();
    if (const auto found = byName.constFind(name); found != byName.cend())
        return *found;
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers no dot at all (-1), a leading dot as the sole one (".json") and a trailing dot
    // ("a."); these have no extension to look up.
    if (dot <= 0 || dot == name.size() - 1)
        return QStringLiteral("plaintext");
    // The text after the last dot decides: "app.min.js" is looked up as "js".
    return byExtension.value(name.mid(dot + 1), QStringLiteral("plaintext"));
}

} // namespace varnel::editor
