// The fade of an overlay's surfaces: the host's opacity with and without claims, adopters claiming
// only when told and again under another host, the fade box's alpha, and faded shadow lists.

#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/surface/surface_fade_adopter.h"
#include "vexa_kit/surface/surface_fade_box.h"
#include "vexa_kit/surface/surface_fade_claims.h"
#include "vexa_kit/surface/surface_fade_host.h"
#include "vexa_kit/surface/surface_fade_scope.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

// How often a signal fired since the counter was made.
template <class Sender, class Signal>
std::shared_ptr<int> fadeSignalCount(Sender* sender, Signal signal)
{
    // The lambda and the caller share the counter, so it outlives whichever goes first. The
    // connection has no context object and ends with the sender.
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}

// The tests depend on this layout. The nested claiming adopter sits inside another claiming one,
// so only the outer one should count at the host. The black content covers the white backdrop, so
// the pixel at (50, 50) shows whether the box painted.
constexpr auto kFadeScene = R"(
import QtQuick
import varnel.vexa_kit

Item {
    width: 200
    height: 100

    SurfaceFadeHost {
        objectName: "plain.host"
        SurfaceFadeAdopter { objectName: "plain.surface" }
    }
    SurfaceFadeHost {
        objectName: "glass.host"
        SurfaceFadeAdopter {
            objectName: "glass.surface"
            claims: true
            SurfaceFadeAdopter { objectName: "glass.nested"; claims: true }
        }
    }
    SurfaceFadeHost { objectName: "other.host" }
    Rectangle {
        objectName: "backdrop"
        width: 100
        height: 100
        color: "white"
        SurfaceFadeBox {
            objectName: "box"
            anchors.fill: parent
            Rectangle {
                objectName: "box.content"
                anchors.fill: parent
                color: "black"
                Accessible.role: Accessible.StaticText
                Accessible.name: "content"
            }
        }
    }
}
)";

class SurfaceFadeScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine needs this path before the component is created, or the import of
        // varnel.vexa_kit in the scene may not resolve.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The QML comes from the string. The URL only serves as base for relative names and as the
        // file name in error messages, so no such file has to exist.
        component.setData(kFadeScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("surface_fade_scene.qml"))));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window.resize(200, 100);
        // This sets only the visual parent. The QObject ownership stays with the root pointer.
        root->setParentItem(window.contentItem());
    }

    template <class T = QQuickItem>
    T* find(const char* key) const
    {
        // The search follows QObject ownership, not visual parents, and gives null for an unknown
        // name or another type. That is why most tests assert the pointers before using them.
        return root->findChild<T*>(QString::fromLatin1(key));
    }

    // Members are destroyed in reverse order: the scene first, then the window that shows it, and
    // the engine last, after the objects it created.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(SurfaceFadeScene, AHostWithoutClaimsFadesWithTheAnimationsValue)
{
    auto* host = find<SurfaceFadeHost>("plain.host");
    auto* surface = find<SurfaceFadeAdopter>("plain.surface");
    ASSERT_TRUE(host && surface);
    for (const double value : {0.0, 0.25, 0.6, 1.0}) {
        host->setValue(value);
        EXPECT_DOUBLE_EQ(host->opacity(), value);
        EXPECT_EQ(host->isVisible(), value > 0);
        EXPECT_FALSE(surface->fading()) << "a surface without a backdrop pass does not claim";
        // Without a claim fadeProgress() is empty while progress() still gives a usable 1, so the
        // surface draws itself in full and the host's opacity does the fading.
        EXPECT_FALSE(surface->fadeProgress());
        EXPECT_EQ(surface->progress(), 1);
    }
    EXPECT_EQ(host->claims()->count(), 0);
}

TEST_F(SurfaceFadeScene, AClaimingSurfaceKeepsItsHostOpaqueAboveZeroAndDrawsTheProgressItself)
{
    auto* host = find<SurfaceFadeHost>("glass.host");
    auto* surface = find<SurfaceFadeAdopter>("glass.surface");
    auto* nested = find<SurfaceFadeAdopter>("glass.nested");
    ASSERT_TRUE(host && surface && nested);
    EXPECT_EQ(host->claims()->count(), 1) << "the nested surface sits under an inactive scope";
    EXPECT_FALSE(nested->fading());

    // Each of the three values differs from the one before, so the signal has to fire once per
    // step. The count is read before the host goes to 0.
    const auto progress = fadeSignalCount(surface, &SurfaceFadeAdopter::progressChanged);
    for (const double value : {0.001, 0.3, 1.0}) {
        host->setValue(value);
        EXPECT_EQ(host->opacity(), 1.0) << value;
        EXPECT_EQ(surface->fadeProgress(), value);
    }
    EXPECT_EQ(*progress, 3);
    // Zero is the one value at which a claim doesn't hold the host opaque. Otherwise a closed
    // overlay would stay visible.
    host->setValue(0);
    EXPECT_EQ(host->opacity(), 0.0) << "closed even with a claim held";
    EXPECT_FALSE(host->isVisible());
    host->setValue(1.7);
    EXPECT_EQ(surface->fadeProgress(), 1.0) << "clamped";

    // Giving up the claim hands the fade back to the host, so 0.5 now shows up as the host's own
    // opacity.
    surface->setClaims(false);
    EXPECT_EQ(host->claims()->count(), 0);
    host->setValue(0.5);
    EXPECT_EQ(host->opacity(), 0.5);
}

TEST_F(SurfaceFadeScene, AnAdopterMovedUnderAnotherHostClaimsThatOne)
{
    auto* first = find<SurfaceFadeHost>("glass.host");
    auto* second = find<SurfaceFadeHost>("other.host");
    auto* surface = find<SurfaceFadeAdopter>("glass.surface");
    // The value is set before the move, so the adopter has to pick up 0.4 on arrival, without a
    // later change to tell it.
    second->setValue(0.4);
    surface->setParentItem(second);
    EXPECT_EQ(first->claims()->count(), 0);
    EXPECT_EQ(second->claims()->count(), 1);
    EXPECT_EQ(surface->fadeProgress(), 0.4);
    EXPECT_EQ(second->opacity(), 1.0);
    EXPECT_EQ(first->opacity(), 1.0) << "its value, 1, with no claim left";
}

TEST_F(SurfaceFadeScene, LateReleasesAfterTheHostIsGoneChangeNothing)
{
    auto* host = find<SurfaceFadeHost>("glass.host");
    // The surface has to outlive its host. Clearing its QObject parent keeps the host's destructor
    // from deleting it, while setting the visual parent again puts it back under the host, where
    // it can claim. From here the unique_ptr owns it.
    std::unique_ptr<QQuickItem> surface(find<SurfaceFadeAdopter>("glass.surface"));
    surface->setParentItem(nullptr);
    surface->setParent(nullptr);
    surface->setParentItem(host);
    delete host;
    surface.reset();  // releases after its host's claims were disposed: no crash, nothing told

    // The same rule on a bare claims object: the first claim goes from 0 to 1 and tells once.
    // After dispose() neither the release nor the new claim moves the count or tells anyone.
    SurfaceFadeClaims claims;
    const auto told = fadeSignalCount(&claims, &SurfaceFadeClaims::changed);
    claims.claim();
    claims.dispose();
    claims.release();
    claims.claim();
    EXPECT_EQ(claims.count(), 1);
    EXPECT_EQ(*told, 1);
}

TEST_F(SurfaceFadeScene, AFadeBoxAtAlphaZeroPaintsNothingAndLeavesTheAccessibilityTree)
{
    auto* box = find<SurfaceFadeBox>("box");
    auto* content = find("box.content");
    ASSERT_TRUE(box && content);
    window.show();

    box->setProgress(0.5);
    // Half of 255 is 127.5, which rounds to 128. Only an alpha strictly between 0 and 255 needs
    // the layer.
    EXPECT_EQ(box->alpha(), 128);
    EXPECT_TRUE(box->composited());
    // layer is a grouped property without a public C++ accessor, so it is read through the
    // meta-object, afresh on each call.
    const auto layered = [box] { return box->property("layer").value<QObject*>()->property("enabled").toBool(); };
    EXPECT_TRUE(layered()) << "faded as one picture";
    box->setProgress(1);
    EXPECT_FALSE(box->composited()) << "drawn directly at 255";
    EXPECT_FALSE(layered());

    // The progress is above 0, but 0.001 * 255 = 0.255 rounds to alpha 0. The rounded alpha, not
    // the progress, decides whether the content is hidden.
    box->setProgress(0.001);
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_FALSE(box->composited());
    EXPECT_FALSE(content->isVisible());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(content);
    ASSERT_TRUE(accessible);
    EXPECT_TRUE(accessible->state().invisible);
    const QImage image = window.grabWindow();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));

    box->setProgress(-3);
    EXPECT_EQ(box->progress(), 0);
    // Coming back from 0 has to undo all three effects: the content is visible, it is in the
    // accessibility tree and its pixels are black again.
    box->setProgress(1);
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(content)->state().invisible);
    EXPECT_EQ(window.grabWindow().pixelColor(50, 50), QColor(Qt::black));
}

TEST(SurfaceFadeRules, TheHostOpacityFollowsTheValueOnlyWithoutClaims)
{
    // The last column is the expected opacity. With claims it is 1 for a value above 0, even
    // 0.001, and 0 for a value of 0.
    const struct {
        double value;
        int claims;
        double opacity;
    } cases[] = {{0.3, 0, 0.3}, {0, 0, 0}, {0.3, 1, 1}, {0.001, 2, 1}, {0, 1, 0}, {1, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(panelFadeOpacity(c.value, c.claims), c.opacity) << c.value << " " << c.claims;
}

TEST(SurfaceFadeRules, ClaimsTellOnlyWhenTheCountLeavesOrReachesZero)
{
    SurfaceFadeClaims claims;
    const auto told = fadeSignalCount(&claims, &SurfaceFadeClaims::changed);
    // The count runs 0, 1, 2, 1, and only the first step leaves zero, so one signal is expected.
    // The next release reaches zero and brings the second.
    claims.claim();
    claims.claim();
    claims.release();
    EXPECT_EQ(*told, 1);
    claims.release();
    EXPECT_EQ(*told, 2);
    // The count must stop at 0. At -1 the next claim would only bring it back to 0, and that
    // surface would go unnoticed.
    claims.release();
    EXPECT_EQ(claims.count(), 0) << "a release without a claim is ignored";
    EXPECT_EQ(*told, 2);
}

TEST(SurfaceFadeRules, FadeShadowsScalesEveryAlphaAndKeepsTheOrder)
{
    const QList<ToolkitBoxShadow> shadows{
            {.color = QColor(0, 0, 0, 200), .offset = {0, 8}, .blurRadius = 24},
            {.color = QColor(255, 0, 0, 100), .offset = {1, 2}, .spreadRadius = -1, .blurRadius = 4, .inset = true},
    };
    const QList<ToolkitBoxShadow> half = fadeShadows(shadows, 0.5);
    ASSERT_EQ(half.size(), 2);
    EXPECT_EQ(half[0].color, QColor(0, 0, 0, 100));
    EXPECT_EQ(half[1].color, QColor(255, 0, 0, 50));
    for (int i = 0; i < 2; ++i) {
        // Putting the original colour back into the copy lets a single comparison cover the other
        // fields.
        ToolkitBoxShadow unfaded = half[i];
        unfaded.color = shadows[i].color;
        EXPECT_EQ(unfaded, shadows[i]) << "only the alpha changes";
    }
    // isSharedWith() compares the storage, not the contents, so progress 1 and no progress must
    // both hand back the list without copying it.
    EXPECT_TRUE(fadeShadows(shadows, 1).isSharedWith(shadows)) << "the same list";
    EXPECT_TRUE(fadeShadows(shadows, std::nullopt).isSharedWith(shadows));
}

TEST(SurfaceFadeRules, ScopeLookupFindsOnlyAnActiveScope)
{
    // The scope is declared first so that the child is destroyed first and leaves its parent. The
    // other way round, the scope would delete an object that lives on the stack.
    SurfaceFadeScope scope;
    QQuickItem below(&scope);
    EXPECT_FALSE(SurfaceFadeScope::maybeOf(&below)) << "no claims: inactive";
    SurfaceFadeClaims claims;
    scope.setClaims(&claims);
    scope.setProgress(0.25);
    const auto found = SurfaceFadeScope::maybeOf(&below);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->progress, 0.25);

    auto* link = ScopeLink<SurfaceFadeValue>::at(&below);
    const auto changed = fadeSignalCount(link, &ScopeLinkBase::changed);
    scope.setProgress(0.25);
    EXPECT_EQ(*changed, 0) << "an equal progress tells nobody";
    // NaN never equals itself, so the step from 0.25 to NaN and the one from NaN to NaN both count
    // as changes, which makes two signals.
    scope.setProgress(std::nan(""));
    scope.setProgress(std::nan(""));
    EXPECT_EQ(*changed, 2) << "NaN counts as different";
}

} // namespace
} // namespace varnel::vexa_kit
