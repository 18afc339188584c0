/*
 * Runs the JSON preferences store against real temporary directories, so the checks see actual
 * files and mode bits. The tests cover a round trip through a second store, the permissions of
 * what the store creates and of what it finds, and its behaviour when the document cannot be
 * parsed or written. The store's tasks are run to completion one by one through `runTask`.
 */
#include "core/usecase/json_file_preferences_store.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace varnel::core;
using varnel::testing::runTask;

TEST(JsonFilePreferencesStore, KeepsTypesApartAndSurvivesAReload)
{
    QTemporaryDir dir;
    // The `config` folder does not exist yet, so the first save has to create it.
    const QString path = dir.filePath(QStringLiteral("config/preferences.json"));
    {
        JsonFilePreferencesStore store(path);
        EXPECT_TRUE(runTask(store.setString(QStringLiteral("a"), QStringLiteral("한국어"))));
        EXPECT_TRUE(runTask(store.setValue(QStringLiteral("b"), PreferenceValue(true))));
        EXPECT_TRUE(runTask(store.setValue(QStringLiteral("c"), PreferenceValue(qint64(42)))));
        EXPECT_TRUE(runTask(store.setValue(QStringLiteral("d"), PreferenceValue(QStringList{"x", "y"}))));
        // Removing an absent key counts as success.
        EXPECT_TRUE(runTask(store.remove(QStringLiteral("missing"))));
    }
    // A second store on the same path knows only what the document says, so the reads below prove
    // what was written and not what the first store remembered.
    JsonFilePreferencesStore store(path);
    EXPECT_EQ(store.getString(QStringLiteral("a")), QStringLiteral("한국어"));
    EXPECT_EQ(store.getBool(QStringLiteral("b")), true);
    EXPECT_EQ(store.getInt(QStringLiteral("c")), 42);
    EXPECT_EQ(store.getString(QStringLiteral("c")), std::nullopt) << "an integer never reads as text";
    EXPECT_EQ(store.getStringList(QStringLiteral("d")), (QStringList{"x", "y"}));
    EXPECT_EQ(store.allKeys(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(runTask(store.remove(QStringLiteral("a"))));
    // Reloading drops the values in memory and reads the file again, so the key stays away only if
    // its removal was saved.
    runTask(store.reload());
    EXPECT_FALSE(store.containsKey(QStringLiteral("a")));
    // A completed save renames the temporary file onto the document, so none may be left over.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

TEST(JsonFilePreferencesStore, TheConfigFolderAndFileAreTheUsersAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/varnel/preferences.json"));
    JsonFilePreferencesStore store(path);
    EXPECT_TRUE(runTask(store.setString(QStringLiteral("a"), QStringLiteral("b"))));
    // Masking with these bits ignores the owner's own; anything that remains is access for
    // somebody else.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& entry : {dir.filePath(QStringLiteral("config")), QFileInfo(path).path(), path})
        EXPECT_EQ(QFileInfo(entry).permissions() & others, QFile::Permissions()) << entry.toStdString();
}

// Settings an earlier version left readable to all are narrowed as soon as they are read, before
// anything is saved; the XDG folder above the program's own is not ours to narrow.
TEST(JsonFilePreferencesStore, NarrowsAWideConfigFolderAndFileWhenItReadsThem)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config/varnel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/preferences.json");
    QFile document(path);
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    // The stored form of a text value: an object whose single key names the type.
    document.write(R"({"a":{"text":"b"}})");
    document.close();
    // The mask drops the file type from `st_mode`: a regular file with 0100600 compares as 0600.
    const auto modeOf = [](const QString& entry) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(entry).constData(), &st), 0);
        return st.st_mode & 07777;
    };
    // An explicit chmod gives exact starting modes whatever the process umask is.
    for (const auto& [entry, mode] : {std::pair{dir.filePath(QStringLiteral("config")), 0755}, {folder, 0755}, {path, 0644}})
        ASSERT_EQ(::chmod(QFile::encodeName(entry).constData(), mode_t(mode)), 0);

    // Only the constructor runs before the modes are checked; no save takes part in the narrowing.
    const JsonFilePreferencesStore store(path);
    EXPECT_EQ(store.getString(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("config"))), 0755u);
}

TEST(JsonFilePreferencesStore, SetsAnUnreadableDocumentAsideAndRefusesWhatItCannotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    JsonFilePreferencesStore store(path);
    EXPECT_FALSE(store.containsKey(QStringLiteral("x")));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".unreadable")));

    // A file where the folder must be: the write is refused and nothing changes.
    JsonFilePreferencesStore blocked(path + QStringLiteral(".unreadable/preferences.json"));
    EXPECT_FALSE(runTask(blocked.setString(QStringLiteral("k"), QStringLiteral("v"))));
    // A refused save must not leave the value in memory either, or the store would report a
    // setting that is not on disk.
    EXPECT_FALSE(blocked.containsKey(QStringLiteral("k")));
}
