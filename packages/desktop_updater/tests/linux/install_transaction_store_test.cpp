#include "desktop_updater/linux/install_transaction_store.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace varnel::desktop_updater;

namespace {

mode_t permissionBitsOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

} // namespace

// The record names the stage and the install root: the state folder that holds it is the user's
// alone, also where an earlier version made "varnel" readable to all; the XDG folder above is not ours.
TEST(InstallTransactionStore, KeepsTheProgramsStateFolderAndItsRecordsToTheUser)
{
    QTemporaryDir temp;
    const QByteArray previousState = qgetenv("XDG_STATE_HOME");
    const mode_t previousMask = ::umask(022);
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_STATE_HOME", previousState);
        ::umask(previousMask);
    });
    qputenv("XDG_STATE_HOME", QFile::encodeName(temp.filePath("state")));
    ASSERT_EQ(::mkdir(QFile::encodeName(temp.filePath("state")).constData(), 0755), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(temp.filePath("state/varnel")).constData(), 0755), 0);

    const InstallTransactionStore store;
    ASSERT_EQ(store.folder(), temp.filePath("state/varnel/update-transactions"));
    InstallTransactionRecord record;
    record.transactionId = QStringLiteral("t1");
    store.write(record);

    EXPECT_EQ(permissionBitsOf(temp.filePath("state")), 0755u);
    EXPECT_EQ(permissionBitsOf(temp.filePath("state/varnel")), 0700u);
    EXPECT_EQ(permissionBitsOf(store.folder()), 0700u);
    EXPECT_EQ(permissionBitsOf(store.recordPath("t1")), 0600u);
    EXPECT_TRUE(store.read("t1").has_value());
}
