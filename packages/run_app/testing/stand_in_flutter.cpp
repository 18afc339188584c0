/*
 * Turns Dart source text into a widget tree by matching patterns line by line, finds a
 * compile-error marker in such text, and leaves selection requests as a file inside the package.
 * The tree builder keeps a stack of widgets still open, ordered by indentation, and folds finished
 * ones into their parents whenever a line steps back out. It shares no state between calls. The
 * request writer is the one function that touches the disk, and it throws when the write fails.
 */
#include "run_app/testing/stand_in_flutter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <stdexcept>

#ifndef VARNEL_STAND_IN_BIN_DIR
#define VARNEL_STAND_IN_BIN_DIR ""
#endif

namespace varnel::run_app::testing {

using preview_inspector::testing::StandInWidget;

QString standInFlutterFolder()
{
    return QStringLiteral(VARNEL_STAND_IN_BIN_DIR);
}

QString standInControlFolder(const QString& packageFolder)
{
    return QDir(packageFolder).filePath(QStringLiteral(".dart_tool/varnel_stand_in"));
}

void requestStandInSelection(const QString& packageFolder, const QString& widget)
{
    const QString folder = standInControlFolder(packageFolder);
    // The result goes unchecked here; a folder that could not be made shows up as a failed open
    // below, which throws.
    QDir().mkpath(folder);
    // Written whole and renamed into place, so the stand-in never reads half a request.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("select")));
    if (!file.open(QIODevice::WriteOnly) || file.write(widget.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error("cannot write the stand-in's selection request");
}

namespace {

// A widget whose children may still follow, with the indentation of the line that constructed it.
struct Pending {
    int indent = 0;
    StandInWidget widget;
};

// Folds the open widgets deeper than `indent` into their parents.
void closeDeeperThan(QList<Pending>& open, int indent)
{
    // The size check keeps the root on the stack. With open indents -1, 4 and 8 and a new line at
    // 4, the 8 folds into the 4, then the 4 into the root, so a sibling closes its predecessor.
    while (open.size() > 1 && open.last().indent >= indent) {
        StandInWidget done = std::move(open.last().widget);
        open.removeLast();
        open.last().widget.children.append(std::move(done));
    }
}

} // namespace

std::optional<StandInWidget> standInWidgetTreeOf(const QString& source, const QString& fileUri)
{
    static const QRegularExpression construction(QStringLiteral("\\b([A-Z][A-Za-z0-9_]*)\\("));
    static const QRegularExpression textLiteral(QStringLiteral("^Text\\(\\s*'([^']*)'|^Text\\(\\s*\"([^\"]*)\""));
    static const QRegularExpression classDeclaration(QStringLiteral("^\\s*(?:abstract\\s+)?class\\s+([A-Za-z0-9_]+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression leadingConstruction(QStringLiteral("^(?:const\\s+)?([A-Z][A-Za-z0-9_]*)\\("));
    // A line that starts with a declared class's name and ends with ";" declares its constructor.
    QSet<QString> classes;
    for (QRegularExpressionMatchIterator it = classDeclaration.globalMatch(source); it.hasNext();)
        classes.insert(it.next().captured(1));
    QList<Pending> open;
    const QStringList lines = source.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("//")))
            continue;
        // With `class Home` in the source, `const Home({super.key});` is skipped, while `Home(),`
        // and `return Home();` still count as constructions.
        if (const QRegularExpressionMatch declared = leadingConstruction.match(trimmed);
            declared.hasMatch() && classes.contains(declared.captured(1)) && trimmed.endsWith(u';'))
            continue;
        const QRegularExpressionMatch match = construction.match(line);
        if (!match.hasMatch())
            continue;
        // Counts leading whitespace characters, so a tab weighs the same as one space.
        const int indent = int(line.size() - QString(line).remove(QRegularExpression(QStringLiteral("^\\s+"))).size());
        const QString type = match.captured(1);
        StandInWidget widget{.key = type + u'@' + QString::number(index + 1), .type = type, .file = fileUri,
                             .line = int(index + 1), .column = int(match.capturedStart(1) + 1), .local = true};
        const QRegularExpressionMatch text = textLiteral.match(line.mid(match.capturedStart(1)));
        // A group that took no part in the match is null, which tells the double-quoted form from
        // the single-quoted one.
        if (text.hasMatch())
            widget.text = text.captured(1).isNull() ? text.captured(2) : text.captured(1);
        widget.size = std::pair{QStringLiteral("120.0"), QStringLiteral("24.0")};
        if (open.isEmpty()) {
            // The first construction becomes the root at indent -1, below what a real line can
            // have, so later widgets nest under it even when they are indented less.
            widget.size = std::pair{QStringLiteral("390.0"), QStringLiteral("844.0")};
            open.append({-1, std::move(widget)});
            continue;
        }
        closeDeeperThan(open, indent);
        open.append({indent, std::move(widget)});
    }
    if (open.isEmpty())
        return std::nullopt;
    // Each remaining indent is at least -1, so this folds the whole stack into the root.
    closeDeeperThan(open, -1);
    return std::move(open.first().widget);
}

std::optional<std::pair<int, int>> standInCompileErrorIn(const QString& source)
{
    const QStringList lines = source.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const qsizetype column = lines[index].indexOf(QLatin1String("COMPILE_ERROR"));
        if (column >= 0)
            return std::pair{int(index + 1), int(column + 1)};
    }
    return std::nullopt;
}

} // namespace varnel::run_app::testing
