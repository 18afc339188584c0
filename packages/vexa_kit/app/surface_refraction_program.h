#pragma once
// The loader of the glass refraction shader: the kit's baked shader, read and checked once and kept,
// loaded once and kept; callers that ask while a load is in flight share it, and after a failed load
// no load is tried again. A root warms it up when its surface style refracts, so the shader is
// usually ready before the first glass surface is built. The application hands its program to the QML
// engine through VexaKitServices; each services object has its own, so nothing here is process-wide.

#include "base/completer.h"
#include "base/lifetime.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

// A baked fragment shader that was read and found whole: the URL effects load it from. (Qt 6.4 keeps
// its shader class private, so the check reads the baked file's own header.)
struct BakedShader {
    QUrl url;

    bool operator==(const BakedShader&) const = default;
};

// Whether `baked` (the bytes of a .qsb file) holds a fragment shader of a known format.
bool isBakedFragmentShader(const QByteArray& baked);

class SurfaceRefractionProgram {
public:
    // Loads and validates the shader behind an asset key; throws when it cannot.
    using Loader = std::function<QCoro::Task<BakedShader>(const QString& assetKey)>;
    // Whether the refraction shader could run as an image filter here.
    using Support = std::function<bool()>;

    static QString assetKey() { return QStringLiteral("qrc:/varnel/vexa_kit/shaders/surface_refraction.frag.qsb"); }

    // Empty arguments: the baked shader from the kit's resources, and the process's scene-graph
    // backend (any GPU one).
    explicit SurfaceRefractionProgram(Loader loader = {}, Support support = {});
    virtual ~SurfaceRefractionProgram() = default;

    // Starts the load when none ran yet, with nobody waiting for it.
    virtual void warmUp();
    // The program: the cached one at once; else, where supported and no load failed, the load in
    // flight or a new one; none after a failure or where unsupported.
    virtual QCoro::Task<std::optional<BakedShader>> loaded();

    std::optional<BakedShader> cached() const { return cache_; }
    bool failed() const { return failed_; }
    bool supported() const { return support_(); }
    // How many loads were started (one, normally, for the life of the services).
    int loadsStarted() const { return loadsStarted_; }

    // The baked shader behind `assetKey` (a qrc: URL), validated.
    static QCoro::Task<BakedShader> loadBaked(const QString& assetKey);

private:
    QCoro::Task<> load(Completer<std::optional<BakedShader>> done);

    Loader loader_;
    Support support_;
    std::optional<BakedShader> cache_;
    std::optional<Completer<std::optional<BakedShader>>> pending_;
    bool failed_ = false;
    int loadsStarted_ = 0;
    Lifetime lifetime_{QStringLiteral("the refraction program")};
};

} // namespace varnel::vexa_kit
