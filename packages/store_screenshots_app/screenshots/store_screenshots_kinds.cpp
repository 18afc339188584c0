/*
 * Gives the page its words for the screen sources, screen kinds and stores, and file names their
 * word for a kind, each looked up from the enum value alone.
 */
#include "store_screenshots_app/screenshots/store_screenshots_kinds.h"

namespace varnel::store_screenshots_app {

QString screenSourceLabel(ScreenSourceKind source)
{
    switch (source) {
    case ScreenSourceKind::simulator:
        return QStringLiteral("시뮬레이터");
    case ScreenSourceKind::folder:
        return QStringLiteral("PNG 폴더");
    case ScreenSourceKind::figma:
        return QStringLiteral("Figma Inputs");
    }
    // Reached only by a number outside the enum. With no default case in the switch, a compiler
    // can warn when a new value has no label.
    return {};
}

QString screenKindLabel(ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::phone:
        return QStringLiteral("휴대전화");
    case ScreenKind::tablet:
        return QStringLiteral("태블릿");
    case ScreenKind::landscape:
        return QStringLiteral("가로 태블릿");
    }
    return {};
}

// File names follow the enum's spelling, so renaming a ScreenKind value also changes the names of
// new screenshots.
QString screenKindFileWord(ScreenKind kind) { return enumName(kind); }

QString storeTargetLabel(StoreTarget target)
{
    switch (target) {
    case StoreTarget::appStore:
        return QStringLiteral("App Store");
    case StoreTarget::googlePlay:
        return QStringLiteral("Google Play");
    case StoreTarget::microsoftStore:
        return QStringLiteral("Microsoft Store");
    }
    return {};
}

QList<QString> storeTargetSpecifications(StoreTarget target)
{
    switch (target) {
    case StoreTarget::appStore:
        return {QStringLiteral("iPhone 6.9\" 1320×2868"), QStringLiteral("iPad 13\" 2064×2752")};
    case StoreTarget::googlePlay:
        return {QStringLiteral("휴대전화 1080×1920"), QStringLiteral("그래픽 이미지 1024×500")};
    case StoreTarget::microsoftStore:
        // The logo sizes are one entry although they contain the " · " the page joins entries
        // with, so splitting the joined text would not give the list back.
        return {QStringLiteral("데스크톱 3840×2160"), QStringLiteral("로고 300 · 150 · 71")};
    }
    return {};
}

} // namespace varnel::store_screenshots_app
