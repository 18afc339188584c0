#include "runner/output/flutter_reload_output_parser.h"

#include <QRegularExpression>

namespace varnel::runner {

namespace {

const QRegularExpression& startPattern()
{
    static const QRegularExpression pattern(QStringLiteral("Performing hot (reload|restart)\\.\\.\\."));
    return pattern;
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
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    }
    return std::chrono::milliseconds(value);
}

QString FlutterReloadOutputParser::replayBackspaces(const QString& line)
{
    if (!line.contains(QChar(0x08)))
        return line;
    const QList<uint> characters = line.toUcs4();
    QList<uint> out;
    qsizetype cursor = 0;
    for (const uint c : characters) {
        if (c == 0x08) {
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
    if (inProgress_ == kind)
        return;
    inProgress_ = kind;
    compileError_.reset();
    events.append(FlutterReloadStarted{kind});
}

void FlutterReloadOutputParser::finish(FlutterReloadEvent event, QList<FlutterReloadEvent>& events)
{
    inProgress_.reset();
    compileError_.reset();
    events.append(std::move(event));
}

void FlutterReloadOutputParser::line(const QString& raw, QList<FlutterReloadEvent>& events)
{
    // The digits, comma, full stop, space, no-break space and narrow no-break space of a duration.
    static const QRegularExpression application(
        QStringLiteral("\\b(Reloaded|Restarted) application in ([\\d,. \u00a0\u202f]+)ms\\b"));
    static const QRegularExpression libraries(
        QStringLiteral("\\bReloaded (?:\\d+ of \\d+|\\d+) librar(?:y|ies) in ([\\d,. \u00a0\u202f]+)ms\\b"));
    static const QRegularExpression compileError(QStringLiteral("^\\s*(.+?\\.dart):(\\d+):\\d+: Error:"));
    static const QRegularExpression statusLine(QStringLiteral("Performing hot (?:reload|restart)\\.\\.\\.\\s*[\\d,.   ]+ms\\s*$"));

    QString text = withoutAnsi(raw);
    if (!startReported_ && text.contains(u"Performing hot ")) {
        const QRegularExpressionMatch match = startPattern().match(text);
        if (match.hasMatch())
            start(kindOfWord(match.capturedView(1)), events);
    }
    text = replayBackspaces(text);

    if (text.contains(u"ms")) {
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
    if (!inProgress_)
        return;
    const FlutterReloadKind kind = *inProgress_;
    if (!compileError_) {
        if (const QRegularExpressionMatch match = compileError.match(text); match.hasMatch())
            compileError_ = match.captured(1) + u':' + match.captured(2);
    }
    if (text.contains(u"Recompile complete. No client connected.")) {
        finish(FlutterReloadNoClient{kind}, events);
    } else if (text.contains(u"Try again after fixing the above error(s).") || text.contains(u"Hot reload failed:")
               || text.contains(u"Reassembling failed:")) {
        finish(FlutterReloadFailed{kind, compileError_}, events);
    } else if (compileError_ && statusLine.match(text).hasMatch()) {
        finish(FlutterReloadFailed{kind, compileError_}, events);
    }
}

QList<FlutterReloadEvent> FlutterReloadOutputParser::add(QStringView chunk)
{
    QList<FlutterReloadEvent> events;
    for (const QString& complete : lines_.add(chunk)) {
        line(complete, events);
        startReported_ = false;
    }
    if (!startReported_ && !lines_.carryOver().isEmpty()) {
        const QString unfinished = withoutAnsi(lines_.carryOver());
        const QRegularExpressionMatch match = unfinished.contains(u"Performing hot ") ? startPattern().match(unfinished)
                                                                                       : QRegularExpressionMatch();
        if (match.hasMatch()) {
            startReported_ = true;
            start(kindOfWord(match.capturedView(1)), events);
        }
    }
    return events;
}

} // namespace varnel::runner
