/*
 * Reduces a path to its last component in lower case, tries that as a whole name, then looks up
 * its extension in a table built on the first call. A name that matches neither way is plaintext.
 */
#include "editor/webeditor/varnel_monaco_language.h"

#include <QHash>
#include <QRegularExpression>

namespace varnel::editor {

QString varnelMonacoLanguageOf(const QString& path)
{
    static const QHash<QString, QString> byExtension = [] {
        QHash<QString, QString> table;
        // Extensions must be written in lower case with their dot, since that is the form the
        // lookup below uses. One listed under two ids would get the later.
        const auto add = [&](const char* id, std::initializer_list<const char*> extensions) {
            for (const char* extension : extensions)
                table.insert(QString::fromLatin1(extension), QString::fromLatin1(id));
        };
        add("dart", {".dart"});
        add("yaml", {".yaml", ".yml"});
        add("json", {".json", ".arb"});
        add("markdown", {".md"});
        add("typescript", {".ts", ".tsx"});
        add("javascript", {".js", ".jsx", ".mjs", ".cjs"});
        add("kotlin", {".kt", ".kts"});
        add("swift", {".swift"});
        add("java", {".java"});
        add("shell", {".sh", ".zsh", ".bash"});
        add("xml", {".xml", ".plist", ".xcscheme"});
        add("html", {".html", ".htm"});
        add("css", {".css"});
        add("python", {".py"});
        add("go", {".go"});
        add("rust", {".rs"});
        add("sql", {".sql"});
        add("c", {".c", ".h"});
        add("cpp", {".cc", ".cpp", ".hpp", ".mm", ".m"});
        return table;
    }();
    // Splits on both kinds of slash: C:\a\Main.CPP gives main.cpp, then .cpp, then cpp.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QString name = path.split(separators).last().toLower();
    if (name == QLatin1String("dockerfile"))
        return QStringLiteral("dockerfile");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts, so app.test.ts is looked up as .ts.
    return byExtension.value(dot < 0 ? QString() : name.mid(dot), QStringLiteral("plaintext"));
}

} // namespace varnel::editor
