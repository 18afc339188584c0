#pragma once
// Cleans what the previewed app and the user's per-widget requests say before it becomes screen
// feedback for the hosted model: invisible and control characters go, white space is normalised, and
// absolute paths, local URLs and credential-shaped text become "[제외됨]". Pure functions; every
// pattern is compiled once and then only read.

#include <QString>
#include <optional>

namespace varnel::project_builder {

class ScreenFeedbackRedactor {
public:
    static inline const QString marker = QStringLiteral("[제외됨]");

    // One sanitised line of at most `max` code points.
    static QString line(const QString& text, bool opaque, int max = 80);
    // Several sanitised lines, at most one blank line in a row; long opaque tokens are hidden.
    static QString block(const QString& text);
    // The replacement rules alone: paths, local URLs, token shapes, keyed values and, when `opaque`
    // is set, long letter-and-digit runs.
    static QString scrub(const QString& text, bool opaque = true);
    // A clean project-relative path with forward slashes, or none when the path could point outside
    // the project or would be changed by `scrub`.
    static std::optional<QString> relativePath(const std::optional<QString>& path);

    // At most `max` code points; a clipped text ends in "…" and never splits a surrogate pair.
    static QString clip(const QString& text, int max);
    // At least one ASCII digit and at least one ASCII letter.
    static bool looksOpaque(QStringView text);
};

} // namespace varnel::project_builder
