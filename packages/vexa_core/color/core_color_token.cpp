/*
 * Text and hashing for colour tokens, plus the PrintTo hook that GoogleTest uses.
 */
#include "vexa_core/color/core_color_token.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreColorToken::toString() const { return QStringLiteral("CoreColorToken(%1)").arg(name()); }

size_t qHash(const CoreColorToken& token, size_t seed)
{
    // Hashes the name only, because equality ignores the slot index.
    return qHash(QByteArrayView(token.nameView().data(), qsizetype(token.nameView().size())), seed);
}

void PrintTo(const CoreColorToken& token, std::ostream* out) { *out << token.toString().toStdString(); }

} // namespace varnel::vexa_core
