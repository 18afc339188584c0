/*
 * Checks which language a locale resolves to and which texts that language then returns. Each test
 * picks an object through forLocale, forLanguage or defaults and reads its texts from it. The
 * expected strings are compared literally, so rewording a tested text means changing it here too.
 */
#include "vexa_kit/locale/vexa_localizations.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

TEST(VexaLocalizations, ChoosesByLanguageOnly)
{
    struct Case {
        QLocale locale;
        const char* language;
    };
    // Script and territory vary while the language decides: Korean in the United States is still
    // ko, and both Chinese locales give zh. Dutch shows the fallback to en.
    for (const auto& [locale, language] : {
                 Case{QLocale(QLocale::Korean, QLocale::SouthKorea), "ko"},
                 Case{QLocale(QLocale::Korean, QLocale::UnitedStates), "ko"},
                 Case{QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan), "zh"},
                 Case{QLocale(QLocale::Chinese, QLocale::China), "zh"},
                 Case{QLocale(QLocale::Dutch, QLocale::Netherlands), "en"},
                 Case{QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
                 Case{QLocale(QLocale::German, QLocale::Austria), "de"},
         })
        EXPECT_EQ(VexaLocalizations::forLocale(locale).languageCode(), QLatin1String(language)) << qPrintable(locale.name());
}

TEST(VexaLocalizations, KoreanAndChineseTexts)
{
    const auto& ko = VexaLocalizations::forLanguage(QStringLiteral("ko"));
    EXPECT_EQ(ko.selectEmpty(), QStringLiteral("검색 결과가 없어요"));
    EXPECT_EQ(ko.resizableDividerPositionLabel(40), QStringLiteral("분할선 40%"));
    EXPECT_EQ(ko.colorPickerTabHSL(), QStringLiteral("HSL"));
    // The Traditional script does not select other texts, so the Simplified string is expected.
    const auto& zhHant = VexaLocalizations::forLocale(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    EXPECT_EQ(zhHant.loadingLabel(), QStringLiteral("加载中"));
}

TEST(VexaLocalizations, DividerLabelJoinsPrefixDigitsAndPercent)
{
    const auto& en = VexaLocalizations::defaults();
    EXPECT_EQ(en.resizableDividerPositionLabel(40), QStringLiteral("Divider at 40%"));
    EXPECT_EQ(en.resizableDividerPositionLabel(0), QStringLiteral("Divider at 0%"));
    EXPECT_EQ(en.resizableDividerPositionLabel(100), QStringLiteral("Divider at 100%"));
    // Only the prefix changes with the language; the digits and percent sign follow it in the same
    // way.
    EXPECT_EQ(VexaLocalizations::forLanguage(QStringLiteral("it")).resizableDividerPositionLabel(5),
              QStringLiteral("Divider 5%"));
}

} // namespace
} // namespace varnel::vexa_kit
