/*
 * Tests ProjectRegistry, the list of projects kept in preferences under one scope, and the path
 * helpers beside it. The fixture holds a preferences store in memory, a fake clock and a temporary
 * root. Each load() builds a new registry over that same store, so a test can plant text with
 * store(), load it, change the registry and read the saved text with stored(). Changes are checked
 * in the entries, in the stored text and by counting the changed signal.
 */
#include "projects_app/registry/project_registry.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "projects_app/registry/project_paths.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using varnel::testing::runTask;

// Sixteen lower-case hex digits repeated four times give the 64 that a scope must have.
const QString kRegistryScope = QStringLiteral("0123456789abcdef").repeated(4);

class ProjectRegistryTest : public ::testing::Test {
protected:
    // `last` is what the registry hears when it asks for the last workspace; nullopt means there
    // is none. The environment points at the fixture's store and clock, so a registry must not be
    // used after the fixture is gone.
    std::shared_ptr<ProjectRegistry> load(std::optional<QString> last = std::nullopt)
    {
        ProjectRegistry::Environment environment{
            .preferences = &preferences,
            .lastWorkspace = [last](QString) -> QCoro::Task<std::optional<QString>> { co_return last; },
            .clock = &time,
        };
        return runTask(ProjectRegistry::load(kRegistryScope, environment));
    }
    // Writes past the registry, so text that the registry itself would not save can be planted.
    void store(const char* text) { preferences.values.insert(ProjectRegistry::keyFor(kRegistryScope), QString::fromUtf8(text)); }
    QString stored() const { return preferences.getString(ProjectRegistry::keyFor(kRegistryScope)).value_or(QStringLiteral("<none>")); }
    // Creates the folder as well as naming it, because entries whose folder does not exist are
    // marked missing.
    QString folder(const QString& name) const
    {
        QDir(root.path()).mkpath(name);
        return QDir(root.path()).filePath(name);
    }

    core::testing::InMemoryPreferencesStore preferences;
    varnel::testing::FakeTime time;
    QTemporaryDir root;
};

// Upper-casing keeps the length at 64 and changes the letters alone, so the refusal is about case.
TEST_F(ProjectRegistryTest, LoadRefusesAScopeThatIsNotSixtyFourLowerHexDigits)
{
    // No clock and no last workspace are given: the scope is refused before either is needed.
    ProjectRegistry::Environment environment{.preferences = &preferences};
    try {
        runTask(ProjectRegistry::load(kRegistryScope.toUpper(), environment));
        FAIL() << "loaded";
    } catch (const InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), u"scope");
    }
}

TEST_F(ProjectRegistryTest, WithoutAStoredValueTheLastFolderSeedsAndIsStoredAtOnce)
{
    // With neither a stored value nor a last folder the registry is empty, and loading it writes
    // nothing.
    EXPECT_TRUE(load()->entries().isEmpty());
    EXPECT_EQ(stored(), u"<none>");
    const QString app = folder(QStringLiteral("app"));
    const auto registry = load(app);
    ASSERT_EQ(registry->entries().size(), 1);
    const ProjectEntry entry = registry->entries()[0];
    EXPECT_EQ(entry.source, ProjectSource::local);
    // A seeded project counts as added and opened at the same moment.
    EXPECT_EQ(entry.addedAt, entry.lastOpenedAt);
    EXPECT_EQ(entry.name, u"app");
    // The %2 placeholder occurs twice and both are filled with the one time. There is no id member
    // yet, since nobody has asked for the project's identity.
    EXPECT_EQ(stored(), QStringLiteral(R"([{"path":"%1","name":"app","source":"local","addedAt":"%2","lastOpenedAt":"%2"}])")
                            .arg(app, formatIsoUtc(time.now())));
}

TEST_F(ProjectRegistryTest, AStoredListMustDecodeWhole)
{
    // In order: one path listed twice once the trailing slash is dropped, an id with upper-case
    // digits, an object where a list belongs, and an empty path. One bad entry refuses the list as
    // a whole.
    const char* broken[] = {
        R"([{"path":"/a/b"},{"path":"/a/b/"}])",
        R"([{"path":"/a","id":"0123456789ABCDEF0123456789abcdef0123456789abcdef"}])",
        R"({"path":"/a"})",
        R"([{"path":""}])",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        store(text);
        try {
            load();
            ADD_FAILURE() << "loaded";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), u"Invalid scoped project registry");
        }
        // A refused load leaves the stored text as it was, so a list that cannot be read is not
        // overwritten by an empty one.
        EXPECT_EQ(stored(), QString::fromUtf8(text));
    }
    store("not json");
    EXPECT_THROW(load(), FormatError);
}

TEST_F(ProjectRegistryTest, ReadsLenientFieldsAndMarksMissingFolders)
{
    // Neither folder exists. An unknown source reads as local, an absent name falls back to the
    // path and an absent addedAt to the default Timestamp, and a project without its folder stays
    // listed but marked missing.
    store(R"([{"path":"/nowhere/x","source":"somewhere"},{"path":"/nowhere/y","name":"Y","source":"cloned","addedAt":"2026-02-03T04:05:06.000Z"}])");
    const auto registry = load();
    const QList<ProjectEntry> entries = registry->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, u"/nowhere/x");
    EXPECT_EQ(entries[0].source, ProjectSource::local);
    EXPECT_EQ(entries[0].addedAt, Timestamp{});
    EXPECT_TRUE(entries[0].missing);
    EXPECT_EQ(entries[1].toString(), u"ProjectEntry(Y, /nowhere/y, cloned, missing)");
    store("[]");
    EXPECT_TRUE(load()->entries().isEmpty());
}

TEST_F(ProjectRegistryTest, MarkOpenedAddAndRemoveKeepTheOrderAndStoreTheList)
{
    const auto registry = load();
    const QString a = folder(QStringLiteral("a"));
    const QString b = folder(QStringLiteral("b"));
    int notified = 0;
    // Four changes are expected to notify: the first opening, the add, the second opening and the
    // first remove. Adding b again and removing a twice change nothing and stay silent.
    QObject::connect(registry.get(), &ProjectRegistry::changed, [&] { ++notified; });
    // The working folder is the process's: a later test's child process starts in it, so it is put
    // back however this test ends, before the temporary root goes.
    const QString previousFolder = QDir::currentPath();
    const auto restoreFolder = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
    QDir::setCurrent(root.path());
    // The path is relative and roundabout; it must resolve against the working folder to the same
    // entry as the absolute path used below.
    runTask(registry->markOpened(QStringLiteral("./a/../a/")));
    runTask(registry->add(b, ProjectSource::created));
    // Moves the clock so that the second opening can be told from the first by its time.
    time.advance(std::chrono::seconds(5));
    runTask(registry->markOpened(a));
    EXPECT_EQ(registry->entries()[0].path, a);
    EXPECT_EQ(registry->entries()[1].path, b);
    EXPECT_EQ(registry->entries()[0].lastOpenedAt, time.now());
    const QString before = stored();
    // The trailing slash still names b, so the existing entry comes back with its first source,
    // created, and nothing is saved.
    const ProjectEntry again = runTask(registry->add(b + u'/', ProjectSource::cloned));
    EXPECT_EQ(again.source, ProjectSource::created);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(runTask(registry->remove(a)));
    EXPECT_FALSE(runTask(registry->remove(a)));
    EXPECT_EQ(notified, 4);
    // The quotes make this look for the entry's name, not for any letter a in the text.
    EXPECT_FALSE(stored().contains(QStringLiteral("\"a\"")));
}

TEST_F(ProjectRegistryTest, RenameChecksTheNameAndRollsBackARefusedSave)
{
    const auto registry = load();
    const QString a = folder(QStringLiteral("a"));
    runTask(registry->add(a, ProjectSource::local));
    EXPECT_THROW(runTask(registry->renameDisplayName(a, QStringLiteral("   "))), InvalidArgumentError);
    EXPECT_THROW(runTask(registry->renameDisplayName(a, QStringLiteral("x").repeated(81))), InvalidArgumentError);
    EXPECT_THROW(runTask(registry->renameDisplayName(a, QStringLiteral("a\tb"))), InvalidArgumentError);
    // The limit of 80 counts characters, not UTF-16 units: 80 emoji take 160 units in a QString
    // and pass, while 81 plain letters were refused above.
    EXPECT_TRUE(runTask(registry->renameDisplayName(a, QString::fromUtf8("😀").repeated(80))));
    // Spaces around the name are trimmed and the one inside it stays.
    EXPECT_TRUE(runTask(registry->renameDisplayName(a, QStringLiteral("  새 이름 "))));
    EXPECT_EQ(registry->find(a)->name, u"새 이름");
    preferences.refuseWrites = true;
    EXPECT_FALSE(runTask(registry->renameDisplayName(a, QStringLiteral("거절"))));
    // The rename showed in memory must match what is stored, so a refused save puts the former
    // name back.
    EXPECT_EQ(registry->find(a)->name, u"새 이름");
    EXPECT_FALSE(runTask(registry->renameDisplayName(QStringLiteral("/unknown"), QStringLiteral("x"))));
}

TEST_F(ProjectRegistryTest, ConcurrentIdentityRequestsShareOneIdThatSurvivesAndAGoneFolderHasNone)
{
    const auto registry = load();
    const QString a = folder(QStringLiteral("a"));
    runTask(registry->add(a, ProjectSource::local));
    QCoro::Task<QString> first = registry->identityFor(a);
    // Both requests are started before either is awaited, and the second spells the path with a
    // trailing slash. They must still agree on one id.
    QCoro::Task<QString> second = registry->identityFor(a + u'/');
    const QString id = runTask(std::move(first));
    EXPECT_EQ(runTask(std::move(second)), id);
    EXPECT_EQ(id.size(), 48);
    EXPECT_EQ(registry->find(a)->id, id);
    EXPECT_EQ(runTask(registry->identityFor(a)), id);
    EXPECT_TRUE(stored().contains(id));
    // The entry and its id remain in the registry, but without the folder the identity is refused.
    QDir(a).removeRecursively();
    try {
        runTask(registry->identityFor(a));
        FAIL() << "identified";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), u"PROJECT_IDENTITY_UNAVAILABLE");
    }
    const QString b = folder(QStringLiteral("b"));
    runTask(registry->add(b, ProjectSource::local));
    registry->dispose();
    // The folder of b exists, so here the refusal comes from the disposed registry.
    EXPECT_THROW(runTask(registry->identityFor(b)), StateError);
}

TEST_F(ProjectRegistryTest, RefreshAvailabilityNotifiesOnlyWhenTheAnswerChanges)
{
    const QString gone = QDir(root.path()).filePath(QStringLiteral("later"));
    store(QStringLiteral(R"([{"path":"%1"}])").arg(gone).toUtf8().constData());
    const auto registry = load();
    int notified = 0;
    QObject::connect(registry.get(), &ProjectRegistry::changed, [&] { ++notified; });
    EXPECT_TRUE(registry->find(gone)->missing);
    folder(QStringLiteral("later"));
    // The result says whether the folder is there now, not whether that changed: it is true both
    // times, while the signal fires just for the first.
    EXPECT_TRUE(registry->refreshAvailability(gone));
    EXPECT_TRUE(registry->refreshAvailability(gone));
    EXPECT_FALSE(registry->find(gone)->missing);
    EXPECT_EQ(notified, 1);
}

TEST(ProjectPaths, NormalisesAbbreviatesAndExpands)
{
    // The doubled slash and the dot collapse, c is cancelled by the dots after it, and the
    // trailing slash goes, which leaves /a/b/d.
    EXPECT_EQ(normalizeProjectPath(QStringLiteral("/a//b/./c/../d/")), u"/a/b/d");
    EXPECT_TRUE(isSameProjectPath(QStringLiteral("/a/b"), QStringLiteral("/a/b/")));
    EXPECT_EQ(projectNameOf(QStringLiteral("/x/app")), u"app");
    const std::optional<QString> home = QStringLiteral("/Users/a");
    EXPECT_EQ(abbreviateHome(QStringLiteral("/Users/a"), home), u"~");
    EXPECT_EQ(abbreviateHome(QStringLiteral("/Users/a/Projects/app"), home), u"~/Projects/app");
    // /Users/ab begins with the same text as the home folder but is not inside it, so the
    // comparison has to stop at a path separator.
    EXPECT_EQ(abbreviateHome(QStringLiteral("/Users/ab"), home), u"/Users/ab");
    EXPECT_EQ(expandHome(QStringLiteral("~"), QString()), u"~");
    EXPECT_EQ(expandHome(QStringLiteral("~/x"), home), u"/Users/a/x");
    // Expansion applies to a tilde alone or before a slash; a tilde followed by a name is left
    // untouched.
    EXPECT_EQ(expandHome(QStringLiteral("~user"), home), u"~user");
}

} // namespace
} // namespace varnel::projects_app
