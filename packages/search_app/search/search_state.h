#pragma once
// What the workspace text search shows: the query and its options as typed, where the current run
// stands, its counts, and why the last start was refused. Counts other than `matchCount` are known
// only once a run completes.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::search_app {

VARNEL_ENUM(SearchPhase, idle, running, completed, stopped)

struct SearchState {
    // As typed, never trimmed: a leading space is part of what is searched.
    QString query;
    bool isRegex = false;
    bool matchCase = false;
    bool wholeWord = false;
    // Only replace-all reads it.
    bool preserveCase = false;
    // The exclude field's raw text.
    QString excludes;
    SearchPhase phase = SearchPhase::idle;
    qint64 matchCount = 0;
    qint64 fileCount = 0;
    qint64 skippedBinaryCount = 0;
    qint64 excludedFileCount = 0;
    std::optional<QString> regexError;
    std::optional<QString> excludeError;

    struct Changes {
        std::optional<QString> query = std::nullopt;
        std::optional<bool> isRegex = std::nullopt;
        std::optional<bool> matchCase = std::nullopt;
        std::optional<bool> wholeWord = std::nullopt;
        std::optional<bool> preserveCase = std::nullopt;
        std::optional<QString> excludes = std::nullopt;
        std::optional<SearchPhase> phase = std::nullopt;
        std::optional<qint64> matchCount = std::nullopt;
        std::optional<qint64> fileCount = std::nullopt;
        std::optional<qint64> skippedBinaryCount = std::nullopt;
        std::optional<qint64> excludedFileCount = std::nullopt;
        std::optional<QString> regexError = std::nullopt;
        std::optional<QString> excludeError = std::nullopt;
        // Win over a value given for the same error.
        bool clearRegexError = false;
        bool clearExcludeError = false;
    };
    // Given fields replace; the errors can be cleared only through the two flags.
    SearchState copyWith(const Changes& changes) const;

    // A query that is not blank, and no run in progress.
    bool canRun() const;
    // `excludes` split at commas and line feeds, each piece trimmed, empty pieces dropped; order and
    // duplicates kept.
    QList<QString> excludePatterns() const;

    bool operator==(const SearchState&) const = default;
    // "SearchState(query: foo, isRegex: false, …, phase: SearchPhase.idle, …, regexError: null, excludeError: null)"
    QString toString() const;
};

size_t qHash(const SearchState& state, size_t seed = 0);
void PrintTo(const SearchState& state, std::ostream* out);

} // namespace varnel::search_app
