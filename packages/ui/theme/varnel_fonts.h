#pragma once
// The application's three text faces and the bundled fonts behind them. Views name a face by the
// application's family ("packages/ui/Pretendard" and the like); `install` loads the bundled files
// and makes each such family stand for its bundled face, so a QFont of that name draws it.

#include <QList>
#include <QString>
#include <QStringList>

namespace varnel::ui {

struct VarnelFontFace {
    // The name views use.
    QString family;
    // The face the bundled files declare, then faces to try when they are missing.
    QStringList faces;
    // Name patterns of the bundled files.
    QStringList files;
};

class VarnelFonts {
public:
    // Interface text, code roles included.
    static QString interfaceFamily();
    // Paths, versions, tab titles and key caps.
    static QString monoFamily();
    // Diffs.
    static QString diffFamily();

    static const QList<VarnelFontFace>& table();
    // The folders the bundled files are looked for in: beside the program, then the build's.
    static QStringList folders();
    // The same for a program in `programFolder`, before the application object exists.
    static QStringList folders(const QString& programFolder);
    // Hands the bundled folders to fontconfig, before the application reads its font database: the
    // faces are then listed from fontconfig's cache like the system's, no file is parsed at start
    // (only the first time a folder is seen), and a face is opened only when text draws it. The
    // files found are not loaded again by `install`. Returns the number of files handed over.
    static int registerFolders(const QStringList& folders);
    // Loads the bundled files found in `folders` (once per file) and registers every family as a
    // substitution for its faces. Returns the number of files loaded.
    static int install(const QStringList& folders = VarnelFonts::folders());
};

} // namespace varnel::ui
