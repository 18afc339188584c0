#pragma once
// One problem of the problems list: where it lies (1-based line and column), how serious it is, what
// it says and, when the server named one, its code. Equal by value over all six fields, which is how
// a selection finds its entry again after a refresh. QML reads it as a value through its properties.

#include "ui/problems/varnel_problem_severity.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::ui {

struct VarnelProblemEntry {
    Q_GADGET
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(qint64 line MEMBER line)
    Q_PROPERTY(qint64 column MEMBER column)
    Q_PROPERTY(int severity READ severityIndex)
    Q_PROPERTY(QString glyph READ glyph)
    Q_PROPERTY(QString word READ word)
    Q_PROPERTY(QString location READ location)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool hasSource READ hasSource)
    Q_PROPERTY(QString source READ sourceText)

public:
    QString path;
    qint64 line = 1;
    qint64 column = 1;
    VarnelProblemSeverity severity = VarnelProblemSeverity::error;
    QString message;
    std::optional<QString> source;

    bool operator==(const VarnelProblemEntry&) const = default;
    // "VarnelProblemEntry(lib/a.dart:3:5 Undefined name)"
    QString toString() const;

    int severityIndex() const { return int(severity); }
    QString glyph() const { return glyphOf(severity); }
    QString word() const { return wordOf(severity); }
    // "lib/a.dart:3:5"
    QString location() const;
    bool hasSource() const { return source.has_value(); }
    QString sourceText() const { return source.value_or(QString()); }
};

// Over the six fields in declaration order.
size_t qHash(const VarnelProblemEntry& entry, size_t seed = 0);
void PrintTo(const VarnelProblemEntry& entry, std::ostream* out);

// The number on the problems tab: the entries that are errors or warnings.
qsizetype varnelProblemBadgeCount(const QList<VarnelProblemEntry>& entries);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelProblemEntry)
