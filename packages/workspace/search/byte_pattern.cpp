/*
 * Turns a query into one of two matchers and runs it over raw bytes. The constructor makes the
 * choice: a plain query becomes `needle_` with a parallel mask `fold_`, while other queries are
 * compiled by PCRE2 into `expression_`. `find` branches on whether `expression_` is null, so that
 * pointer alone records the choice. The literal path filters candidate positions by two bytes
 * before `literalAt` checks them whole; the expression path reuses one match data block across
 * calls.
 */
#include "workspace/search/byte_pattern.h"

#include "base/failures.h"
#include "core/domain/search_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnel::workspace {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether ignoring case can be done byte by byte: ASCII only, and no letter whose Unicode case set
// holds a character outside ASCII ("k" also matches the Kelvin sign, "s" the long s).
bool foldsWithinAscii(const QString& query)
{
    for (const QChar c : query) {
        if (c.unicode() >= 0x80)
            return false;
        // The ASCII check above comes first, so this narrowing to `char` loses nothing.
        const char lower = char(c.toLower().unicode());
        if (lower == 'k' || lower == 's')
            return false;
    }
    return true;
}

} // namespace

// Owns the PCRE2 objects of one compiled query. The context and stack stay null when just-in-time
// compiling is unavailable, and `pcre2_match` reads a null context as its defaults.
struct BytePattern::Expression {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;

    ~Expression()
    {
        // PCRE2's free functions accept null, so a half-built object, as when compiling fails and
        // the constructor throws, is released here too.
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

BytePattern::BytePattern(const QString& query, bool isRegex, bool matchCase, bool wholeWord)
{
    // The one place a query becomes an expression; it also refuses an invalid one.
    const QRegularExpression expression = core::searchPatternOf(query, isRegex, matchCase, wholeWord);
    // Whole-word queries need a look at the neighbouring characters, which a byte comparison can't
    // give, so they take the expression path.
    const bool plain = !isRegex && !wholeWord && !query.contains(u'\n');
    if (plain && (matchCase || foldsWithinAscii(query))) {
        needle_ = query.toUtf8();
        // A zero mask byte leaves the subject byte unchanged in the OR, so that position must
        // match exactly.
        fold_ = QByteArray(needle_.size(), '\0');
        if (!matchCase) {
            for (qsizetype i = 0; i < needle_.size(); ++i) {
                if (isAsciiLetter(needle_[i])) {
                    // Upper and lower case ASCII letters differ only in bit 0x20. Ignoring case,
                    // "Ab1" gives needle "ab1" and mask 20 20 00: a subject 'A' (0x41) becomes
                    // 0x61 and matches, while '1' is compared as it is.
                    needle_[i] = char(needle_[i] | 0x20);
                    fold_[i] = 0x20;
                    folds_ = true;
                }
            }
        }
        return;
    }

    const QByteArray pcre = expression.pattern().toUtf8();
    // With PCRE2_UTF the pattern matches whole characters, though offsets still count bytes. The
    // second flag lets subjects with malformed UTF-8 be searched instead of rejected.
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (expression.patternOptions() & QRegularExpression::CaseInsensitiveOption)
        options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    auto compiled = std::make_unique<Expression>();
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pcre.constData()), pcre.size(), options, &errorCode,
                                   &errorOffset, nullptr);
    if (!compiled->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        throw varnel::FormatError(QStringLiteral("Invalid regular expression: %1")
                                      .arg(QString::fromUtf8(reinterpret_cast<const char*>(message))));
    }
    // Without the just-in-time compiler the interpreter gives the same answers, only slower.
    if (pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE) == 0) {
        compiled->context = pcre2_match_context_create(nullptr);
        compiled->jitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        pcre2_jit_stack_assign(compiled->context, nullptr, compiled->jitStack);
    }
    compiled->matchData = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    expression_ = std::move(compiled);
}

BytePattern::~BytePattern() = default;

std::optional<ByteMatch> BytePattern::find(const char* subject, qsizetype size, qsizetype from)
{
    if (!expression_) {
        const qsizetype at = findLiteral(subject, size, from);
        if (at < 0)
            return std::nullopt;
        return ByteMatch{at, at + needle_.size()};
    }
    const int result = pcre2_match(expression_->code, reinterpret_cast<PCRE2_SPTR>(subject), size, from, 0,
                                   expression_->matchData, expression_->context);
    // A failure of the engine (a match limit) counts as no match, as it does for the decoded text.
    if (result < 0)
        return std::nullopt;
    // The first pair of offsets spans the whole match. They are copied out because the next `find`
    // overwrites the match data.
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(expression_->matchData);
    return ByteMatch{qsizetype(offsets[0]), qsizetype(offsets[1])};
}

// Reads `needle_.size()` bytes from `at`, so the caller must keep `at` no later than the last
// possible start.
bool BytePattern::literalAt(const char* at) const
{
    if (!folds_)
        return std::memcmp(at, needle_.constData(), needle_.size()) == 0;
    for (qsizetype i = 0; i < needle_.size(); ++i)
        if (char(at[i] | fold_[i]) != needle_[i])
            return false;
    return true;
}

// Candidates are the places where the needle's first and last bytes both fit, sixteen at a time;
// each is then compared whole.
qsizetype BytePattern::findLiteral(const char* subject, qsizetype size, qsizetype from) const
{
    const qsizetype length = needle_.size();
    // Negative when the needle is longer than the subject, which the next check turns into no
    // match for a `from` of zero or more.
    const qsizetype lastStart = size - length;
    if (from > lastStart)
        return -1;
    if (length == 1 && !folds_) {
        const void* at = std::memchr(subject + from, needle_[0], size - from);
        return at ? static_cast<const char*>(at) - subject : -1;
    }
    const char first = needle_[0], last = needle_[length - 1];
    const char foldFirst = fold_[0], foldLast = fold_[length - 1];
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi8(first), lasts = _mm_set1_epi8(last);
    const __m128i foldFirsts = _mm_set1_epi8(foldFirst), foldLasts = _mm_set1_epi8(foldLast);
    // All sixteen starts must be at most `lastStart`, which also keeps the `tails` load inside the
    // subject. With size 40 and length 5, `lastStart` is 35: blocks run at 0 and 16, the second
    // reading tails from bytes 20 to 35, and the loop below tries 32 to 35.
    for (; i + 16 <= lastStart + 1; i += 16) {
        const __m128i heads = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(subject + i)), foldFirsts);
        const __m128i tails =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(subject + i + length - 1)), foldLasts);
        // Bit k is set when start `i + k` fits both bytes. Taking the lowest set bit first keeps
        // the result leftmost.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, firsts), _mm_cmpeq_epi8(tails, lasts))));
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            if (literalAt(subject + at))
                return at;
            // Clears the lowest set bit, so 10100 becomes 10000 and the next candidate is tried.
            mask &= mask - 1;
        }
    }
#endif
    // Handles the starts left over from the blocks, or the whole range without SSE2.
    for (; i <= lastStart; ++i)
        if (char(subject[i] | foldFirst) == first && char(subject[i + length - 1] | foldLast) == last && literalAt(subject + i))
            return i;
    return -1;
}

} // namespace varnel::workspace
