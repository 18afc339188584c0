/*
 * Follows a reload from its start to its end across output lines. `add` passes each complete line
 * to `cleanLine`, then the rest to `unfinishedLine`. A caller that splits lines itself must keep
 * this order, because the flag set for an unfinished line is used up by the next complete one. The
 * running kind and the first compile error are kept between lines until `finish` clears them.
 * Plain word searches come before the patterns to spare most lines the slower match.
 */
#include "runner/output/flutter_reload_output_parser.h"

#include <QRegularExpression>
#include <QStringMatcher>

namespace varnel::runner {

namespace {

const QRegularExpression& startPattern()
{
    static const QRegularExpression pattern(QStringLiteral("Performing hot (reload|restart)\\.\\.\\."));
    return pattern;
}

bool mayStart(QStringView text)
{
    static const QStringMatcher performing(u"Performing hot ");
    return containsText(text, performing);
}

// Both success patterns name an application restarted or reloaded, or libraries reloaded.
bool maySucceed(QStringView text)
{
    static const QStringMatcher reloaded(u"Reloaded ");
    static const QStringMatcher restarted(u"Restarted application");
    return containsText(text, reloaded) || containsText(text, restarted);
}

FlutterReloadKind kindOfWord(QStringView word)
{
    return word == u"restart" ? FlutterReloadKind::restart : FlutterReloadKind::reload;
}

} // namespace

std::chrono::milliseconds FlutterReloadOutputParser::elapsedOf(QStringView text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        // Separators are skipped whatever the locale, so "1.204" and "1 204" both give 1204; text
        // without digits gives 0.
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    }
    return std::chrono::milliseconds(value);
}

QString FlutterReloadOutputParser::replayBackspaces(QStringView line)
{
    if (!line.contains(QChar(0x08)))
        return line.toString();
    // Works on code points, so a backspace steps over a surrogate pair as one character.
    const QList<uint> characters = line.toUcs4();
    QList<uint> out;
    qsizetype cursor = 0;
    for (const uint c : characters) {
        if (c == 0x08) {
            // A backspace only moves the cursor and stops at the line's start; the next character
            // overwrites. "ab\bc" gives "ac", while "ab\b" stays "ab".
            cursor = std::max<qsizetype>(0, cursor - 1);
            continue;
        }
        if (cursor < out.size())
            out[cursor] = c;
        else
            out.append(c);
        ++cursor;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
}

void FlutterReloadOutputParser::start(FlutterReloadKind kind, QList<FlutterReloadEvent>& events)
{
    // A repeated message of the running kind gives no second start and keeps the compile error
    // found so far. The other kind replaces the running one.
    if (inProgress_ == kind)
        return;
    inProgress_ = kind;
    compileError_.reset();
    events.append(FlutterReloadStarted{kind});
}

void FlutterReloadOutputParser::finish(FlutterReloadEvent event, QList<FlutterReloadEvent>& events)
{
    // The caller has already copied the compile error into the event, so clearing it here loses
    // nothing.
    inProgress_.reset();
    compileError_.reset();
    events.append(std::move(event));
}

void FlutterReloadOutputParser::cleanLine(QStringView text, QList<FlutterReloadEvent>& events)
{
    // The digits, comma, full stop, space, no-break space and narrow no-break space of a duration.
    static const QRegularExpression application(
        QStringLiteral("\\b(Reloaded|Restarted) application in ([\\d,. \u00a0\u202f]+)ms\\b"));
    static const QRegularExpression libraries(
        QStringLiteral("\\bReloaded (?:\\d+ of \\d+|\\d+) librar(?:y|ies) in ([\\d,. \u00a0\u202f]+)ms\\b"));
    static const QRegularExpression compileError(QStringLiteral("^\\s*(.+?\\.dart):(\\d+):\\d+: Error:"));
    static const QRegularExpression statusLine(QStringLiteral("Performing hot (?:reload|restart)\\.\\.\\.\\s*[\\d,.   ]+ms\\s*$"));

    // The start of an unfinished line was reported already; the flag holds for that one line only.
    const bool startReported = std::exchange(startReported_, false);
    // Searches the text before backspaces are replayed, so a start that they later overwrite still
    // counts.
    if (!startReported && mayStart(text)) {
        const QRegularExpressionMatch match = startPattern().match(text);
        if (match.hasMatch())
            start(kindOfWord(match.capturedView(1)), events);
    }
    // Declared outside the block because `text` views it for the rest of the method.
    QString replayed;
    if (text.contains(QChar(0x08))) {
        replayed = replayBackspaces(text);
        text = replayed;
    }

    // Success is tested before the running state, so it is reported even when no start was seen,
    // and its kind comes from the message itself.
    if (maySucceed(text)) {
        if (const QRegularExpressionMatch match = application.match(text); match.hasMatch()) {
            const auto kind = match.capturedView(1) == u"Restarted" ? FlutterReloadKind::restart : FlutterReloadKind::reload;
            finish(FlutterReloadSucceeded{kind, elapsedOf(match.capturedView(2))}, events);
            return;
        }
        if (const QRegularExpressionMatch match = libraries.match(text); match.hasMatch()) {
            finish(FlutterReloadSucceeded{FlutterReloadKind::reload, elapsedOf(match.capturedView(1))}, events);
            return;
        }
    }
    // From here on the messages count only during a reload; the same words in other output are
    // ignored.
    if (!inProgress_)
        return;
    const FlutterReloadKind kind = *inProgress_;
    static const QStringMatcher dartPlace(u".dart:");
    static const QStringMatcher noClient(u"Recompile complete. No client connected.");
    static const QStringMatcher tryAgain(u"Try again after fixing the above error(s).");
    static const QStringMatcher reloadFailed(u"Hot reload failed:");
    static const QStringMatcher reassemblingFailed(u"Reassembling failed:");
    // Only the first error is kept, without its column: "lib/a.dart:3:7: Error:" gives
    // "lib/a.dart:3".
    if (!compileError_ && containsText(text, dartPlace)) {
        if (const QRegularExpressionMatch match = compileError.match(text); match.hasMatch())
            compileError_ = match.captured(1) + u':' + match.captured(2);
    }
    if (containsText(text, noClient)) {
        finish(FlutterReloadNoClient{kind}, events);
    } else if (containsText(text, tryAgain) || containsText(text, reloadFailed) || containsText(text, reassemblingFailed)) {
        // Without a compile error seen before, the message is empty.
        finish(FlutterReloadFailed{kind, compileError_}, events);
    } else if (compileError_ && mayStart(text) && statusLine.match(text).hasMatch()) {
        // A status line that ends in a duration means failure only after a compile error. With one
        // stored, "Performing hot reload...   412ms" passes `start` without effect and ends the
        // reload here; without one, the reload stays open for a later result line.
        finish(FlutterReloadFailed{kind, compileError_}, events);
    }
}

void FlutterReloadOutputParser::unfinishedLine(QStringView rest, QList<FlutterReloadEvent>& events)
{
    // Later chunks that extend the same line stop here until `cleanLine` resets the flag.
    if (startReported_ || rest.isEmpty())
        return;
    QString storage;
    const QStringView unfinished = withoutAnsi(rest, storage);
    if (!mayStart(unfinished))
        return;
    const QRegularExpressionMatch match = startPattern().match(unfinished);
    if (match.hasMatch()) {
        startReported_ = true;
        start(kindOfWord(match.capturedView(1)), events);
    }
}

QList<FlutterReloadEvent> FlutterReloadOutputParser::add(QStringView chunk)
{
    QList<FlutterReloadEvent> events;
    QString storage;
    // `storage` is reused for each line, so `cleanLine` must not keep views of its text; it stores
    // copies.
    lines_.add(chunk, [&](QStringView line) { cleanLine(withoutAnsi(line, storage), events); });
    // Runs last so that the flag belongs to the line still open, not to one completed in this
    // chunk.
    unfinishedLine(lines_.carryOver(), events);
    return events;
}

} // namespace varnel::runner
