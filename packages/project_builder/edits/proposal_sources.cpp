/*
 * Chooses which project files go with a request and builds the JSON payload around them. The
 * listing is filtered and sorted, files picked in the preview are taken first, and the other
 * candidates fill what is left of one shared budget in sorted order. Each chosen file is recorded
 * both for sending and, in `supplied`, under its path, the form in which verifyEdits later looks
 * it up.
 */
#include "project_builder/edits/proposal_sources.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "project_builder/edits/project_files.h"
#include "project_builder/edits/source_filter.h"

#include <algorithm>

namespace varnel::project_builder {

namespace {

// Choosing stops once fewer than 1,000 units are left, even if a tiny file would still fit.
constexpr qsizetype minimumBudget = 1000;
constexpr qsizetype conversationLines = 12;

QList<QString> candidatesOf(const QString& listing)
{
    QList<QString> candidates;
    // Entries are separated by NUL characters, so a path may hold spaces or line feeds.
    for (const QStringView path : QStringView(listing).tokenize(QChar(0), Qt::SkipEmptyParts)) {
        const QString text = path.toString();
        if (isSourceCandidate(text))
            candidates.append(text);
    }
    // QString's ordering is by UTF-16 code unit; duplicates end up side by side.
    std::sort(candidates.begin(), candidates.end());
    // std::unique drops only neighbours, so the sort must come first; chooseSources also needs the
    // order for its binary search.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

// A picked file, whole or as a window around its picked lines; none when it cannot be read, is too
// large even to cut, or no window fits.
std::optional<SuppliedSource> pick(const QString& root, const QString& path, const QList<int>& lines, qsizetype budget)
{
    // Only the two error types caught below turn into "none"; any other error leaves chooseSources
    // and ends the whole choice.
    try {
        const QString real = detail::projectFile(root, path);
        const qint64 size = posix::statFollow(real).size;
        // Checked before reading, so a file over the limit is never loaded.
        if (size > ProposalSources::maxPickedBytes)
            return std::nullopt;
        const QString text = detail::readUtf8(real);
        // The file limit counts bytes and the budget counts UTF-16 units, so both are tested:
        // 2,000 Hangul syllables are 6,000 bytes but 2,000 units. A window is cut to the budget
        // that is left.
        if (size > ProposalSources::maxFileBytes || text.size() > budget) {
            std::optional<SourceWindow> window = SourceWindow::around(text, lines, budget);
            if (!window)
                return std::nullopt;
            return SuppliedSource{window->text, text, std::move(window)};
        }
        return SuppliedSource{text, text, std::nullopt};
    } catch (const FileSystemError&) {
        return std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// A listed file's whole text when it is small enough; none when it is too large or cannot be read.
std::optional<QString> readCandidate(const QString& root, const QString& path)
{
    try {
        const QString real = detail::projectFile(root, path);
        if (posix::statFollow(real).size > ProposalSources::maxFileBytes)
            return std::nullopt;
        return detail::readUtf8(real);
    } catch (const FileSystemError&) {
        return std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

} // namespace

ProposalSources chooseSources(const QString& root, const QString& listing, const ScreenFeedbackMessage* feedback)
{
    const QList<QString> candidates = candidatesOf(listing);
    const IgnoreRules ignore = IgnoreRules::ofRoot(root);
    ProposalSources chosen;
    qsizetype budget = ProposalSources::budget;
    const auto full = [&] { return chosen.sources.size() >= ProposalSources::maxFiles || budget < minimumBudget; };
    // `source` is moved into `supplied` last, because the lines before it still copy its text and
    // window.
    const auto add = [&](const QString& path, SuppliedSource source) {
        chosen.sources.append({path, source.text});
        if (source.window)
            chosen.windows.append({path, *source.window});
        chosen.supplied.insert(path, std::move(source));
    };

    if (feedback) {
        for (const auto& [path, lines] : feedback->sourceLines()) {
            if (full())
                break;
            // A picked path counts only if it is also a listed candidate and not ignored; the
            // preview cannot bring in other files.
            if (!std::binary_search(candidates.cbegin(), candidates.cend(), path) || ignore.ignores(path))
                continue;
            std::optional<SuppliedSource> picked = pick(root, path, lines, budget);
            if (!picked)
                continue;
            // A windowed file costs only the length of its window, not of its whole text.
            budget -= picked->text.size();
            add(path, std::move(*picked));
        }
    }

    for (const QString& path : candidates) {
        if (full())
            break;
        // Skips files already taken as picks, which would otherwise be sent twice and could
        // replace a window with the whole text.
        if (chosen.supplied.contains(path) || ignore.ignores(path))
            continue;
        std::optional<QString> text = readCandidate(root, path);
        // A file that does not fit is passed over and the search goes on. With 5,000 units left,
        // one of 6,000 is skipped and a later one of 4,200 is taken; the remaining 800 then end
        // the loop.
        if (!text || text->size() > budget)
            continue;
        const qsizetype length = text->size();
        add(path, SuppliedSource{*text, *text, std::nullopt});
        if (chosen.sources.size() > ProposalSources::maxFiles - 1)
            break;
        budget -= length;
        if (budget < minimumBudget)
            break;
    }
    return chosen;
}

Json conversationJson(const QList<QString>& conversation)
{
    Json lines = Json::array();
    // Takes lines from the front of the list, so the thirteenth and later ones are left out. The
    // minimum is needed because first() must not be asked for more than the list holds.
    for (const QString& line : conversation.first(std::min(conversation.size(), conversationLines)))
        lines.push_back(toStd(line));
    return lines;
}

Json proposalPayload(const QList<QString>& conversation, const QString& request, const ScreenFeedbackMessage* feedback,
                     const ProposalSources& sources)
{
    Json payload = Json::object();
    payload["conversation"] = conversationJson(conversation);
    payload["request"] = toStd(request);
    if (feedback) {
        // Held in a named variable because items() only refers to the object, which has to live
        // through the loop.
        const Json message = feedback->toJson();
        // The feedback's keys land at the top level: one with the name of a key set above would
        // replace it, while `sources` below would replace one from the feedback.
        for (const auto& [key, value] : message.items())
            payload[key] = value;
    }
    Json files = Json::object();
    for (const auto& [path, text] : sources.sources)
        files[toStd(path)] = toStd(text);
    payload["sources"] = std::move(files);
    // For a windowed file `sources` holds only the window, so its line range is sent here; the key
    // is absent when every file is whole.
    if (!sources.windows.isEmpty()) {
        Json truncated = Json::object();
        for (const auto& [path, window] : sources.windows)
            truncated[toStd(path)] = Json{{"startLine", window.startLine}, {"endLine", window.endLine}, {"totalLines", window.totalLines}};
        payload["truncated"] = std::move(truncated);
    }
    // Set even when all candidates fit, so the model is not told that it sees the full project.
    payload["contextMayBeIncomplete"] = true;
    return payload;
}

} // namespace varnel::project_builder
