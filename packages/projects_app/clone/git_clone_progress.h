#pragma once
// One progress line of `git clone --progress`, as git prints it on standard error: the phase, its
// percentage and, when git counts them, the objects done and in all.

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::projects_app {

struct GitCloneProgress {
    // As git printed it, e.g. "Receiving objects".
    QString phase;
    // 0 to 100.
    int percent = 0;
    // Both present or both absent.
    std::optional<qint64> done;
    std::optional<qint64> total;

    // "[remote:] <phase>: <percent>% [(<done>/<total>)]"; none for any other line or a percentage
    // above 100. A pair with thousands commas is read without them, and only when 1 ≤ total and
    // done ≤ total.
    static std::optional<GitCloneProgress> parse(const QString& line);

    // The fraction of the whole clone that this line stands for; none for the phases on the remote
    // side, which come before anything is received.
    std::optional<double> overall() const;
    // A Korean word for the phase, a blank and the percentage: "받는 중 45%".
    QString label() const;
    // "objects 450 / 1,000"; none when git gave no counts.
    std::optional<QString> countsText() const;

    bool operator==(const GitCloneProgress&) const = default;
    // "GitCloneProgress(Receiving objects 45%)"
    QString toString() const;
};

// 1234567 → "1,234,567".
QString groupedThousands(qint64 value);

size_t qHash(const GitCloneProgress& progress, size_t seed = 0);
void PrintTo(const GitCloneProgress& progress, std::ostream* out);

} // namespace varnel::projects_app
