#pragma once
// Turns the Flutter run tool's hot reload and hot restart messages into events. The tool prints
// "Performing hot reload..." and finishes that line only when the reload ends, so the start is
// reported while the line is still unfinished, once per line.

#include "runner/output/flutter_reload_event.h"
#include "runner/output/output_line_buffer.h"

#include <QList>

namespace varnel::runner {

class FlutterReloadOutputParser {
public:
    // The events of the chunk, in output order.
    QList<FlutterReloadEvent> add(QStringView chunk);
    const QString& carryOver() const { return lines_.carryOver(); }

    // The two steps of `add` for a reader that splits the output once for several parsers: each
    // complete line already without ANSI sequences, in order, then the unfinished rest.
    void cleanLine(QStringView text, QList<FlutterReloadEvent>& events);
    void unfinishedLine(QStringView rest, QList<FlutterReloadEvent>& events);

    // The milliseconds of a matched duration text: its decimal digits alone ("1,234" gives 1234).
    static std::chrono::milliseconds elapsedOf(QStringView text);
    // `line` with its backspaces applied, as the terminal would show it.
    static QString replayBackspaces(QStringView line);

private:
    void start(FlutterReloadKind kind, QList<FlutterReloadEvent>& events);
    void finish(FlutterReloadEvent event, QList<FlutterReloadEvent>& events);

    OutputLineBuffer lines_;
    bool startReported_ = false;
    std::optional<FlutterReloadKind> inProgress_;
    std::optional<QString> compileError_;
};

} // namespace varnel::runner
