#pragma once
// One classified range of a document for colouring: zero-based line, UTF-16 start and length, the
// protocol's token-type name and its modifier names. Modifiers compare as a set and are not printed.

#include <QSet>
#include <QString>
#include <QtGlobal>
#include <iosfwd>

namespace varnel::core {

struct SemanticToken {
    qint64 line = 0;
    qint64 startCharacter = 0;
    qint64 length = 0;
    QString tokenType;
    QSet<QString> modifiers;

    bool operator==(const SemanticToken&) const = default;
    // "SemanticToken(2:4 +5 function)"
    QString toString() const;
};

size_t qHash(const SemanticToken& token, size_t seed = 0);
void PrintTo(const SemanticToken& token, std::ostream* out);

} // namespace varnel::core
