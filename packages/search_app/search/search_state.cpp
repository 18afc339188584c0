/*
 * Makes changed copies of the search state, answers questions about it and renders it as text and
 * as a hash. A change goes through copyWith, which leaves the original untouched and returns a new
 * value. canRun and excludePatterns compute their answers from the raw text on each call, so
 * nothing derived can go stale. toString feeds PrintTo, and a new field has to be added by hand to
 * copyWith, toString and qHash alike.
 */
#include "search_app/search/search_state.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <ostream>

namespace varnel::search_app {

SearchState SearchState::copyWith(const Changes& changes) const
{
    // Copying the whole state first is what carries both errors over when the changes mention
    // neither.
    SearchState next = *this;
    next.query = changes.query.value_or(query);
    next.isRegex = changes.isRegex.value_or(isRegex);
    next.matchCase = changes.matchCase.value_or(matchCase);
    next.wholeWord = changes.wholeWord.value_or(wholeWord);
    next.preserveCase = changes.preserveCase.value_or(preserveCase);
    next.excludes = changes.excludes.value_or(excludes);
    next.phase = changes.phase.value_or(phase);
    next.matchCount = changes.matchCount.value_or(matchCount);
    next.fileCount = changes.fileCount.value_or(fileCount);
    next.skippedBinaryCount = changes.skippedBinaryCount.value_or(skippedBinaryCount);
    next.excludedFileCount = changes.excludedFileCount.value_or(excludedFileCount);
    // The flag is tested first: with clearRegexError set and a new text given, the error ends up
    // empty. The same order holds for excludeError below.
    if (changes.clearRegexError)
        next.regexError.reset();
    else if (changes.regexError)
        next.regexError = changes.regexError;
    if (changes.clearExcludeError)
        next.excludeError.reset();
    else if (changes.excludeError)
        next.excludeError = changes.excludeError;
    return next;
}

// Trimming serves only this test: "   " is refused, while " a" may run and keeps its leading
// space.
bool SearchState::canRun() const { return !query.trimmed().isEmpty() && phase != SearchPhase::running; }

QList<QString> SearchState::excludePatterns() const
{
    // Static, so the pattern is compiled once. The text "a, b\n\n*.log" splits into "a", " b", ""
    // and "*.log" and yields a, b and *.log.
    static const QRegularExpression separators(QStringLiteral("[,\\n]"));
    QList<QString> patterns;
    for (const QString& piece : excludes.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            patterns.append(trimmed);
    }
    return patterns;
}

namespace {

// An absent error and an error whose text is "null" print alike, so the text is for reading and
// not for comparing states.
QString searchStateErrorText(const std::optional<QString>& error) { return error ? *error : QStringLiteral("null"); }

QString searchStateFlagText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

QString SearchState::toString() const
{
    // Joined piece by piece: a query holding "%1" must print as typed.
    const QList<std::pair<const char*, QString>> fields = {
        {"query", query},
        {"isRegex", searchStateFlagText(isRegex)},
        {"matchCase", searchStateFlagText(matchCase)},
        {"wholeWord", searchStateFlagText(wholeWord)},
        {"preserveCase", searchStateFlagText(preserveCase)},
        {"excludes", excludes},
        {"phase", search_app::toString(phase)},
        {"matchCount", QString::number(matchCount)},
        {"fileCount", QString::number(fileCount)},
        {"skippedBinaryCount", QString::number(skippedBinaryCount)},
        {"excludedFileCount", QString::number(excludedFileCount)},
        {"regexError", searchStateErrorText(regexError)},
        {"excludeError", searchStateErrorText(excludeError)},
    };
    QString text = QStringLiteral("SearchState(");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += QLatin1String(fields.at(i).first) + QStringLiteral(": ") + fields.at(i).second;
    }
    return text + u')';
}

size_t qHash(const SearchState& state, size_t seed)
{
    // Covers the same fields as the defaulted equality, so equal states hash equally. Each
    // optional adds its presence as well as its text, which keeps an absent error apart from an
    // empty one.
    return qHashMulti(seed, state.query, state.isRegex, state.matchCase, state.wholeWord, state.preserveCase,
                      state.excludes, int(state.phase), state.matchCount, state.fileCount, state.skippedBinaryCount,
                      state.excludedFileCount, state.regexError.has_value(), state.regexError.value_or(QString()),
                      state.excludeError.has_value(), state.excludeError.value_or(QString()));
}

void PrintTo(const SearchState& state, std::ostream* out) { *out << state.toString().toStdString(); }

} // namespace varnel::search_app
