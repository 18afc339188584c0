#pragma once
// The one place where a search query and its options become a regular expression; the search
// worker and replace-all both use it, so a replacement touches exactly what the search found.

#include <QRegularExpression>
#include <QString>

namespace varnel::core {

// Word boundaries are ASCII punctuation (the underscore excepted), space, tab, "\r" and "\n";
// everything else, Korean text included, is a word character. An invalid regular-expression
// query raises FormatError with the engine's message.
QRegularExpression searchPatternOf(const QString& query, bool isRegex, bool matchCase, bool wholeWord);

// The replacement shaped like the matched text's case: all upper, all lower, or the first letter's
// case, piece by piece across "-" or "_" when both texts split alike.
QString preserveCaseOf(const QString& matched, const QString& replacement);

} // namespace varnel::core
