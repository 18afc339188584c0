/*
 * Finds a file's icon and tint in two hash tables, one keyed by whole name and one by extension.
 * Both are built from rows that let several keys share an icon and a colour. A lookup lower-cases
 * the name, tries the whole name, then the Dart test suffix, then the extension, and falls back to
 * the plain file.
 */
#include "ui/icons/varnel_file_kind.h"

#include <QHash>
#include <ostream>

namespace varnel::ui {

namespace {

// The colours are written 0xRRGGBB without alpha bits; fromRgb ignores alpha and makes them
// opaque.
VarnelFileKind fileKindOf(const char* icon, std::optional<QRgb> rgb)
{
    return {vexa_core::IconName{QStringLiteral("lucide"), QLatin1String(icon)},
            rgb ? std::optional(QColor::fromRgb(*rgb)) : std::nullopt};
}

struct FileKindRow {
    QStringList keys;
    const char* icon;
    std::optional<QRgb> rgb;
};

QHash<QString, VarnelFileKind> fileKindTableOf(std::initializer_list<FileKindRow> rows)
{
    QHash<QString, VarnelFileKind> table;
    for (const FileKindRow& row : rows) {
        // Inserting replaces, so if a key stood in two rows the later row would win.
        for (const QString& key : row.keys)
            table.insert(key, fileKindOf(row.icon, row.rgb));
    }
    return table;
}

const QHash<QString, VarnelFileKind>& fileKindsByName()
{
    // Built on the first call and kept. Keys must be lower case, because the lookup lower-cases
    // the name first: "Makefile" is found as "makefile".
    static const QHash<QString, VarnelFileKind> table = fileKindTableOf({
            {{"pubspec.yaml"}, "package", 0x0175C2},
            {{"pubspec.lock"}, "file-lock", 0x7A869A},
            {{"analysis_options.yaml"}, "settings", 0x6D8086},
            {{".gitignore", ".gitattributes", ".gitmodules"}, "git-branch", 0xF14E32},
            {{"dockerfile"}, "package", 0x2496ED},
            {{".env"}, "file-cog", 0x6D8086},
            {{".fvmrc"}, "file-cog", 0x0175C2},
            {{"license"}, "file-text", 0xCB8A00},
            {{"makefile"}, "file-terminal", 0x6D8086},
    });
    return table;
}

const QHash<QString, VarnelFileKind>& fileKindsByExtension()
{
    // Keys carry their dot and hold only one, since the lookup starts at the last dot: "a.tar.gz"
    // is looked up as ".gz", and a key ".tar.gz" would never match.
    static const QHash<QString, VarnelFileKind> table = fileKindTableOf({
            {{".dart"}, "file-code", 0x0175C2},
            {{".yaml", ".yml"}, "file-cog", 0xCB171E},
            {{".json"}, "braces", 0xCB8A00},
            {{".arb"}, "braces", 0x0175C2},
            {{".md"}, "file-text", 0x519ABA},
            {{".txt"}, "file-text", std::nullopt},
            {{".lock"}, "file-lock", 0x7A869A},
            {{".sh", ".zsh", ".bash"}, "file-terminal", 0x4EAA25},
            {{".png", ".jpg", ".jpeg", ".gif", ".webp", ".ico", ".icns"}, "file-image", 0xA074C4},
            {{".svg"}, "file-image", 0xFFB13B},
            {{".ttf", ".otf"}, "file-type", 0xE34C26},
            {{".sql", ".db"}, "database", 0xE38C00},
            {{".html", ".htm"}, "file-code", 0xE34C26},
            {{".xml"}, "file-code", 0xE37933},
            {{".plist"}, "file-cog", 0xE37933},
            {{".css"}, "file-code", 0x563D7C},
            {{".js", ".mjs"}, "file-code", 0xB8A400},
            {{".ts"}, "file-code", 0x3178C6},
            {{".kt", ".kts"}, "file-code", 0x7F52FF},
            {{".gradle"}, "file-cog", 0x02303A},
            {{".swift"}, "file-code", 0xF05138},
            {{".java"}, "file-code", 0xB07219},
            {{".py"}, "file-code", 0x3572A5},
            {{".go"}, "file-code", 0x00ADD8},
            {{".rs"}, "file-code", 0xDEA584},
            {{".c", ".h"}, "file-code", 0x555555},
            {{".cc", ".cpp"}, "file-code", 0x00599C},
            {{".m", ".mm"}, "file-code", 0x438EFF},
            {{".zip", ".tar", ".gz"}, "file-archive", 0x8D6E63},
    });
    return table;
}

} // namespace

QString VarnelFileKind::toString() const
{
    // QColor names its colours in lower case, hence the upper-casing: "#0175c2" is shown as
    // "#0175C2".
    return QStringLiteral("VarnelFileKind(icon: %1, color: %2)")
            .arg(icon.toString(), color ? color->name(QColor::HexRgb).toUpper() : QStringLiteral("none"));
}

size_t qHash(const VarnelFileKind& kind, size_t seed)
{
    // Whether there is a colour is hashed on its own, so a missing colour is told apart from one
    // whose rgba is 0.
    return qHashMulti(seed, kind.icon, kind.color.has_value(), kind.color ? kind.color->rgba() : 0u);
}

void PrintTo(const VarnelFileKind& kind, std::ostream* out)
{
    *out << kind.toString().toStdString();
}

VarnelFileKind varnelFileKindOf(const QString& name)
{
    static const VarnelFileKind plainFile = fileKindOf("file", std::nullopt);
    static const VarnelFileKind dartTest = fileKindOf("flask-conical", 0x0175C2);
    const QString lower = name.toLower();
    const auto whole = fileKindsByName().constFind(lower);
    // Comes before the extension, or "pubspec.yaml" would get the ".yaml" icon and ".gitignore"
    // would end as a plain file.
    if (whole != fileKindsByName().cend())
        return *whole;
    // Has to precede the extension lookup, where ".dart" would match first.
    if (lower.endsWith(QStringLiteral("_test.dart")))
        return dartTest;
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    // -1 means no dot and 0 a leading one; ".env.local" has its last dot at 4 and goes on as
    // ".local".
    if (dot <= 0)
        return plainFile;
    // The dot stays in the key: "a.b.json" has its last dot at 3, which gives ".json". An unknown
    // extension, or a name ending in a dot, gives the plain file.
    return fileKindsByExtension().value(lower.mid(dot), plainFile);
}

VarnelFileKind varnelDirectoryKind()
{
    return fileKindOf("folder", 0xC09553);
}

} // namespace varnel::ui
