/*
 * Checks the frame and argument helpers on fixed values, and the styling on a window that is never
 * shown.
 */
#include "host/main_window.h"

#include <QColor>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace varnel::host;

TEST(MainWindow, CentresOnTheScreenButNeverStartsOffIt)
{
    // The centred offset here would be (1280 - 1440) / 2 = -80 and (800 - 900) / 2 = -50; both are
    // held at the screen's origin.
    EXPECT_EQ(mainWindowFrame(QRect(0, 0, 1280, 800)), QRect(0, 0, 1440, 900));
    EXPECT_EQ(mainWindowFrame(QRect(0, 0, 2560, 1440)), QRect(560, 270, 1440, 900));
    // The screen's own origin is added: 100 + 560 and 30 + 270.
    EXPECT_EQ(mainWindowFrame(QRect(100, 30, 2560, 1440)), QRect(660, 300, 1440, 900));
}

TEST(MainWindow, HandsOnlyTheArgumentsAfterTheExecutable)
{
    EXPECT_EQ(appArguments({"/bin/varnel", "/work/a", "--x"}), (QStringList{"/work/a", "--x"}));
    EXPECT_TRUE(appArguments({"/bin/varnel"}).isEmpty());
    EXPECT_TRUE(appArguments({}).isEmpty());
}

TEST(MainWindow, IsStyledWithTitleColourAndMinimum)
{
    QQuickWindow window;
    styleMainWindow(window);
    EXPECT_EQ(window.title(), QStringLiteral("Varnel IDE"));
    EXPECT_EQ(window.minimumSize(), QSize(1024, 640));
    EXPECT_EQ(window.color(), QColor::fromRgbF(0.11f, 0.11f, 0.133f));
    EXPECT_EQ(window.size(), QSize(1440, 900));
}
