#include "core/usecase/json_file_preferences_store.h"

#include "base/testing/run_task.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel::core;
using varnel::testing::runTask;

TEST(JsonFilePreferencesStore, KeepsTypesApartAndSurvivesAReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/preferences.json"));
    {
        JsonFilePreferencesStore store(path);
        EXPECT_TRUE(runTask(store.setString(QStringLiteral("a"), QStringLiteral("한국어"))));
        EXPECT_TRUE(runTask(store.setValue(QStringLiteral("b"), PreferenceValue(true))));
        EXPECT_TRUE(runTask(store.setValue(QStringLiteral("c"), PreferenceValue(qint64(42)))));
        EXPECT_TRUE(runTask(store.setValue(QStringLiteral("d"), PreferenceValue(QStringList{"x", "y"}))));
        EXPECT_TRUE(runTask(store.remove(QStringLiteral("missing"))));
    }
    JsonFilePreferencesStore store(path);
    EXPECT_EQ(store.getString(QStringLiteral("a")), QStringLiteral("한국어"));
    EXPECT_EQ(store.getBool(QStringLiteral("b")), true);
    EXPECT_EQ(store.getInt(QStringLiteral("c")), 42);
    EXPECT_EQ(store.getString(QStringLiteral("c")), std::nullopt) << "an integer never reads as text";
    EXPECT_EQ(store.getStringList(QStringLiteral("d")), (QStringList{"x", "y"}));
    EXPECT_EQ(store.allKeys(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(runTask(store.remove(QStringLiteral("a"))));
    runTask(store.reload());
    EXPECT_FALSE(store.containsKey(QStringLiteral("a")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

TEST(JsonFilePreferencesStore, TheConfigFolderAndFileAreTheUsersAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/varnel/preferences.json"));
    JsonFilePreferencesStore store(path);
    EXPECT_TRUE(runTask(store.setString(QStringLiteral("a"), QStringLiteral("b"))));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& entry : {dir.filePath(QStringLiteral("config")), QFileInfo(path).path(), path})
        EXPECT_EQ(QFileInfo(entry).permissions() & others, QFile::Permissions()) << entry.toStdString();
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
    EXPECT_FALSE(blocked.containsKey(QStringLiteral("k")));
}
