#pragma once
// The Korean text the preview tab shows for the last reload event.

#include "runner/output/flutter_reload_event.h"

namespace varnel::runner {

struct PreviewReloadLabel {
    // "반영 중…", "다시 시작됨 · 1.2초", "반영 실패 · lib/a.dart:3", "반영할 화면이 연결되지 않음" …
    static QString previewLabel(const FlutterReloadEvent& event);
};

} // namespace varnel::runner
