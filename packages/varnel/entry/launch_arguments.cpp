/*
 * Sorts the process arguments by pattern into links and the rest, and words the message for a path
 * that is no folder.
 */
#include "varnel/entry/launch_arguments.h"

#include <QRegularExpression>

namespace varnel::app {

namespace {

const QRegularExpression& linkPattern()
{
    // Anchored at the start, so a path with such a scheme further in is no link.
    static const QRegularExpression pattern(QStringLiteral("^(https?|varnel)://"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Narrower than linkPattern: an http address does not match, so it is neither a launch folder nor
// an app link.
const QRegularExpression& appLinkPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(https|varnel)://"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

bool isLinkArgument(const QString& argument)
{
    return linkPattern().match(argument).hasMatch();
}

QStringList withoutLinkArguments(const QStringList& arguments)
{
    QStringList kept;
    for (const QString& argument : arguments)
        if (!isLinkArgument(argument))
            kept.append(argument);
    return kept;
}

QStringList appLinkArguments(const QStringList& arguments)
{
    QStringList links;
    for (const QString& argument : arguments)
        if (appLinkPattern().match(argument).hasMatch())
            links.append(argument);
    return links;
}

QByteArray notAFolderLine(const QString& path)
{
    // Joined with +, so a "%1" inside the path stays as typed.
    return (QStringLiteral("varnel: ") + path + QStringLiteral(" 는 폴더가 아닙니다 — 마지막으로 연 폴더를 엽니다\n")).toUtf8();
}

} // namespace varnel::app
