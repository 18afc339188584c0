/*
 * Parses semantic versions and ranks them. One regular expression splits the text into three
 * numbers and two optional dotted lists, and the ranking then walks from the most significant part
 * to the least, stopping at the first difference. Pre-release identifiers stay text, so their
 * digits may exceed any integer type, while the three main numbers must fit in 64 bits.
 */
#include "desktop_updater/version/semantic_version.h"

#include <QRegularExpression>

namespace varnel::desktop_updater {

namespace {

// Accepts ASCII digits only; an empty identifier is not a number.
bool isNumeric(const QString& identifier)
{
    for (QChar c : identifier) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !identifier.isEmpty();
}

// Numeric identifiers of any length compare by value: strip leading zeros, then length, then digits.
int compareNumbers(const QString& a, const QString& b)
{
    auto strip = [](const QString& s) {
        qsizetype i = 0;
        // The last character is never stripped, so 000 becomes 0 and not an empty text.
        while (i + 1 < s.size() && s[i] == u'0')
            ++i;
        return s.mid(i);
    };
    const QString x = strip(a), y = strip(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // At equal length, character order of digits is also numeric order.
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Compares instead of subtracting, since an unsigned difference would wrap.
int sign(quint64 a, quint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

std::optional<SemanticVersion> SemanticVersion::parse(const QString& text)
{
    // Groups 1 to 3 are the numbers, 4 the pre-release and 5 the build. A hyphen may occur inside
    // an identifier: 1.0.0-a-b+c.1 gives the pre-release a-b and the build list c, 1.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([0-9]+)\.([0-9]+)\.([0-9]+)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    SemanticVersion out;
    bool ok = true;
    // The pattern admits any number of digits, so a value above 64 bits is caught here and the
    // text is refused.
    out.major = match.captured(1).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    out.minor = match.captured(2).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    out.patch = match.captured(3).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (match.hasCaptured(4) && !match.captured(4).isEmpty())
        out.preRelease = match.captured(4).split(u'.');
    if (match.hasCaptured(5) && !match.captured(5).isEmpty())
        out.build = match.captured(5).split(u'.');
    return out;
}

QString SemanticVersion::withoutBuild() const
{
    QString out = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    if (!preRelease.isEmpty())
        out += u'-' + preRelease.join(u'.');
    return out;
}

int comparePrecedence(const SemanticVersion& a, const SemanticVersion& b)
{
    if (int c = sign(a.major, b.major))
        return c;
    if (int c = sign(a.minor, b.minor))
        return c;
    if (int c = sign(a.patch, b.patch))
        return c;
    // A release outranks its own pre-releases: 1.0.0 comes after 1.0.0-rc.1.
    if (a.preRelease.isEmpty() != b.preRelease.isEmpty())
        return a.preRelease.isEmpty() ? 1 : -1;
    for (qsizetype i = 0; i < std::min(a.preRelease.size(), b.preRelease.size()); ++i) {
        const QString& x = a.preRelease[i];
        const QString& y = b.preRelease[i];
        const bool xn = isNumeric(x), yn = isNumeric(y);
        // Two numbers compare by value, so 2 precedes 10; a number ranks below a word; words
        // compare by code unit, which puts RC before alpha.
        int c = 0;
        if (xn && yn)
            c = compareNumbers(x, y);
        else if (xn != yn)
            c = xn ? -1 : 1;
        else
            c = x.compare(y) < 0 ? -1 : (x.compare(y) > 0 ? 1 : 0);
        if (c)
            return c;
    }
    // With all shared identifiers equal the longer list wins, so alpha precedes alpha.1.
    return sign(quint64(a.preRelease.size()), quint64(b.preRelease.size()));
}

} // namespace varnel::desktop_updater
