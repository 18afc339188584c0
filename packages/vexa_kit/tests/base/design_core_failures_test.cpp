// The kit and the design core raise one family of failures, so the kit's handlers for the runtime's
// failures also take the design core's.

#include "base/failures.h"
#include "base/json.h"
#include "vexa_core/icon/iconify_json.h"

#include <gtest/gtest.h>

TEST(DesignCoreFailures, AreTheRuntimesFormatError)
{
    const varnel::Json notAnIconSet = varnel::Json::array();
    try {
        varnel::vexa_core::IconifyJson::fromJson(notAnIconSet);
        FAIL() << "an array is not an icon set";
    } catch (const varnel::FormatError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("아이콘 세트는 JSON 객체여야 한다")));
    }
}
