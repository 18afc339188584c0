/*
 * Checks detached Ed25519 signatures with libsodium, through one shared verifier that is handed
 * out only if the library initialised.
 */
#include "desktop_updater/signing/ed25519.h"

#include <sodium.h>

namespace varnel::desktop_updater {

namespace {

class SodiumEd25519 final : public Ed25519 {
public:
    bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) const override
    {
        // libsodium takes bare pointers and reads a fixed 64 and 32 bytes from them, so the sizes
        // must be checked before the call.
        if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
            return false;
        return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                           reinterpret_cast<const unsigned char*>(message.constData()),
                                           quint64(message.size()),
                                           reinterpret_cast<const unsigned char*>(publicKey.constData()))
            == 0;
    }
};

} // namespace

std::shared_ptr<const Ed25519> sodiumEd25519()
{
    // sodium_init gives 0 on first success, 1 if already initialised and -1 on failure. After a
    // failure callers get null, which verifySignature answers with false.
    static const bool ready = sodium_init() >= 0;
    static const auto shared = std::make_shared<const SodiumEd25519>();
    return ready ? shared : nullptr;
}

} // namespace varnel::desktop_updater
