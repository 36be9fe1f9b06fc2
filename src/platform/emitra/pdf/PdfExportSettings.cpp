/*
 * Keeps one process-wide set of PDF settings behind a mutex; each setter changes one field, and
 * readers get a copy that later changes do not affect.
 */
#include "platform/emitra/pdf/PdfExportSettings.h"

#include <mutex>

namespace platform::pdf {

namespace {

std::mutex& settingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

PdfExportSettings& settings()
{
    static PdfExportSettings value;
    return value;
}

} // namespace

void SetPDFCompressionMode(int mode)
{
    std::lock_guard lock(settingsMutex());
    settings().compressionMode = mode == 1 ? 1 : 0;
}

void SetPDFExportOption(int correctionBits)
{
    std::lock_guard lock(settingsMutex());
    // The mask drops unknown bits: 7 becomes 6, and 1 becomes 0.
    settings().correctionBits = correctionBits & (kCorrectTilt | kCorrectTextDirection);
}

void SetPDFPagePreparer(PagePreparer preparer)
{
    std::lock_guard lock(settingsMutex());
    settings().preparer = std::move(preparer);
}

PdfExportSettings CurrentPdfExportSettings()
{
    std::lock_guard lock(settingsMutex());
    return settings();
}

} // namespace platform::pdf
