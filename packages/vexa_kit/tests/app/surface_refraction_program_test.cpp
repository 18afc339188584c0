// The refraction program's loader: one load shared by every caller while it runs, the result kept,
// a failure remembered so that no load is tried again, nothing loaded where shaders cannot run, and
// the baked shader checked before it is handed out.

#include "vexa_kit/app/surface_refraction_program.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varnel::vexa_kit {
namespace {

// Counts each load as it starts, then holds it at the gate, so a test can look at the program
// while a load is under way. The returned lambda keeps a pointer to this object, which therefore
// has to outlive the program using it; the tests declare it first.
class GatedLoader {
public:
    SurfaceRefractionProgram::Loader loader()
    {
        return [this](const QString& key) -> QCoro::Task<BakedShader> {
            ++loads;
            co_await gate.future();
            // Read only after the gate opens, so a test may set it at any time before that.
            if (fails)
                throw std::runtime_error("broken shader");
            co_return BakedShader{QUrl(key)};
        };
    }

    Completer<> gate;
    int loads = 0;
    bool fails = false;
};

TEST(SurfaceRefractionProgram, SharesOneLoadBetweenCallersAndKeepsItsResult)
{
    GatedLoader gated;
    SurfaceRefractionProgram program(gated.loader(), [] { return true; });
    auto first = program.loaded();
    // Comes between two loaded() calls while the gate is shut, so all three requests meet the same
    // running load.
    program.warmUp();
    auto second = program.loaded();
    EXPECT_EQ(gated.loads, 1);
    EXPECT_EQ(program.loadsStarted(), 1);
    // A load under way does not count as a cached result.
    EXPECT_FALSE(program.cached());

    gated.gate.complete();
    const std::optional<BakedShader> a = QCoro::waitFor(std::move(first));
    const std::optional<BakedShader> b = QCoro::waitFor(std::move(second));
    // Stops the test here if there is no shader, because the value is dereferenced below.
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->url, QUrl(SurfaceRefractionProgram::assetKey()));
    EXPECT_EQ(program.cached(), a);
    EXPECT_EQ(QCoro::waitFor(program.loaded()), a) << "the cache, at once";
    EXPECT_EQ(gated.loads, 1);
}

TEST(SurfaceRefractionProgram, AfterAFailureAnswersNoneAtOnceAndNeverLoadsAgain)
{
    GatedLoader gated;
    gated.fails = true;
    SurfaceRefractionProgram program(gated.loader(), [] { return true; });
    program.warmUp();
    gated.gate.complete();
    // The failure is recorded as the gate opens, with no caller waiting on loaded().
    EXPECT_TRUE(program.failed());
    // Callers get an empty optional, not the loader's exception.
    EXPECT_FALSE(QCoro::waitFor(program.loaded()));
    program.warmUp();
    EXPECT_EQ(gated.loads, 1);
    EXPECT_EQ(program.loadsStarted(), 1);
}

// The gate stays shut, so loaded() can only answer by not calling the loader. Being unable to run
// shaders is kept apart from failed().
TEST(SurfaceRefractionProgram, LoadsNothingWhereShadersCannotRun)
{
    GatedLoader gated;
    SurfaceRefractionProgram program(gated.loader(), [] { return false; });
    program.warmUp();
    EXPECT_FALSE(QCoro::waitFor(program.loaded()));
    EXPECT_EQ(gated.loads, 0);
    EXPECT_FALSE(program.failed());
}

// The baked loader's failure text, empty when it loaded.
QCoro::Task<QString> bakedLoadFailure(QString key)
{
    // An exception becomes its text, and a shader with another URL gives a text as well, so an
    // empty string means both that the load worked and that the URL matches.
    try {
        const BakedShader baked = co_await SurfaceRefractionProgram::loadBaked(key);
        co_return baked.url == QUrl(key) ? QString() : QStringLiteral("another URL");
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
}

TEST(SurfaceRefractionProgram, TheBakedLoaderChecksTheFileIsAFragmentShader)
{
    EXPECT_EQ(QCoro::waitFor(bakedLoadFailure(SurfaceRefractionProgram::assetKey())), QString());

    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("not-a-shader.qsb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("void main() {}");
    // Closing writes the text out to disk before the loader opens the file.
    text.close();
    const QString plain = QUrl::fromLocalFile(text.fileName()).toString();
    // One key names a file that exists but holds plain text, the other a resource that does not
    // exist. Both must end in an exception with a message.
    for (const QString& key : {plain, QStringLiteral("qrc:/varnel/vexa_kit/shaders/missing.frag.qsb")})
        EXPECT_FALSE(QCoro::waitFor(bakedLoadFailure(key)).isEmpty()) << key.toStdString();
    EXPECT_FALSE(isBakedFragmentShader(QByteArray("garbage")));
    EXPECT_FALSE(isBakedFragmentShader(qCompress(QByteArray("\0\0\0\6\0\0\0\0", 8)))) << "a vertex shader";
    // The length 8 is passed because the bytes contain zeros, which would end a plain C string
    // early. This input and the one above differ only in their last byte, so that byte decides the
    // answer.
    EXPECT_TRUE(isBakedFragmentShader(qCompress(QByteArray("\0\0\0\6\0\0\0\4", 8))));
}

} // namespace
} // namespace varnel::vexa_kit
