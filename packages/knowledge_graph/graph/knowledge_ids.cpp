/*
 * Turns paths and titles into identifiers in stages. A path first loses its extension, each part
 * is trimmed and the parts are joined, and the joined text is folded character by character to
 * plain lower-case forms before the patterns reduce everything that is not a letter, digit or
 * underscore to single separators. The result holds no leading, trailing or doubled underscore,
 * and text without a letter or digit gives an empty identifier.
 */
#include "knowledge_graph/graph/knowledge_ids.h"

#include <QRegularExpression>
#include <QStringList>

namespace varnel::knowledge_graph {

namespace {

// Compiled once up front: the expressions are shared by every thread that builds a graph.
QRegularExpression compiled(const QString& pattern)
{
    QRegularExpression expression(pattern);
    expression.optimize();
    return expression;
}

struct Patterns {
    QRegularExpression outerDotsAndUnderscores = compiled(QStringLiteral("^[_.]+|[_.]+$"));
    QRegularExpression nonWord = compiled(QStringLiteral("[^\\p{L}\\p{N}_]+"));
    QRegularExpression underscores = compiled(QStringLiteral("_+"));
    QRegularExpression outerUnderscores = compiled(QStringLiteral("^_+|_+$"));
};

const Patterns& patterns()
{
    // A local static is initialised once even when several threads arrive together, and is then
    // read without change.
    static const Patterns shared;
    return shared;
}

// Indexed by the low four bits of the code point, so the upper-case and lower-case blocks share
// one row: 0x2164 and 0x2174 both give index 4, "v".
const char16_t* const romanNumerals[16] = {u"i",  u"ii",  u"iii", u"iv", u"v",  u"vi", u"vii", u"viii",
                                           u"ix", u"x",   u"xi",  u"xii", u"l", u"c",  u"d",   u"m"};
const char32_t hangulJamo[14] = {0x1100, 0x1102, 0x1103, 0x1105, 0x1106, 0x1107, 0x1109,
                                 0x110B, 0x110C, 0x110E, 0x110F, 0x1110, 0x1111, 0x1112};
const char16_t* const hangulSyllables[14] = {u"가", u"나", u"다", u"라", u"마", u"바", u"사",
                                             u"아", u"자", u"차", u"카", u"타", u"파", u"하"};

struct Single {
    char32_t codePoint;
    const char16_t* replacement;
};

const Single singles[] = {
    {0x00B2, u"2"},     {0x00B3, u"3"},     {0x00B9, u"1"},     {0x00DF, u"ss"},    {0x1E9E, u"ss"},
    {0x2070, u"0"},     {0x2071, u"i"},     {0x2074, u"4"},     {0x2075, u"5"},     {0x2076, u"6"},
    {0x2077, u"7"},     {0x2078, u"8"},     {0x2079, u"9"},     {0x207F, u"n"},     {0x2080, u"0"},
    {0x2081, u"1"},     {0x2082, u"2"},     {0x2083, u"3"},     {0x2084, u"4"},     {0x2085, u"5"},
    {0x2086, u"6"},     {0x2087, u"7"},     {0x2088, u"8"},     {0x2089, u"9"},     {0x2103, u"°c"},
    {0x2109, u"°f"},    {0x2113, u"l"},     {0x2116, u"no"},    {0x2121, u"tel"},   {0x2122, u"tm"},
    {0x2126, u"\u03C9"}, {0x212A, u"k"},    {0x212B, u"å"},     {0x338E, u"mg"},    {0x338F, u"kg"},
    {0x3390, u"hz"},    {0x3391, u"khz"},   {0x3392, u"mhz"},   {0x3393, u"ghz"},   {0x3394, u"thz"},
    {0x3395, u"\u03BCl"}, {0x3396, u"ml"},  {0x3397, u"dl"},    {0x3398, u"kl"},    {0x3399, u"fm"},
    {0x339A, u"nm"},    {0x339B, u"\u03BCm"}, {0x339C, u"mm"},  {0x339D, u"cm"},    {0x339E, u"km"},
    {0x339F, u"mm2"},   {0x33A0, u"cm2"},   {0x33A1, u"m2"},    {0x33A2, u"km2"},   {0x33A3, u"mm3"},
    {0x33A4, u"cm3"},   {0x33A5, u"m3"},    {0x33A6, u"km3"},   {0x33C4, u"cc"},    {0x33C8, u"db"},
    {0x33CE, u"km"},    {0xFB00, u"ff"},    {0xFB01, u"fi"},    {0xFB02, u"fl"},    {0xFB03, u"ffi"},
    {0xFB04, u"ffl"},   {0xFB05, u"st"},    {0xFB06, u"st"},
};

QString number(char32_t value) { return QString::number(uint(value)); }
QString parenthesised(const QString& text) { return u'(' + text + u')'; }

// The plain form of a compatibility character, or nothing for a character that stays as it is.
std::optional<QString> compatible(char32_t c)
{
    // The lowest character handled below is 0xB2, so plain ASCII text leaves here without a walk
    // through the table.
    if (c < 0xB2)
        return std::nullopt;
    // Full-width forms lie 0xFEE0 above their ASCII counterparts: 0xFF21 becomes 0x41, "A", which
    // the caller then lower-cases.
    if (c >= 0xFF01 && c <= 0xFF5E)
        return QString(QChar(char16_t(c - 0xFEE0)));
    if (c == 0x3000)
        return QStringLiteral(" ");
    if (c >= 0x2160 && c <= 0x217F)
        return QString::fromUtf16(romanNumerals[c & 0xF]);
    if (c >= 0x2460 && c <= 0x2473)
        return number(c - 0x245F);
    // The parentheses and dots added here and below turn into separators in normalize, which keeps
    // the number apart from the text beside it.
    if (c >= 0x2474 && c <= 0x2487)
        return parenthesised(number(c - 0x2473));
    if (c >= 0x2488 && c <= 0x249B)
        return number(c - 0x2487) + u'.';
    if (c == 0x24EA)
        return QStringLiteral("0");
    if (c >= 0x24B6 && c <= 0x24CF)
        return QString(QChar(char16_t(u'a' + (c - 0x24B6))));
    if (c >= 0x24D0 && c <= 0x24E9)
        return QString(QChar(char16_t(u'a' + (c - 0x24D0))));
    // The circled numbers go on in two further blocks: 0x3251 - 0x323C is 21 and 0x325F gives 35,
    // then 0x32B1 - 0x328D is 36 and 0x32BF gives 50.
    if (c >= 0x3251 && c <= 0x325F)
        return number(c - 0x323C);
    if (c >= 0x32B1 && c <= 0x32BF)
        return number(c - 0x328D);
    if (c >= 0x3200 && c <= 0x320D)
        return parenthesised(QString(QChar(char16_t(hangulJamo[c - 0x3200]))));
    if (c >= 0x3260 && c <= 0x326D)
        return QString(QChar(char16_t(hangulJamo[c - 0x3260])));
    if (c >= 0x320E && c <= 0x321B)
        return parenthesised(QString::fromUtf16(hangulSyllables[c - 0x320E]));
    if (c >= 0x326E && c <= 0x327B)
        return QString::fromUtf16(hangulSyllables[c - 0x326E]);
    if (c == 0x321C)
        return QStringLiteral("(주)");
    for (const Single& single : singles)
        if (single.codePoint == c)
            return QString::fromUtf16(single.replacement);
    return std::nullopt;
}

// Walks by code point (a valid surrogate pair is one; a lone surrogate is kept as it is), then lower-cases.
QString fold(const QString& text)
{
    QString out;
    // A starting capacity, not a limit: one ligature may become three letters.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(unit, text.at(i + 1)) : unit.unicode();
        if (const auto replacement = compatible(c))
            out += *replacement;
        else if (pair)
            out += QStringView(text).mid(i, 2);
        else
            out += unit;
        // The low half went out with its pair, so it must not be visited again as a lone
        // surrogate.
        if (pair)
            ++i;
    }
    // Lower-casing comes last so that it also covers letters the replacements brought in.
    return out.toLower();
}

} // namespace

QString KnowledgeIds::make(const QList<QString>& parts)
{
    QStringList kept;
    // Emptiness is tested before trimming, so a part such as "..." is kept as empty text: "a",
    // "...", "b" join to "a__b", which normalize reduces to "a_b".
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept.append(QString(part).remove(patterns().outerDotsAndUnderscores));
    return normalize(kept.join(u'_'));
}

QString KnowledgeIds::normalize(const QString& text)
{
    // The order matters. Folding comes first because a sign such as U+2122 is no letter and would
    // become "_" instead of "tm". Underscores count as word characters in the first pattern, so "a
    // _ b" becomes "a___b" and needs the second to reach "a_b"; the ends are stripped last.
    return fold(text)
        .replace(patterns().nonWord, QStringLiteral("_"))
        .replace(patterns().underscores, QStringLiteral("_"))
        .remove(patterns().outerUnderscores);
}

QString KnowledgeIds::stem(const QString& path)
{
    QString out = QString(path).replace(u'\\', u'/');
    // Without a slash lastIndexOf gives -1, so the segment starts at 0.
    const qsizetype segmentStart = out.lastIndexOf(u'/') + 1;
    const qsizetype dot = out.lastIndexOf(u'.');
    // A dot in a directory name lies before the segment and cuts nothing: "docs/v1.2/readme" stays
    // whole, while "docs/a.tar.gz" loses just ".gz".
    if (dot > segmentStart)
        out.truncate(dot);
    return out;
}

// "docs/Guide.md" becomes "docs_guide"; pages that differ only in extension or letter case share
// an identifier.
QString KnowledgeIds::file(const QString& path) { return make({stem(path)}); }

} // namespace varnel::knowledge_graph
