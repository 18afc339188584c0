/*
 * Ties the application's font family names to real faces and bundled files, and loads those files
 * by one of two routes. Both routes scan folders with the patterns in the face table. The
 * fontconfig route records what it handed over in a process-wide set, and the Qt route skips files
 * in that set, so `registerFolders` has to come before `install` to spare the second load.
 * `install` also registers the substitutions that make the family names draw.
 */
#include "ui/theme/varnel_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

#include <fontconfig/fontconfig.h>

namespace varnel::ui {

QString VarnelFonts::interfaceFamily()
{
    return QStringLiteral("packages/ui/Pretendard");
}

QString VarnelFonts::monoFamily()
{
    return QStringLiteral("packages/ui/GeistMono");
}

QString VarnelFonts::diffFamily()
{
    return QStringLiteral("packages/ui/D2Coding");
}

const QList<VarnelFontFace>& VarnelFonts::table()
{
    // D2Coding is the copy the terminal fetches; the others come with this package's build step.
    static const QList<VarnelFontFace> faces{
            {interfaceFamily(), {QStringLiteral("Pretendard"), QStringLiteral("Noto Sans CJK KR")},
             {QStringLiteral("Pretendard-*.otf")}},
            {monoFamily(), {QStringLiteral("Geist Mono"), QStringLiteral("Pretendard"), QStringLiteral("monospace")},
             {QStringLiteral("GeistMono-*.ttf")}},
            {diffFamily(), {QStringLiteral("D2Coding"), QStringLiteral("Geist Mono"), QStringLiteral("monospace")},
             {QStringLiteral("d2coding*.ttf")}},
    };
    return faces;
}

QStringList VarnelFonts::folders()
{
    return folders(QCoreApplication::applicationDirPath());
}

QStringList VarnelFonts::folders(const QString& programFolder)
{
    QStringList result{programFolder + QStringLiteral("/fonts"), programFolder + QStringLiteral("/../fonts")};
#ifdef VARNEL_UI_FONT_DIR
    // Added only when the build defines the macro, and last, so fonts beside the program are met
    // first.
    result << QStringLiteral(VARNEL_UI_FONT_DIR);
#endif
    return result;
}

namespace {

// The font database is the process's; a file added twice would register its faces twice.
QSet<QString>& loadedFiles()
{
    static QSet<QString> loaded;
    return loaded;
}

// The bundled files of every face in `folder`, as canonical paths.
QStringList bundledFilesIn(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // Canonical paths make one file compare equal however its folder was spelled; a missing folder
    // simply lists nothing.
    for (const VarnelFontFace& face : VarnelFonts::table())
        for (const QString& file : dir.entryList(face.files, QDir::Files))
            files << QFileInfo(dir.filePath(file)).canonicalFilePath();
    return files;
}

} // namespace

int VarnelFonts::registerFolders(const QStringList& folders)
{
    int count = 0;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        // Empty for a folder that does not exist. Resolving also merges spellings:
        // `/app/bin/../fonts` and `/app/fonts` count once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        const QStringList files = bundledFilesIn(canonical);
        if (files.isEmpty())
            continue;
        const QByteArray path = QFile::encodeName(canonical);
        // A null configuration means fontconfig's current one. On failure the files stay
        // unrecorded, so `install` can still load them through Qt.
        if (!FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(path.constData())))
            continue;
        for (const QString& file : files)
            loadedFiles().insert(file);
        count += int(files.size());
    }
    return count;
}

int VarnelFonts::install(const QStringList& folders)
{
    int count = 0;
    for (const QString& folder : folders) {
        for (const QString& path : bundledFilesIn(folder)) {
            // A negative id means Qt could not load the file; it is left out of the set and a
            // later call tries it again.
            if (loadedFiles().contains(path) || QFontDatabase::addApplicationFont(path) < 0)
                continue;
            loadedFiles().insert(path);
            ++count;
        }
    }
    for (const VarnelFontFace& face : table()) {
        // Substitutions are process-wide and insertion adds to the existing list, so clearing
        // first leaves just the table's faces in the table's order. This runs even when no file
        // was loaded, which lets the fallback faces serve.
        QFont::removeSubstitutions(face.family);
        QFont::insertSubstitutions(face.family, face.faces);
    }
    return count;
}

} // namespace varnel::ui
