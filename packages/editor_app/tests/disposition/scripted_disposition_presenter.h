#pragma once
// Stands for the modal dialog in tests: counts what it shows and answers through a script.

#include "editor_app/disposition/close_disposition.h"

#include <functional>

namespace varnel::editor_app {

class ScriptedDispositionPresenter : public DispositionPresenter {
public:
    void present(SingleDispositionHost& host) override
    {
        ++shown;
        if (onSingle)
            onSingle(host);
    }
    void present(BatchDispositionHost& host) override
    {
        ++shown;
        if (onBatch)
            onBatch(host);
    }

    int shown = 0;
    std::function<void(SingleDispositionHost&)> onSingle;
    std::function<void(BatchDispositionHost&)> onBatch;
};

} // namespace varnel::editor_app
