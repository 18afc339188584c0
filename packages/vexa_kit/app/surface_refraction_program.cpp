/*
 * Reads the baked shader, checks its header and remembers the outcome. The state goes from nothing
 * to a pending load, then to cached or failed, and both ends are final. Callers wait on one shared
 * completer, and a failed load reaches them as an empty result, not as an exception.
 */
#include "vexa_kit/app/surface_refraction_program.h"

#include "base/async.h"
#include "vexa_kit/surface/outlined_container_internal.h"

#include <QDataStream>
#include <QFile>
#include <QUrl>
#include <stdexcept>

namespace varnel::vexa_kit {

// Empty functions are replaced here, so the rest of the class calls both without checking.
SurfaceRefractionProgram::SurfaceRefractionProgram(Loader loader, Support support)
    : loader_(loader ? std::move(loader) : Loader(&SurfaceRefractionProgram::loadBaked)),
      support_(support ? std::move(support)
                       : Support([] { return surfaceShaderFiltersSupported(); }))
{
}

bool isBakedFragmentShader(const QByteArray& baked)
{
    // A baked shader is a compressed data stream that opens with its format version and its stage.
    const QByteArray plain = qUncompress(baked);
    // Bytes that cannot be uncompressed give an empty array and stop here. Eight bytes are the two
    // 32-bit numbers read below.
    if (plain.size() < 8)
        return false;
    QDataStream stream(plain);
    stream.setVersion(QDataStream::Qt_5_10);
    qint32 version = 0;
    qint32 stage = -1;
    stream >> version >> stage;
    constexpr qint32 fragmentStage = 4;
    // Version 6 with stage 4 passes; version 65, or stage 0, does not.
    return stream.status() == QDataStream::Ok && version >= 1 && version <= 64 && stage == fragmentStage;
}

QCoro::Task<BakedShader> SurfaceRefractionProgram::loadBaked(const QString& assetKey)
{
    const QUrl url(assetKey);
    // `QFile` knows resources by a colon path: `qrc:/a/b.qsb` has the path `/a/b.qsb` and opens as
    // `:/a/b.qsb`.
    QFile file(url.scheme() == QLatin1String("qrc") ? QStringLiteral(":") + url.path() : url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no refraction shader at " + assetKey.toStdString());
    if (!isBakedFragmentShader(file.readAll()))
        throw std::runtime_error("the refraction shader at " + assetKey.toStdString() + " is not a baked fragment shader");
    co_return BakedShader{url};
}

void SurfaceRefractionProgram::warmUp()
{
    if (cache_ || failed_ || pending_ || !support_())
        return;
    // The lambda takes the program as a parameter because a coroutine keeps its parameters, while
    // captures would die with the temporary lambda.
    detach(
            [](SurfaceRefractionProgram* self) -> QCoro::Task<> { co_await self->loaded(); }(this),
            QStringLiteral("refraction shader warm-up"));
}

QCoro::Task<std::optional<BakedShader>> SurfaceRefractionProgram::loaded()
{
    if (cache_)
        co_return cache_;
    // Lack of support is not remembered as a failure; it is asked again on the next call.
    if (failed_ || !support_())
        co_return std::nullopt;
    if (pending_)
        co_return co_await pending_->future();
    // A load that needs no wait ends (and clears the pending load) before `load` returns.
    const Completer<std::optional<BakedShader>> pending;
    // Stored before the load starts, since a load that ends at once resets it. For the same reason
    // the wait below uses the local copy.
    pending_ = pending;
    ++loadsStarted_;
    detach(load(pending), QStringLiteral("refraction shader load"));
    co_return co_await pending.future();
}

QCoro::Task<> SurfaceRefractionProgram::load(Completer<std::optional<BakedShader>> done)
{
    // Taken before the first wait, so the code after it can tell whether the program was destroyed
    // meanwhile.
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<BakedShader> result;
    bool failed = false;
    try {
        result = co_await loader_(assetKey());
    } catch (...) {
        // The glass draws its plain blur without the shader; a broken shader is not retried.
        failed = true;
    }
    // Members are touched only while the program lives, but waiters are completed either way. The
    // state is settled first, so a resumed caller already sees the final outcome.
    if (guard.alive()) {
        cache_ = result;
        failed_ = failed;
        pending_.reset();
    }
    done.complete(result);
}

} // namespace varnel::vexa_kit
