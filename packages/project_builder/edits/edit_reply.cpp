/*
 * Takes a model reply from raw text to before and after file texts in two steps. decodeReply
 * checks the shape of the JSON and gives the edits in their order; verifyEdits then replays them
 * in memory against the supplied sources and writes nothing to disk. One bad edit throws and so
 * discards the whole proposal, never leaving part of it.
 */
#include "project_builder/edits/edit_reply.h"

#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::project_builder {

namespace {

constexpr qsizetype maxReplyUnits = 4000;
constexpr qsizetype maxEdits = 12;

QString stringField(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        throw FormatError(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
    return fromStd(found->get<std::string>());
}

// Non-overlapping occurrences, the first one's offset in `at`.
qsizetype occurrences(const QString& text, const QString& needle, qsizetype* at)
{
    qsizetype count = 0;
    // The search goes on after the end of each hit, so "aa" counts twice in "aaaa". The needle
    // must not be empty, or the search would never move forward.
    for (qsizetype from = text.indexOf(needle); from >= 0; from = text.indexOf(needle, from + needle.size())) {
        if (count++ == 0)
            *at = from;
    }
    return count;
}

qsizetype uniqueOffset(const QString& text, const QString& needle, const QString& path)
{
    qsizetype at = -1;
    if (occurrences(text, needle, &at) != 1)
        throw FormatError(QStringLiteral("\"old\" does not occur exactly once in ") + path);
    return at;
}

// Overwrites in place, so a path keeps the position of its first edit.
void put(QList<FileTexts::Entry>& entries, const QString& path, const QString& text)
{
    for (FileTexts::Entry& entry : entries)
        if (entry.first == path) {
            entry.second = text;
            return;
        }
    entries.append({path, text});
}

} // namespace

DecodedReply decodeReply(const QString& text, bool withEdits)
{
    static const QRegularExpression opening(QStringLiteral("^```(?:json)?\\s*"));
    static const QRegularExpression closing(QStringLiteral("\\s*```$"));
    // Trimming comes first because the two patterns match only at the very start and end; a fenced
    // "```json {} ```" is then left as "{}".
    QString body = text.trimmed();
    body.remove(opening);
    body.remove(closing);
    DecodedReply decoded;
    decoded.object = parseJson(body.toUtf8(), QStringLiteral("reply"));
    if (!decoded.object.is_object())
        throw FormatError(QStringLiteral("the reply is not an object"));
    decoded.reply = stringField(decoded.object, "reply");
    // Blankness is judged on the trimmed text but the length on the untrimmed one: 4,000 units
    // pass, 4,001 do not.
    if (decoded.reply.trimmed().isEmpty() || decoded.reply.size() > maxReplyUnits)
        throw FormatError(QStringLiteral("\"reply\" is blank or too long"));
    if (!withEdits)
        return decoded;
    const auto edits = decoded.object.find("edits");
    if (edits == decoded.object.end() || !edits->is_array() || qsizetype(edits->size()) > maxEdits)
        throw FormatError(QStringLiteral("\"edits\" is not a list of at most 12"));
    for (const Json& edit : *edits) {
        if (!edit.is_object())
            throw FormatError(QStringLiteral("an edit is not an object"));
        decoded.edits.append({stringField(edit, "path"), stringField(edit, "old"), stringField(edit, "replacement")});
    }
    return decoded;
}

std::pair<FileTexts, FileTexts> verifyEdits(const QList<ReplyEdit>& edits, const QHash<QString, SuppliedSource>& supplied)
{
    QList<FileTexts::Entry> before, after;
    // The current window of each windowed file, edited in step with its whole text.
    QHash<QString, QString> windows;
    for (const ReplyEdit& edit : edits) {
        const auto source = supplied.constFind(edit.path);
        if (source == supplied.constEnd())
            throw FormatError(QStringLiteral("not a supplied source: ") + edit.path);
        // Must come before uniqueOffset, which cannot search for an empty text.
        if (edit.old.isEmpty())
            throw FormatError(QStringLiteral("an empty \"old\""));
        const QString prior = source->window ? source->content : source->text;
        // Taken anew for each edit so that it sees the earlier ones: after "a" becomes "b" in a
        // file, the next `old` has to match the text with "b".
        const FileTexts edited(after);
        const QString current = edited.contains(edit.path) ? edited.value(edit.path) : prior;
        const qsizetype at = uniqueOffset(current, edit.old, edit.path);
        if (source->window) {
            QString window = windows.value(edit.path, source->window->text);
            // An `old` that occurs once in the file but outside the window is found zero times
            // here and refused. The offset differs from `at`, which counts from the start of the
            // whole file.
            const qsizetype inWindow = uniqueOffset(window, edit.old, edit.path);
            windows.insert(edit.path, window.replace(inWindow, edit.old.size(), edit.replacement));
        }
        // `prior` is the same for each edit of a file, so `before` keeps the text from ahead of
        // the first one. Both lists gain a path together, which lets the loop below pair them by
        // index.
        put(before, edit.path, prior);
        put(after, edit.path, QString(current).replace(at, edit.old.size(), edit.replacement));
    }
    QList<FileTexts::Entry> keptBefore, keptAfter;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after.at(i).second == before.at(i).second)
            continue;
        keptBefore.append(before.at(i));
        keptAfter.append(after.at(i));
    }
    return {FileTexts(keptBefore), FileTexts(keptAfter)};
}

} // namespace varnel::project_builder
