#include "core/domain/ecma_regex.h"

#include "base/failures.h"

namespace varnel::core {

namespace {

// ECMAScript's white space and line terminators; PCRE2's `\s` without Unicode properties is ASCII only.
const QString kSpaceMembers = QStringLiteral(
    "\\t\\n\\x{0b}\\f\\r \\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}\\x{feff}");
const QString kDot = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool hexRunAt(const QString& p, qsizetype at, int count)
{
    if (at + count > p.size())
        return false;
    for (int k = 0; k < count; ++k)
        if (!isHex(p.at(at + k)))
            return false;
    return true;
}

class Translator {
public:
    explicit Translator(const QString& pattern) : p_(pattern) {}

    QString run()
    {
        while (i_ < p_.size()) {
            const QChar c = p_.at(i_);
            if (c == u'\\') {
                escape(false);
            } else if (c == u'[') {
                characterClass();
            } else if (c == u'.') {
                out_ += kDot;
                ++i_;
            } else if (c == u'$') {
                out_ += QStringLiteral("\\z");
                ++i_;
            } else if (c == u'(') {
                group();
            } else if (c == u'*' || c == u'+' || c == u'?') {
                out_ += c;
                ++i_;
                afterQuantifier();
            } else if (c == u'{') {
                braces();
            } else {
                out_ += c;
                ++i_;
            }
        }
        return out_;
    }

private:
    [[noreturn]] void refuse(const QString& reason) const
    {
        throw FormatError(QStringLiteral("Invalid regular expression: %1 at %2").arg(reason).arg(i_));
    }

    // A lazy mark may follow a quantifier; a possessive "+" is PCRE2's own and ECMAScript's error.
    void afterQuantifier()
    {
        if (i_ < p_.size() && p_.at(i_) == u'?') {
            out_ += u'?';
            ++i_;
        }
        if (i_ < p_.size() && p_.at(i_) == u'+')
            refuse(QStringLiteral("nothing to repeat"));
    }

    void braces()
    {
        // "{n}", "{n,}" or "{n,m}" is a quantifier; anything else is a literal brace (as in both dialects).
        qsizetype j = i_ + 1;
        const qsizetype digitsStart = j;
        while (j < p_.size() && isDigit(p_.at(j)))
            ++j;
        bool quantifier = j > digitsStart;
        if (quantifier && j < p_.size() && p_.at(j) == u',') {
            ++j;
            while (j < p_.size() && isDigit(p_.at(j)))
                ++j;
        }
        quantifier = quantifier && j < p_.size() && p_.at(j) == u'}';
        if (!quantifier) {
            out_ += QStringLiteral("\\{");
            ++i_;
            return;
        }
        out_ += p_.mid(i_, j + 1 - i_);
        i_ = j + 1;
        afterQuantifier();
    }

    void group()
    {
        if (i_ + 1 < p_.size() && p_.at(i_ + 1) == u'*')
            refuse(QStringLiteral("nothing to repeat"));
        if (i_ + 1 < p_.size() && p_.at(i_ + 1) == u'?') {
            const QStringView rest = QStringView(p_).mid(i_ + 2);
            const bool known = rest.startsWith(u':') || rest.startsWith(u'=') || rest.startsWith(u'!')
                || rest.startsWith(u"<=") || rest.startsWith(u"<!")
                || (rest.size() >= 2 && rest.at(0) == u'<' && (isAsciiLetter(rest.at(1)) || rest.at(1) == u'_' || rest.at(1) == u'$'));
            if (!known)
                refuse(QStringLiteral("invalid group"));
        }
        out_ += u'(';
        ++i_;
    }

    // Translates the escape at `i_` ("\\" and what follows).
    void escape(bool inClass)
    {
        if (i_ + 1 >= p_.size()) {
            refuse(QStringLiteral("\\ at end of pattern"));
        }
        const QChar e = p_.at(i_ + 1);
        i_ += 2;
        switch (e.unicode()) {
        case 'd': case 'D': case 'w': case 'W': case 'f': case 'n': case 'r': case 't':
            out_ += u'\\';
            out_ += e;
            return;
        case 'b':
            out_ += inClass ? QStringLiteral("\\x{08}") : QStringLiteral("\\b");
            return;
        case 'B':
            out_ += inClass ? QStringLiteral("B") : QStringLiteral("\\B");
            return;
        case 's':
            out_ += inClass ? kSpaceMembers : QStringLiteral("[") + kSpaceMembers + u']';
            return;
        case 'S':
            out_ += inClass ? QStringLiteral("\\S") : QStringLiteral("[^") + kSpaceMembers + u']';
            return;
        case 'v':
            out_ += QStringLiteral("\\x{0b}");
            return;
        case 'c':
            if (i_ < p_.size() && isAsciiLetter(p_.at(i_))) {
                out_ += QStringLiteral("\\x{%1}").arg(p_.at(i_).unicode() % 32, 0, 16);
                ++i_;
            } else {
                out_ += QStringLiteral("\\\\c");
            }
            return;
        case 'x':
            if (hexRunAt(p_, i_, 2)) {
                out_ += QStringLiteral("\\x{") + p_.mid(i_, 2) + u'}';
                i_ += 2;
            } else {
                out_ += u'x';
            }
            return;
        case 'u':
            if (hexRunAt(p_, i_, 4)) {
                out_ += QStringLiteral("\\x{") + p_.mid(i_, 4) + u'}';
                i_ += 4;
            } else {
                out_ += u'u';
            }
            return;
        case 'k':
            out_ += inClass ? QStringLiteral("k") : QStringLiteral("\\k");
            return;
        default:
            break;
        }
        if (isDigit(e)) {
            // Back-references and "\0"; PCRE2 reads them the same way outside octal corner cases.
            out_ += u'\\';
            out_ += e;
            return;
        }
        if (isAsciiLetter(e)) {
            // An identity escape: PCRE2 would give many of these letters a meaning of its own.
            out_ += e;
            return;
        }
        out_ += u'\\';
        out_ += e;
    }

    void characterClass()
    {
        ++i_;
        bool negated = false;
        if (i_ < p_.size() && p_.at(i_) == u'^') {
            negated = true;
            ++i_;
        }
        if (i_ < p_.size() && p_.at(i_) == u']') {
            ++i_;
            out_ += negated ? QStringLiteral("[\\s\\S]") : QStringLiteral("(?!)");
            return;
        }
        out_ += negated ? QStringLiteral("[^") : QStringLiteral("[");
        while (true) {
            if (i_ >= p_.size())
                refuse(QStringLiteral("unterminated character class"));
            const QChar c = p_.at(i_);
            if (c == u']') {
                out_ += u']';
                ++i_;
                return;
            }
            if (c == u'\\') {
                escape(true);
            } else if (c == u'[') {
                // Keeps "[:alpha:]" and friends plain characters, as ECMAScript reads them.
                out_ += QStringLiteral("\\[");
                ++i_;
            } else {
                out_ += c;
                ++i_;
            }
        }
    }

    const QString& p_;
    qsizetype i_ = 0;
    QString out_;
};

} // namespace

QString EcmaRegex::toPcre(const QString& pattern)
{
    return Translator(pattern).run();
}

QRegularExpression EcmaRegex::compile(const QString& pattern, bool caseSensitive)
{
    QRegularExpression regex(toPcre(pattern), caseSensitive ? QRegularExpression::NoPatternOption
                                                            : QRegularExpression::CaseInsensitiveOption);
    if (!regex.isValid())
        throw FormatError(QStringLiteral("Invalid regular expression: %1").arg(regex.errorString()));
    regex.optimize();
    return regex;
}

QString EcmaRegex::escape(const QString& text)
{
    static const QString special = QStringLiteral("\\^$.*+?()[]{}|/");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (special.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace varnel::core
