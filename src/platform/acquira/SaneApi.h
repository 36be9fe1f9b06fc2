#pragma once

#include <sane/sane.h>

namespace platform::acquira {

// libsane's entry points. The library (with the libraries it loads) is loaded
// at the first use, on whichever thread comes first (the look for scanners,
// off the GUI thread), so that the program starts without it.
struct SaneApi {
    SANE_Status (*init)(SANE_Int* version, SANE_Auth_Callback authorize);
    void (*exit)();
    SANE_Status (*getDevices)(const SANE_Device*** list, SANE_Bool localOnly);
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
    void (*close)(SANE_Handle handle);
    const SANE_Option_Descriptor* (*getOptionDescriptor)(SANE_Handle handle, SANE_Int option);
    SANE_Status (*controlOption)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info);
    SANE_Status (*getParameters)(SANE_Handle handle, SANE_Parameters* parameters);
    SANE_Status (*start)(SANE_Handle handle);
    SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*cancel)(SANE_Handle handle);
    SANE_String_Const (*strstatus)(SANE_Status status);
};

// The entry points; null, after a warning, when libsane cannot be loaded.
// Everything but SaneLibrary reaches them through Sane(), once SaneLibrary
// has answered that SANE is ready.
const SaneApi* LoadSane();

// The loaded entry points, for code that runs only once SANE is ready.
const SaneApi& Sane();

} // namespace platform::acquira
