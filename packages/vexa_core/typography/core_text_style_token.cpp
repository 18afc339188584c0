/*
 * Holds the ordered table of typography roles, and prints and hashes tokens by name. Other code
 * walks the table by position, so its order has to agree with the index each token carries.
 */
#include "vexa_core/typography/core_text_style_token.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreTextStyleToken::toString() const { return QStringLiteral("CoreTextStyleToken(%1)").arg(name()); }

const std::array<CoreTextStyleToken, 22>& CoreTextStyleToken::values()
{
    static constexpr std::array<CoreTextStyleToken, 22> roles{
            displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium, headlineSmall,
            titleLarge,   titleMedium,   titleSmall,   bodyLarge,     bodyMedium,     bodySmall,
            bodyXs,       labelXl2,      labelXl,      labelLarge,    labelMedium,    labelSmall,
            labelXs,      codeXs,        codeSm,       codeMd};
    return roles;
}

size_t qHash(const CoreTextStyleToken& token, size_t seed)
{
    // Only the name is hashed because equality ignores the index; mixing the index in could give
    // equal tokens different hashes.
    return qHash(QByteArrayView(token.nameView().data(), qsizetype(token.nameView().size())), seed);
}

void PrintTo(const CoreTextStyleToken& token, std::ostream* out) { *out << token.toString().toStdString(); }

} // namespace varnel::vexa_core
