#pragma once
// Regular expressions written in the ECMAScript dialect (search queries, gitignore patterns), run on
// PCRE2. Where the two dialects disagree the pattern is rewritten so that it behaves as ECMAScript
// does: `.` never matches a line terminator ("\r" included), `$` matches only at the very end,
// `[]` matches nothing and `[^]` anything, "[:alpha:]" inside a class is plain characters, `\s`
// is the Unicode white-space set, and escapes PCRE2 gives a meaning of its own (`\z`, `\Q`, `\v` …)
// stay the literal characters or code units they are in ECMAScript.

#include <QRegularExpression>
#include <QString>

namespace varnel::core {

class EcmaRegex {
public:
    // Compiles an ECMAScript pattern (no dot-all); an invalid pattern raises FormatError with the
    // engine's message. In multi-line mode `^` and `$` also match at every line boundary, which is
    // on either side of "\n", "\r", U+2028 or U+2029 (so "\r\n" holds an empty line for them).
    static QRegularExpression compile(const QString& pattern, bool caseSensitive = true, bool multiLine = false);
    // The PCRE2 text that behaves as `pattern` does; raises FormatError for constructs ECMAScript
    // refuses but PCRE2 would read as something else (inline options, verbs, possessive quantifiers).
    static QString toPcre(const QString& pattern, bool multiLine = false);
    // The pattern text that matches `text` literally.
    static QString escape(const QString& text);
};

} // namespace varnel::core
