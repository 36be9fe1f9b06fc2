#pragma once

#include "platform/mendora/MDAPI.h"

namespace pdfedit {

// The image-correction engine a run is handed to.
class MendoraEngine {
public:
    virtual ~MendoraEngine() = default;
    // Shows the engine for the table's pictures (see ImageProcessStartUp).
    virtual int32_t imageProcessStartUp(
        void* owner, const int32_t rect[4], const MDAPIFuncList* table, int32_t flags) = 0;
};

// Our own engine, the correction window.
class MendoraWindowEngine : public MendoraEngine {
public:
    int32_t imageProcessStartUp(void* owner, const int32_t rect[4], const MDAPIFuncList* table, int32_t flags) override
    {
        return ImageProcessStartUp(owner, rect, table, flags);
    }
};

} // namespace pdfedit
