// The licences dialog over sources the test controls: the states it shows, the names of an entry's
// packages, a retry that reads the whole source again, and the build's own licence list.

#include "settings_app/about/licenses_dialog_model.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::runTask;

using namespace ui::settings_test;

// A source that counts its reads and fails while `failing` is set.
struct CountingSource {
    QList<LicenceEntry> entries;
    bool failing = false;
    int reads = 0;

    LicenceSource function()
    {
        // Reads the struct through `this` on each call, so a test can change `failing` or
        // `entries` between two reads without making a new model.
        return [this]() -> QCoro::Task<QList<LicenceEntry>> {
            // Counted before the failure is thrown, so failed reads are included.
            ++reads;
            // Thrown inside a coroutine, the error arrives through the returned task and not at
            // the call itself.
            if (failing)
                throw FormatError(QStringLiteral("unreadable"));
            co_return entries;
        };
    }
};

// The first entry has two packages and two paragraphs, so both separators show; the second has one
// of each and must show none.
const QList<LicenceEntry> kTwoEntries{
        {{QStringLiteral("libqt6core6"), QStringLiteral("libqt6gui6")},
         {QStringLiteral("Files: *\nCopyright: The Qt Company"), QStringLiteral("License: LGPL-3")}},
        {{QStringLiteral("libsqlite3-0")}, {QStringLiteral("Files: *\nLicense: public-domain")}},
};

// Shows the real dialog in a small QML host. A test prepares `source`, calls open() and then looks
// items up by their object names.
class LicensesDialogView : public ::testing::Test {
protected:
    // Declared before the scene, which goes first.
    CountingSource source;
    std::unique_ptr<LicensesDialogModel> model;
    // The Loader creates the dialog only once the host has a model, so open() decides when it
    // appears. `closes` counts the dialog's close signals, which the host only records.
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "host"
            property QtObject model: null
            property int closes: 0
            Loader {
                objectName: "seat"
                active: host.model !== null
                sourceComponent: VarnelLicensesDialog {
                    model: host.model
                    onClose: host.closes += 1
                }
            }
        })",
                             {QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")},
                             {900, 700},
                             QStringLiteral("VarnelTheme.dark")};

    void open()
    {
        // A failed ASSERT leaves only this function, so the tests wrap open() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        model = std::make_unique<LicensesDialogModel>(source.function());
        scene.item(QStringLiteral("host"))->setProperty("model", QVariant::fromValue<QObject*>(model.get()));
        // Each round handles pending events, steps the scene by 200 ms and draws it, 800 ms in
        // all, so the read's result and the dialog's layout are in place before the checks.
        for (int frame = 0; frame < 4; ++frame) {
            QCoreApplication::processEvents();
            scene.step(std::chrono::milliseconds(200));
            scene.grab();
        }
        ASSERT_NE(scene.item(QStringLiteral("varnel.settings.about.licenses.dialog")), nullptr);
    }
    // A missing item and a hidden one both give false, so a negative check does not tell them
    // apart.
    bool shows(const char* key) const
    {
        QQuickItem* item = scene.item(QLatin1String(key));
        return item && item->isVisible();
    }
};

TEST_F(LicensesDialogView, ListsEachEntryWithItsPackagesJoinedAndItsParagraphsApart)
{
    source.entries = kTwoEntries;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(source.reads, 1);
    ASSERT_TRUE(shows("varnel.settings.about.licenses.entries"));
    QQuickItem* entries = scene.item(QStringLiteral("varnel.settings.about.licenses.entries"));
    QStringList packages;
    for (QQuickItem* item : keyedBelow(entries, QStringLiteral("varnel.settings.about.licenses.packages")))
        packages << textOf(item);
    // Compares the order too: the entries must appear as the source lists them.
    EXPECT_EQ(packages, (QStringList{QStringLiteral("libqt6core6, libqt6gui6"), QStringLiteral("libsqlite3-0")}));
    // The two paragraphs are parted by a blank line, while the line break inside the first one
    // stays single.
    EXPECT_EQ(textOf(keyedOne(entries, QStringLiteral("varnel.settings.about.licenses.text"))),
              QStringLiteral("Files: *\nCopyright: The Qt Company\n\nLicense: LGPL-3"));
    EXPECT_EQ(entries->property("spacing").toDouble(), 24);
    EXPECT_FALSE(shows("varnel.settings.about.licenses.reading"));
    scene.saveScreenshots(QStringLiteral("settings_licenses_dialog"));
}

TEST_F(LicensesDialogView, AFailedReadOffersARetryThatReadsTheWholeSourceAgain)
{
    source.entries = kTwoEntries;
    source.failing = true;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(shows("varnel.settings.about.licenses.failed"));
    EXPECT_FALSE(shows("varnel.settings.about.licenses.entries"));
    scene.saveScreenshots(QStringLiteral("settings_licenses_dialog_failed"));
    // Cleared before the click, so the retry's read is the one that succeeds.
    source.failing = false;
    clickCentre(scene, scene.item(QStringLiteral("varnel.settings.about.licenses.retry")));
    QCoreApplication::processEvents();
    scene.grab();
    // Two reads but one reload: the first read came from opening the dialog and does not count as
    // a reload.
    EXPECT_EQ(source.reads, 2);
    EXPECT_EQ(model->reloads(), 1);
    EXPECT_TRUE(shows("varnel.settings.about.licenses.entries"));
    EXPECT_EQ(model->entries().size(), 2);
}

TEST_F(LicensesDialogView, AnEmptySourceSaysSoAndClosingTellsTheOwner)
{
    // The source keeps its default empty list and does not fail, so this is a successful read with
    // nothing in it, shown apart from the failed state.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(shows("varnel.settings.about.licenses.empty"));
    EXPECT_EQ(textOf(scene.item(QStringLiteral("varnel.settings.about.licenses.empty"))), QStringLiteral("등록된 라이선스가 없어요."));
    clickCentre(scene, scene.item(QStringLiteral("varnel.settings.about.licenses.close")));
    // The dialog only asks to be closed; acting on it is left to the owner, here the host's
    // counter.
    EXPECT_EQ(scene.item(QStringLiteral("host"))->property("closes").toInt(), 1);
}

TEST(LicensesDialogModelTest, AReadFinishingAfterTheDialogClosedIsDropped)
{
    Completer<QList<LicenceEntry>> pending;
    LicensesDialogModel model([pending] { return pending.future(); });
    model.open();
    EXPECT_EQ(model.status(), QStringLiteral("reading"));
    // Closed while the read is still open, so the entries completed next must not bring the model
    // out of "idle".
    model.close();
    pending.complete(kTwoEntries);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.status(), QStringLiteral("idle"));
    EXPECT_TRUE(model.entries().isEmpty());
}

TEST(LicenceRegistry, TheBuildsListHoldsTheQtAndSqliteEntries)
{
    const QList<LicenceEntry> entries = runTask(licenceRegistrySource()());
    // Finding the package name is not enough: the same entry must also carry at least one
    // paragraph of licence text.
    const auto covers = [&entries](const QString& package) {
        return std::any_of(entries.cbegin(), entries.cend(), [&package](const LicenceEntry& entry) {
            return entry.packages.contains(package) && !entry.paragraphs.isEmpty();
        });
    };
    EXPECT_TRUE(covers(QStringLiteral("libqt6core6")));
    EXPECT_TRUE(covers(QStringLiteral("libsqlite3-0")));
}

TEST(LicenceRegistry, AListThatDoesNotParseIsAFailure)
{
    // In turn: cut-off JSON, an object where a list belongs, packages given as a plain string, and
    // a paragraph that is a number.
    const QByteArray broken[] = {"{", "{}", R"([{"packages": "a", "paragraphs": []}])", R"([{"packages": ["a"], "paragraphs": [1]}])"};
    for (const QByteArray& json : broken)
        EXPECT_THROW(parseLicenceRegistry(json), FormatError) << json.toStdString();
    // The well-formed counterpart, which a parser that refused everything would fail; it also
    // fixes the order of packages and paragraphs.
    EXPECT_EQ(parseLicenceRegistry(R"([{"packages": ["a", "b"], "paragraphs": ["x", "y"]}])"),
              (QList<LicenceEntry>{{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("x"), QStringLiteral("y")}}}));
    // A file that cannot be read must give the same error type as bad content, so callers need to
    // handle only one.
    EXPECT_THROW(runTask(licenceRegistrySource(QStringLiteral("/nonexistent/licenses.json"))()), FormatError);
}

} // namespace
} // namespace varnel::settings_app
