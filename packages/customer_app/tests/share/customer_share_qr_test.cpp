/*
 * Tests the share QR code in three ways: the plain functions that pick a symbol version and a
 * module size, the painter's rule for repainting, and the drawn pixels as another program reads
 * them. The scene tests build their page through qrScene, which puts one tile at (20, 20) in a 180
 * by 180 scene, so the last test can cut exactly that tile out of the picture. That test needs
 * zbarimg and is skipped where it is not installed.
 */
#include "customer_app/share/customer_share_qr.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;

// The address is pasted into a QML string literal as it is, so it must hold no double quote or
// backslash.
KitScene qrScene(const QString& address)
{
    return KitScene(QStringLiteral("Item { CustomerShareQr { x: 20; y: 20; address: \"%1\" } }").arg(address),
                    {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, {180, 180}, QStringLiteral("VarnelTheme.dark"));
}

TEST(CustomerShareQr, TakesTheSmallestVersionAndFillsTheTileWithItsQuietZone)
{
    // The quiet zone is four modules on each side: 21 modules become 21 + 8 = 29 across the 140
    // pixel tile. 42 and 43 bytes stand on either side of the step from version 3 to 4.
    const struct {
        qsizetype bytes;
        int version;
        int modules;
        qreal module;
    } cases[] = {{14, 1, 21, 140.0 / 29}, {42, 3, 29, 140.0 / 37}, {43, 4, 33, 140.0 / 41}};
    for (const auto& c : cases) {
        const std::optional<CustomerQrSymbol> symbol = encodeCustomerQr(QString(c.bytes, QLatin1Char('a')));
        ASSERT_TRUE(symbol) << c.bytes;
        EXPECT_EQ(symbol->version, c.version) << c.bytes;
        EXPECT_EQ(symbol->size, c.modules) << c.bytes;
        EXPECT_DOUBLE_EQ(customerQrModule(140, 140, symbol->size), c.module) << c.bytes;
    }
    EXPECT_NEAR(customerQrModule(140, 140, 21), 4.83, 0.005);
    // The shorter side decides; Korean text counts by its UTF-8 bytes (three each).
    EXPECT_DOUBLE_EQ(customerQrModule(200, 140, 21), 140.0 / 29);
    // 14 characters of three bytes make 42 bytes, hence version 3 as in the 42 byte row; counted
    // as characters they would fit version 1.
    EXPECT_EQ(encodeCustomerQr(QString(14, QChar(0xD55C)))->version, 3);
}

TEST(CustomerShareQr, AnAddressTooLongForAnySymbolShowsALineInstead)
{
    EXPECT_EQ(encodeCustomerQr(QString(2400, QLatin1Char('a'))), std::nullopt);
    auto scene = qrScene(QStringLiteral("https://share.example/") + QString(2400, QLatin1Char('a')));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_FALSE(scene.item(QStringLiteral("share.qr.painter"))->property("encoded").toBool());
    EXPECT_TRUE(scene.item(QStringLiteral("share.qr.too-long"))->isVisible());
}

TEST(CustomerShareQr, APainterForTheSameTextDoesNotRepaint)
{
    auto scene = qrScene(QStringLiteral("https://share.example/a"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* painter = scene.find<CustomerShareQrPainter>(QStringLiteral("share.qr.painter"));
    ASSERT_TRUE(painter);
    // The first grabs may paint more than once, so later counts are compared with this one instead
    // of a fixed number.
    const int first = painter->paints();
    EXPECT_GE(first, 1);
    painter->setText(QStringLiteral("https://share.example/a"));
    scene.grab();
    EXPECT_EQ(painter->paints(), first);
    painter->setText(QStringLiteral("https://share.example/b"));
    scene.grab();
    EXPECT_EQ(painter->paints(), first + 1);
}

TEST(CustomerShareQr, TheDrawnTileReadsBackAsTheFullAddress)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (Debian package zbar-tools, listed in scripts/packages.txt)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString addresses[] = {QStringLiteral("https://share.example/p/abc123"), QStringLiteral("http://127.0.0.1:8082/share/x"),
                                 QStringLiteral("https://share.example/미리보기/가게")};
    for (const QString& address : addresses) {
        auto scene = qrScene(address);
        ASSERT_TRUE(scene.ok()) << scene.errors();
        const QImage tile = scene.grab().copy(20, 20, 140, 140);
        const QString file = folder.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(tile.save(file));
        QProcess zbar;
        zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        ASSERT_TRUE(zbar.waitForFinished(10000));
        EXPECT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
        // zbarimg ends its line with a newline; chopped(1) removes just that, so other stray
        // characters would still fail the comparison.
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).chopped(1), address);
    }
}

} // namespace
} // namespace varnel::customer_app::testing
