/*
 * Checks how TreeOrderStore arranges, edits and saves the custom order of folders, down to the
 * exact JSON text it writes. The parameterised fixture runs each of its cases over preferences in
 * memory and over a JSON file. A test may seed the raw text with storeText(), opens the store,
 * runs an edit to its end with runTask(), and compares both order() and the stored text. Seeding
 * has to come before open(), because the store reads the preferences only there.
 */
#include "search_app/tree_order/tree_order_store.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/json_file_preferences_store.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

using core::PreferencesStore;
using core::testing::InMemoryPreferencesStore;
using varnel::testing::runTask;
using ui::VarnelNodeKind;
using ui::VarnelTreeNode;

// A dot anywhere in the path makes the node a file, so directory names in these tests must have
// none.
QList<VarnelTreeNode> nodes(const QStringList& paths)
{
    QList<VarnelTreeNode> result;
    for (const auto& path : paths) {
        VarnelTreeNode node;
        node.path = path;
        node.kind = path.contains(u'.') ? VarnelNodeKind::file : VarnelNodeKind::directory;
        result.append(node);
    }
    return result;
}

QStringList pathsOf(const QList<VarnelTreeNode>& list)
{
    QStringList paths;
    for (const auto& node : list)
        paths.append(node.path);
    return paths;
}

// The behaviour is the store's own, so every case runs over the in-memory preferences and again
// over the JSON document the application writes.
enum class Backing { memory, jsonFile };

class TreeOrderStoreTest : public ::testing::TestWithParam<Backing> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backing::memory) {
            memory = std::make_shared<InMemoryPreferencesStore>();
            preferences = memory;
        } else {
            // The preferences file lives in a workspace of its own, apart from the folder being
            // ordered. In this mode the memory pointer stays null.
            preferences = std::make_shared<core::JsonFilePreferencesStore>(settings.path("preferences.json"));
        }
    }

    // Built without the store so that text can be seeded before open(). canonicalPath() resolves
    // links as the store does; otherwise a temporary folder reached through a link would give
    // another key.
    QString key() const { return QString::fromLatin1(TreeOrderStore::keyPrefix) + QDir(workspace.root()).canonicalPath(); }
    void storeText(const QString& text) { ASSERT_TRUE(runTask(preferences->setString(key(), text))); }
    std::shared_ptr<TreeOrderStore> open() { return runTask(TreeOrderStore::open(preferences, workspace.root())); }
    std::optional<QString> stored() const { return preferences->getString(key()); }

    varnel::testing::TempWorkspace workspace;
    varnel::testing::TempWorkspace settings;
    std::shared_ptr<InMemoryPreferencesStore> memory;
    std::shared_ptr<PreferencesStore> preferences;
};

TEST_P(TreeOrderStoreTest, ArrangeKeepsScannerOrderWithoutAStoredListAndPutsStoredPathsFirst)
{
    const auto scanned = nodes({"lib/a.txt", "lib/b.txt", "lib/c.txt"});
    EXPECT_EQ(pathsOf(open()->arrange("lib", scanned)), pathsOf(scanned));

    storeText(R"({"lib":["lib/b.txt","lib/gone.txt","lib/a.txt"]})");
    // The stored path without a node is skipped, and lib/c.txt, which the list does not name,
    // follows at the end.
    EXPECT_EQ(pathsOf(open()->arrange("lib", scanned)), QStringList({"lib/b.txt", "lib/a.txt", "lib/c.txt"}));
}

TEST_P(TreeOrderStoreTest, InsertFilesPlacesNewFilesAtTheAnchorAndRefusesAVanishedOne)
{
    const auto folder = nodes({"lib/a.txt", "lib/b.txt", "lib/new.txt"});
    auto store = open();
    // The new file is already among the folder's nodes, so it must be moved rather than listed
    // twice. With first, the anchor plays no part.
    ASSERT_TRUE(runTask(store->insertFiles("lib/b.txt", "lib", {"lib/new.txt"}, TreeOrderPosition::first, folder)));
    EXPECT_EQ(*findMember(store->order(), "lib"), QStringList({"lib/new.txt", "lib/a.txt", "lib/b.txt"}));

    // The list is now new, a, b; taking new out leaves a, b, and after lib/b.txt means index 2.
    ASSERT_TRUE(runTask(store->insertFiles("lib/b.txt", "lib", {"lib/new.txt"}, TreeOrderPosition::after, folder)));
    EXPECT_EQ(*findMember(store->order(), "lib"), QStringList({"lib/a.txt", "lib/b.txt", "lib/new.txt"}));
    EXPECT_EQ(stored(), R"({"lib":["lib/a.txt","lib/b.txt","lib/new.txt"]})");

    EXPECT_FALSE(runTask(store->insertFiles("lib/gone.txt", "lib", {"lib/new.txt"}, TreeOrderPosition::before, folder)));
    EXPECT_EQ(stored(), R"({"lib":["lib/a.txt","lib/b.txt","lib/new.txt"]})");
    // With no files to insert the call succeeds before the anchor is looked up.
    EXPECT_TRUE(runTask(store->insertFiles("lib/gone.txt", "lib", {}, TreeOrderPosition::before, folder)));
}

TEST_P(TreeOrderStoreTest, MovingAFolderCarriesItsOrdersAndListedPathsAlong)
{
    storeText(R"({"":["src","lib"],"lib/util":["lib/util/x","lib/util/a.txt"],"lib/util/x":["lib/util/x/y.txt"]})");
    auto store = open();
    // Moves lib/util to src/util, before src/m.txt. The keys lib/util and lib/util/x are renamed
    // in place, while lib and src had no list yet and are appended, source first.
    ASSERT_TRUE(runTask(store->place("src/m.txt", nodes({"src/m.txt"}), "src", "src/util", TreeOrderPosition::before,
                                     "lib/util", nodes({"lib/util", "lib/z.txt"}))));
    EXPECT_EQ(stored(), R"({"":["src","lib"],"src/util":["src/util/x","src/util/a.txt"],)"
                        R"("src/util/x":["src/util/x/y.txt"],"lib":["lib/z.txt"],"src":["src/util","src/m.txt"]})");
    EXPECT_EQ(open()->order(), store->order());
}

TEST_P(TreeOrderStoreTest, ReorderWithinOneFolderWritesOneList)
{
    auto store = open();
    // Taking a.txt out of a, b, c leaves b, c, and after c.txt is index 2. The empty target nodes
    // do not matter, since within one folder the source nodes are used.
    ASSERT_TRUE(runTask(store->place("c.txt", {}, "", "a.txt", TreeOrderPosition::after, "a.txt",
                                     nodes({"a.txt", "b.txt", "c.txt"}))));
    EXPECT_EQ(stored(), R"({"":["b.txt","c.txt","a.txt"]})");
}

TEST_P(TreeOrderStoreTest, RenameRemapsWholeSegmentsOnlyAndWritesNothingWhenNothingMoves)
{
    storeText(R"({"lib":["lib/a","lib/ab.txt"],"lib/a":["lib/a/x.txt"]})");
    auto store = open();
    // lib/ab.txt shares the letters of lib/a but not the whole segment, so it keeps its name.
    ASSERT_TRUE(runTask(store->followRename("lib/a", "lib/b")));
    EXPECT_EQ(stored(), R"({"lib":["lib/b","lib/ab.txt"],"lib/b":["lib/b/x.txt"]})");

    // This text is put in behind the open store, so a write of any kind would replace it and show
    // up below.
    storeText("untouched");
    EXPECT_TRUE(runTask(store->followRename("docs", "papers")));
    EXPECT_EQ(stored(), "untouched");
}

TEST_P(TreeOrderStoreTest, DecodingIsLenientMemberByMember)
{
    // An array at the top and a text cut short give an empty order. In the third case the number 3
    // drops the whole lib list and doc is no array, so src alone remains.
    const struct {
        const char* text;
        TreeOrder expected;
    } cases[] = {
        {R"(["lib/a.txt"])", {}},
        {R"({"lib":["a")", {}},
        {R"({"lib":["lib/a.txt",3],"src":["src/b.txt"],"doc":"doc/x"})", {{"src", {"src/b.txt"}}}},
    };
    for (const auto& testCase : cases) {
        storeText(QString::fromUtf8(testCase.text));
        EXPECT_EQ(open()->order(), testCase.expected) << testCase.text;
    }
}

TEST_P(TreeOrderStoreTest, LinksToOneFolderShareOneOrder)
{
    const QString link = settings.path("link");
    // The link sits in the settings workspace, outside the folder it points to.
    ASSERT_TRUE(QFile::link(workspace.root(), link));
    auto store = open();
    ASSERT_TRUE(runTask(store->insertFiles("", "", {"a.txt"}, TreeOrderPosition::first, nodes({"b.txt"}))));
    auto throughLink = runTask(TreeOrderStore::open(preferences, link));
    EXPECT_EQ(throughLink->key(), store->key());
    EXPECT_EQ(throughLink->order(), store->order());
}

TEST_P(TreeOrderStoreTest, AnUnresolvableRootFailsToOpen)
{
    EXPECT_THROW(runTask(TreeOrderStore::open(preferences, workspace.path("missing"))), VarnelError);
}

INSTANTIATE_TEST_SUITE_P(Backings, TreeOrderStoreTest, ::testing::Values(Backing::memory, Backing::jsonFile),
                         [](const auto& info) { return info.param == Backing::memory ? "Memory" : "JsonFile"; });

// Not parameterised, because refuseWrites belongs to the in-memory store.
TEST(TreeOrderStoreMemoryTest, AnUnconfirmedWriteKeepsTheOldOrder)
{
    varnel::testing::TempWorkspace workspace;
    auto memory = std::make_shared<InMemoryPreferencesStore>();
    auto store = runTask(TreeOrderStore::open(memory, workspace.root()));
    ASSERT_TRUE(runTask(store->insertFiles("", "lib", {"lib/a.txt"}, TreeOrderPosition::first, {})));
    const TreeOrder before = store->order();

    // Each of the three calls gets past its own checks and fails at the write: both first
    // positions need no anchor, and the rename does change a key.
    memory->refuseWrites = true;
    EXPECT_FALSE(runTask(store->insertFiles("", "lib", {"lib/b.txt"}, TreeOrderPosition::first, nodes({"lib/a.txt"}))));
    EXPECT_FALSE(runTask(store->followRename("lib", "src")));
    EXPECT_FALSE(runTask(store->place("", {}, "lib", "lib/a.txt", TreeOrderPosition::first, "lib/a.txt", {})));
    EXPECT_EQ(store->order(), before);
}

TEST(TreeOrderStoreFunctionsTest, ParentAndRemap)
{
    EXPECT_EQ(TreeOrderStore::parentOf("a.txt"), "");
    EXPECT_EQ(TreeOrderStore::parentOf("lib/src/a.txt"), "lib/src");
    EXPECT_EQ(TreeOrderStore::remap("lib/a/x.txt", "lib/a", "lib/b"), "lib/b/x.txt");
    EXPECT_EQ(TreeOrderStore::remap("lib/ab.txt", "lib/a", "lib/b"), "lib/ab.txt");
    EXPECT_EQ(TreeOrderStore::insertionIndex({"a", "b"}, "x", TreeOrderPosition::first), 0);
    EXPECT_EQ(TreeOrderStore::insertionIndex({"a", "b"}, "b", TreeOrderPosition::after), 2);
    // A position relative to an absent anchor has no index, unlike first, which gives 0 for the
    // same x above.
    EXPECT_EQ(TreeOrderStore::insertionIndex({"a", "b"}, "x", TreeOrderPosition::before), std::nullopt);
}

} // namespace
} // namespace varnel::search_app
