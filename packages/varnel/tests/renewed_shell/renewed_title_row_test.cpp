/*
 * Builds the app's root view over a real app state, places it in an 800 by 500 scene and measures
 * the items of its title bar. Each business name gets a fresh state, scene and view. The view is
 * created first, then attached, sized and stepped, and only after a render are positions read.
 * Last, the collected QML warnings are searched for signs of a broken binding.
 */
#include "varnel/tests/renewed_shell/renewed_shell_fixture.h"

#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QQmlComponent>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;

// The title bar of the window frame as the program makes it: the app's root view builds the frame
// before it joins the window, so the kit's texts and badge learn their theme, and with it their
// size, only afterwards, and the window then resizes the frame.
class RenewedTitleRowTest : public RenewedShellFixture {
protected:
    void SetUp() override
    {
        RenewedShellFixture::SetUp();
        trust(alpha);
    }

    // Differs from the fixture's own way of making a state in that the signed-in account is part
    // of the inputs, so the business name can vary by case. It must run before the view is
    // created, which takes the state as a property.
    void makeState(const QString& businessName)
    {
        VarnelAdeAppInputs in = appInputs(alpha);
        in.account = customer_app::CustomerAccount{.email = QStringLiteral("admin@example.test"), .displayName = QStringLiteral("관리자"),
                                                   .businessName = businessName, .role = customer_app::CustomerRole::admin};
        in.workbenchBuilder = [this](VarnelWorkbenchInputs made) -> std::unique_ptr<VarnelWorkbenchPort> {
            auto bench = std::make_unique<RenewedFakeWorkbench>(std::move(made), &features->journal);
            renewedBenches.append(bench.get());
            workbenches.append(bench.get());
            return bench;
        };
        state = std::make_unique<VarnelAdeAppState>(std::move(in));
    }
};

TEST_F(RenewedTitleRowTest, TheStatusTheTaskToggleAndTheAccountStandInARowCentredOnIt)
{
    // The names in shown are listed from left to right, because the loop checks each item against
    // the right edge of the one before.
    struct Case {
        QString businessName;
        QStringList shown;
    };
    const QList<Case> cases{
        {QStringLiteral("Varnel 개발팀"), {"renewal.account.status", "renewal.tasks.toggle", "renewal.account"}},
        {QString(), {"renewal.account.status", "renewal.tasks.toggle", "renewal.account"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.businessName.toStdString());
        makeState(c.businessName);
        vexa_kit::ManualAnimationDriver animations;
        vexa_kit::KitScene scene(QStringLiteral("Item { objectName: \"home\"; anchors.fill: parent }"), {QStringLiteral("varnel.varnel")},
                                 QSize(800, 500));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        QQuickItem* home = scene.item(QStringLiteral("home"));
        // Declared after the scene, so it and what it owns are destroyed while the engine still
        // exists.
        QObject owner;
        QQmlComponent* component = varnelRenewedShellComponent(&scene.engine(), &owner);
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        // The view has no parent yet and belongs to this pointer. The state is passed as a plain
        // QObject pointer and set during creation, so the first bindings already find it.
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(
            component->createWithInitialProperties({{QStringLiteral("appState"), QVariant::fromValue<QObject*>(state.get())}}, qmlContext(home))));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->findChild<QQuickItem*>(QStringLiteral("varnel.renewal.shell")), nullptr) << "built before it joins the window";
        view->setParentItem(home);
        view->setSize(home->size());
        // Gives the scene 300 ms in three steps, so that late size changes have passed through the
        // row before it is measured.
        for (int i = 0; i < 3; ++i)
            scene.step(100ms);
        scene.grab();

        QQuickItem* row = scene.item(QStringLiteral("renewal.titlebar"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->height(), 48);
        double previousRight = 0;
        for (const QString& key : c.shown) {
            SCOPED_TRACE(key.toStdString());
            QQuickItem* item = scene.item(key);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isVisible());
            // Mapped into the row's coordinates, so items can be compared whatever parent they sit
            // in.
            const QRectF box = item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
            // A squeezed item fails here: with an implicit width of 80 it must be at least 79.5
            // wide.
            EXPECT_GE(box.width(), item->implicitWidth() - 0.5) << "at its own width";
            EXPECT_GT(box.height(), 0);
            EXPECT_GE(box.left(), previousRight) << "after the one before it, not on it";
            // The row is 48 high, so the centre must lie between 23 and 25.
            EXPECT_NEAR(box.center().y(), row->height() / 2, 1.0) << "centred on the row";
            previousRight = box.right();
        }
        const QStringList warnings = scene.takeWarnings();
        // Only warnings that name the shell's view or a failed property read count as failures;
        // others are let through.
        for (const QString& warning : warnings)
            EXPECT_FALSE(warning.contains(QStringLiteral("RenewalShellView")) || warning.contains(QStringLiteral("Cannot read property")))
                << warning.toStdString();
        if (!c.businessName.isEmpty())
            scene.saveScreenshots(QStringLiteral("renewed_titlebar"), animations);
        // The view goes first because it holds a pointer to the state. Left to the end of the
        // scope, it would outlive the state it reads.
        view.reset();
        state.reset();
    }
}

} // namespace
} // namespace varnel::app::testing
