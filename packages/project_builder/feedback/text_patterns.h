#pragma once
// Character classes shared by the two sanitisers, written for PCRE2 character classes.

#include <QChar>
#include <QString>

namespace varnel::project_builder::detail {

// White space as the patterns see it: ASCII white space, the no-break spaces, the Unicode space
// separators, the line and paragraph separators and the byte-order mark.
inline const QString whiteSpace = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");

// Where a path or URL match ends: white space, quotes of every kind, angle, round, square and curly
// brackets.
inline const QString stopCharacters = whiteSpace + QStringLiteral("\"'`<>()\\[\\]{}\\x{201C}\\x{201D}\\x{2018}\\x{2019}");

inline bool isWhiteSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028
        || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// The patterns refuse to look at text that is not valid UTF-16, which would let everything through
// unmasked: each unpaired surrogate becomes U+FFFD first, as it would on its way out in UTF-8.
inline QString withPairedSurrogates(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (out.at(i).isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

} // namespace varnel::project_builder::detail
