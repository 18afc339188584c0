#include "ui/theme/varnel_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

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
    QStringList result{QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"),
                       QCoreApplication::applicationDirPath() + QStringLiteral("/../fonts")};
#ifdef VARNEL_UI_FONT_DIR
    result << QStringLiteral(VARNEL_UI_FONT_DIR);
#endif
    return result;
}

int VarnelFonts::install(const QStringList& folders)
{
    // The font database is the process's; a file added twice would register its faces twice.
    static QSet<QString> loaded;
    int count = 0;
    for (const VarnelFontFace& face : table()) {
        for (const QString& folder : folders) {
            const QDir dir(folder);
            for (const QString& file : dir.entryList(face.files, QDir::Files)) {
                const QString path = QFileInfo(dir.filePath(file)).canonicalFilePath();
                if (loaded.contains(path) || QFontDatabase::addApplicationFont(path) < 0)
                    continue;
                loaded.insert(path);
                ++count;
            }
        }
        QFont::removeSubstitutions(face.family);
        QFont::insertSubstitutions(face.family, face.faces);
    }
    return count;
}

} // namespace varnel::ui
