#pragma once
// The lines of a large picked file that are supplied to the model instead of the whole file: a run
// of whole lines around the picked ones, small enough for the remaining budget and 24,000 UTF-8 bytes.

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::project_builder {

struct SourceWindow {
    static constexpr qsizetype maxUtf8Bytes = 24000;

    // Lines startLine..endLine (1-based, inclusive) with their line feeds.
    QString text;
    int startLine = 0;
    int endLine = 0;
    int totalLines = 0;

    // The widest window (radius 120, halved down to 0) around the first picked line that fits
    // `budget` UTF-16 units, widened for each further picked line that still fits; none when no
    // picked line lies in the text or even the first one alone does not fit.
    static std::optional<SourceWindow> around(const QString& content, const QList<int>& lines, qsizetype budget);

    bool operator==(const SourceWindow&) const = default;
    // "SourceWindow(280..520 of 900, 13000 units)"
    QString toString() const;
};

size_t qHash(const SourceWindow& window, size_t seed = 0);
void PrintTo(const SourceWindow& window, std::ostream* out);

} // namespace varnel::project_builder
