/*
 * Checks that the folder is varnel under XDG_DATA_HOME, spaces included, and under .local/share in
 * the home folder when the variable is unset; the variable is read anew on each call.
 */
#include "varnel/desktop/application_support_folder.h"

#include "varnel/tests/support/scoped_environment.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

TEST(ApplicationSupportFolder, IsVarnelInTheUsersDataFolder)
{
    testing::ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", "/tmp/data home");
    EXPECT_EQ(applicationSupportFolder(), u"/tmp/data home/varnel");
    environment.set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(applicationSupportFolder(), QDir::homePath() + QStringLiteral("/.local/share/varnel"));
}

} // namespace
} // namespace varnel::app
