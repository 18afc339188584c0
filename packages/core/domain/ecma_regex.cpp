/*
 * Rewrites an ECMAScript regular expression for PCRE2 and compiles it. A Translator walks the
 * pattern once from left to right: each step reads at i_, appends to out_ and moves i_ past what
 * it used. Capturing groups are counted in a separate pass beforehand, because a back-reference
 * may stand before its group. Several constructs that PCRE2 accepts and ECMAScript rejects raise
 * FormatError during the walk; other syntax errors are left for PCRE2 to report when compile
 * checks the result.
 */
#include "core/domain/ecma_regex.h"

#include "base/failures.h"

namespace varnel::core {

namespace {

// ECMAScript's white space and line terminators; PCRE2's `\s` without Unicode properties is ASCII only.
const QString kSpaceMembers = QStringLiteral(
    "\\t\\n\\x{0b}\\f\\r \\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}\\x{feff}");
// A bare dot would follow PCRE2's newline setting, while ECMAScript's dot stops at these four
// terminators.
const QString kDot = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool hexRunAt(const QString& p, qsizetype at, int count)
{
    // Tested first because at() needs an index in range; a run cut off by the pattern's end, as in
    // "\x4", counts as none.
    if (at + count > p.size())
        return false;
    for (int k = 0; k < count; ++k)
        if (!isHex(p.at(at + k)))
            return false;
    return true;
}

// The number of capturing groups, named ones included, so that "\N" can be told from an octal escape.
int countCapturingGroups(const QString& p)
{
    int count = 0;
    bool inClass = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'\\') {
            // Skips the escaped character, so "\(" and "\[" open nothing.
            ++i;
        } else if (inClass) {
            inClass = c != u']';
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u'(') {
            const QStringView rest = QStringView(p).mid(i + 1);
            // A bare "(" and a named "(?<n>" count; "(?:", look-aheads and look-behinds do not.
            // "(a)(?:b)(?<n>c)" gives 2.
            if (!rest.startsWith(u'?') || (rest.startsWith(u"?<") && !rest.startsWith(u"?<=") && !rest.startsWith(u"?<!")))
                ++count;
        }
    }
    return count;
}

// Keeps a reference to the pattern, so the string must outlive the object. One object serves one
// run, since nothing resets i_, out_ or the look-behind stack.
class Translator {
public:
    Translator(const QString& pattern, bool multiLine)
        : p_(pattern), multiLine_(multiLine), groupCount_(countCapturingGroups(pattern))
    {
    }

    // Every branch has to move i_ forward or throw, or the loop would not end. Without multi-line
    // matching "$" becomes "\z", because PCRE2's "$" would also match just before a final newline.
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
                // PCRE2's multi-line mode knows only its one newline sequence; ECMAScript's line
                // boundaries are all four terminators.
                out_ += multiLine_ ? QStringLiteral("(?=[\\n\\r\\x{2028}\\x{2029}]|\\z)") : QStringLiteral("\\z");
                ++i_;
            } else if (c == u'^' && multiLine_) {
                // "^" covers the start of the text and the look-behind covers the place after any
                // of the four terminators. Without multiLine, "^" is copied unchanged by the last
                // branch.
                out_ += QStringLiteral("(?:^|(?<=[\\n\\r\\x{2028}\\x{2029}]))");
                ++i_;
            } else if (c == u'(') {
                group();
            } else if (c == u')') {
                closeGroup();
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
        // The lazy mark is taken first so that a "+" behind it is checked as well: "a+?" passes,
        // while "a++" and "a+?+" are refused.
        if (i_ < p_.size() && p_.at(i_) == u'?') {
            out_ += u'?';
            ++i_;
        }
        if (i_ < p_.size() && p_.at(i_) == u'+')
            refuse(QStringLiteral("nothing to repeat"));
    }

    // The end of the "{n}", "{n,}" or "{n,m}" quantifier at `at`, or -1 when the brace there is a
    // literal one (as in both dialects).
    qsizetype braceQuantifierEnd(qsizetype at) const
    {
        // In "x{2,5}" the brace at index 1 gives 6, the index just past "}". "{,5}" gives -1
        // because no digit follows the brace.
        qsizetype j = at + 1;
        const qsizetype digitsStart = j;
        while (j < p_.size() && isDigit(p_.at(j)))
            ++j;
        if (j == digitsStart)
            return -1;
        if (j < p_.size() && p_.at(j) == u',') {
            ++j;
            while (j < p_.size() && isDigit(p_.at(j)))
                ++j;
        }
        return j < p_.size() && p_.at(j) == u'}' ? j + 1 : -1;
    }

    bool quantifierAt(qsizetype at) const
    {
        if (at >= p_.size())
            return false;
        const QChar c = p_.at(at);
        // Looks ahead without moving i_. A literal brace does not count, so "(?<=a){x" is not
        // refused.
        return c == u'*' || c == u'+' || c == u'?' || (c == u'{' && braceQuantifierEnd(at) >= 0);
    }

    void braces()
    {
        const qsizetype end = braceQuantifierEnd(i_);
        if (end < 0) {
            // Escaped so that PCRE2 cannot take the brace for a quantifier; some of its releases
            // read "{,5}" as one.
            out_ += QStringLiteral("\\{");
            ++i_;
            return;
        }
        out_ += p_.mid(i_, end - i_);
        i_ = end;
        afterQuantifier();
    }

    // PCRE2 lets a look-behind repeat (at most once); ECMAScript has nothing to repeat there.
    void closeGroup()
    {
        // takeLast needs an element, hence the test for an empty list. An unmatched ")" is still
        // copied, and PCRE2 then rejects it.
        const bool lookBehind = !lookBehinds_.isEmpty() && lookBehinds_.takeLast();
        out_ += u')';
        ++i_;
        // "(?<=a)*" is refused here, while a repeated look-ahead such as "(?=a)*" goes through, as
        // web-compatible ECMAScript allows it.
        if (lookBehind && quantifierAt(i_))
            refuse(QStringLiteral("nothing to repeat"));
    }

    void group()
    {
        // "(*" would open a PCRE2 verb such as "(*ACCEPT)".
        if (i_ + 1 < p_.size() && p_.at(i_ + 1) == u'*')
            refuse(QStringLiteral("nothing to repeat"));
        if (i_ + 1 < p_.size() && p_.at(i_ + 1) == u'?') {
            const QStringView rest = QStringView(p_).mid(i_ + 2);
            // Accepts ECMAScript's own openers, so PCRE2 extras such as "(?>", "(?i)" and "(?#"
            // are refused.
            const bool known = rest.startsWith(u':') || rest.startsWith(u'=') || rest.startsWith(u'!')
                || rest.startsWith(u"<=") || rest.startsWith(u"<!")
                || (rest.size() >= 2 && rest.at(0) == u'<' && (isAsciiLetter(rest.at(1)) || rest.at(1) == u'_' || rest.at(1) == u'$'));
            if (!known)
                refuse(QStringLiteral("invalid group"));
            // Each "(" adds one entry and its ")" takes it off again, so nested groups stay
            // paired.
            lookBehinds_.append(rest.startsWith(u"<=") || rest.startsWith(u"<!"));
        } else {
            lookBehinds_.append(false);
        }
        // Only "(" is written. The "?" of an opener next passes through the quantifier branch of
        // run, which copies it; no accepted opener has "?" or "+" after it, so afterQuantifier
        // leaves it alone.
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
        // From here i_ stands behind the escape letter. Cases that read further, such as "\x41" or
        // "\k<n>", move it on themselves.
        i_ += 2;
        switch (e.unicode()) {
        case 'd': case 'D': case 'w': case 'W': case 'f': case 'n': case 'r': case 't':
            out_ += u'\\';
            out_ += e;
            return;
        case 'b':
            // In a class "\b" is the backspace character, outside it a word boundary.
            out_ += inClass ? QStringLiteral("\\x{08}") : QStringLiteral("\\b");
            return;
        case 'B':
            out_ += inClass ? QStringLiteral("B") : QStringLiteral("\\B");
            return;
        case 's':
            // Inside a class the members are added without brackets of their own, so "[\sa]" stays
            // one class; outside, they need a class around them.
            out_ += inClass ? kSpaceMembers : QStringLiteral("[") + kSpaceMembers + u']';
            return;
        case 'S':
            out_ += inClass ? QStringLiteral("\\S") : QStringLiteral("[^") + kSpaceMembers + u']';
            return;
        case 'v':
            // PCRE2's own "\v" means any vertical white space, so the vertical tab is written by
            // its code.
            out_ += QStringLiteral("\\x{0b}");
            return;
        case 'c':
            if (i_ < p_.size() && isAsciiLetter(p_.at(i_))) {
                // Keeps the low five bits of the letter: in "\cJ", J is 74 and 74 % 32 is 10,
                // giving "\x{a}", the line feed. "\cj" gives the same.
                out_ += QStringLiteral("\\x{%1}").arg(p_.at(i_).unicode() % 32, 0, 16);
                ++i_;
            } else {
                // Without a letter the backslash stands for itself, so it is doubled and "c" stays
                // plain.
                out_ += QStringLiteral("\\\\c");
            }
            return;
        case 'x':
            // PCRE2 would accept fewer than two digits as a character code; ECMAScript then reads
            // a plain "x".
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
            if (inClass) {
                out_ += u'k';
            } else if (const qsizetype close = p_.indexOf(u'>', i_); i_ < p_.size() && p_.at(i_) == u'<' && close > i_) {
                // The condition needs the angle brackets and the reference does not: "\k<n>"
                // becomes "(?(<n>)\g{n})".
                backReference(p_.mid(i_ + 1, close - i_ - 1), QStringLiteral("<") + p_.mid(i_ + 1, close - i_ - 1) + u'>');
                i_ = close + 1;
            } else {
                out_ += QStringLiteral("\\k");
            }
            return;
        default:
            break;
        }
        if (isDigit(e)) {
            qsizetype end = i_;
            while (end < p_.size() && isDigit(p_.at(end)))
                ++end;
            const QString number = p_.mid(i_ - 1, end - i_ + 1);
            // With twelve groups "\12" refers to group 12. With fewer, just "\1" is written below
            // and the caller's loop copies the "2" next, which leaves "\12" for PCRE2 to read. In
            // a class a number is never a reference.
            if (!inClass && e != u'0' && number.toInt() <= groupCount_) {
                backReference(number, number);
                i_ = end;
                return;
            }
            // "\0" and octal escapes; PCRE2 reads them the same way outside octal corner cases.
            out_ += u'\\';
            out_ += e;
            return;
        }
        if (isAsciiLetter(e)) {
            // An identity escape: PCRE2 would give many of these letters a meaning of its own.
            out_ += e;
            return;
        }
        // What is left is neither an ASCII letter nor a digit. It keeps its backslash, so "\."
        // stays a literal dot.
        out_ += u'\\';
        out_ += e;
    }

    // A back-reference to a group that has not taken part matches empty in ECMAScript; in PCRE2 it
    // fails unless the group is tested first. `condition` is the group as a condition names it.
    void backReference(const QString& group, const QString& condition)
    {
        // Group 1 gives "(?(1)\g{1})". The conditional has no second branch, so it matches empty
        // when the group is unset, and a following quantifier applies to the whole of it.
        out_ += QStringLiteral("(?(") + condition + QStringLiteral(")\\g{") + group + QStringLiteral("})");
    }

    void characterClass()
    {
        ++i_;
        bool negated = false;
        if (i_ < p_.size() && p_.at(i_) == u'^') {
            negated = true;
            ++i_;
        }
        // ECMAScript closes the class here, whereas PCRE2 would take this "]" as a member. "[]"
        // therefore becomes "(?!)", which never matches, and "[^]" becomes a class that matches
        // any character.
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
    const bool multiLine_;
    const int groupCount_;
    qsizetype i_ = 0;
    QString out_;
    // For each open group, whether it is a look-behind.
    QList<bool> lookBehinds_;
};

} // namespace

QString EcmaRegex::toPcre(const QString& pattern, bool multiLine)
{
    return Translator(pattern, multiLine).run();
}

QRegularExpression EcmaRegex::compile(const QString& pattern, bool caseSensitive, bool multiLine)
{
    // The line boundaries are already written into the translated pattern, so MultilineOption is
    // not needed.
    QRegularExpression regex(toPcre(pattern, multiLine), caseSensitive ? QRegularExpression::NoPatternOption
                                                            : QRegularExpression::CaseInsensitiveOption);
    if (!regex.isValid())
        throw FormatError(QStringLiteral("Invalid regular expression: %1").arg(regex.errorString()));
    // Does the JIT work now, where it is enabled, instead of leaving it to a later match.
    regex.optimize();
    return regex;
}

QString EcmaRegex::escape(const QString& text)
{
    // "-" is not in the list, so the result belongs outside a character class, where "-" has no
    // special meaning. "a.b/c" becomes "a\.b\/c", and toPcre keeps those backslashes.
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
