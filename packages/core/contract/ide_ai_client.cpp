/*
 * Sends one turn through the transport: limit check, JSON encoding under a new key, then decoding
 * of the answer.
 */
#include "core/contract/ide_ai_client.h"

#include "core/contract/ide_ai_failure.h"
#include "core/contract/ide_ai_limits.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <array>

namespace varnel::core {

IdeAiClient::IdeAiClient(IdeAiTransport& transport) : transport_(transport) {}

QCoro::Task<IdeAiReply> IdeAiClient::turn(IdeAiTurn turn, CancelToken cancel)
{
    if (!IdeAiLimits::allows(turn))
        throw IdeAiFailure(IdeAiFailureKind::tooLarge);

    Json answer;
    try {
        answer = co_await transport_.turn(std::move(cancel), turn.toJson(), newRequestKey());
    } catch (const IdeAiFailure&) {
        // Passed on unchanged so the caller keeps the transport's specific kind; the catch-all
        // below would flatten it to `failed`.
        throw;
    } catch (...) {
        throw IdeAiFailure(IdeAiFailureKind::failed);
    }

    try {
        co_return IdeAiReply::fromJson(answer);
    } catch (const FormatError&) {
        // Only FormatError is translated here; another exception type from decoding would reach
        // the caller as it is.
        throw IdeAiFailure(IdeAiFailureKind::failed);
    }
}

QString IdeAiClient::newRequestKey()
{
    // Four 32-bit words make 16 bytes, and two digits per byte make 32.
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words.data()), 16).toHex());
}

} // namespace varnel::core
