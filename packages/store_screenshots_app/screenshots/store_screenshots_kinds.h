#pragma once
// The choices a person makes on the store-screenshots page: where the screens come from, which kind
// of screen the next capture is, and which stores the run makes images for.

#include "base/enum_text.h"

#include <QList>
#include <QString>

namespace varnel::store_screenshots_app {

VARNEL_ENUM(ScreenSourceKind, simulator, folder, figma)
VARNEL_ENUM(ScreenKind, phone, tablet, landscape)
VARNEL_ENUM(StoreTarget, appStore, googlePlay, microsoftStore)

// "시뮬레이터", "PNG 폴더", "Figma Inputs"
QString screenSourceLabel(ScreenSourceKind source);
// "휴대전화", "태블릿", "가로 태블릿"
QString screenKindLabel(ScreenKind kind);
// The word screenshot file names use for the kind: the value's name.
QString screenKindFileWord(ScreenKind kind);
// "App Store", "Google Play", "Microsoft Store"
QString storeTargetLabel(StoreTarget target);
// The image sizes the store expects, each as the page shows it (joined there by " · ").
QList<QString> storeTargetSpecifications(StoreTarget target);

inline size_t qHash(StoreTarget target, size_t seed = 0) { return ::qHash(int(target), seed); }

} // namespace varnel::store_screenshots_app
