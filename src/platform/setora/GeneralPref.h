#pragma once

#include <QVariantMap>
#include <array>
#include <cstdint>

namespace platform {

// The general preference record: the last answers of the save, PDF-save and
// mail dialogs per save context (0 save to the computer, 1 save as PDF,
// 2 mail), the mail application and the main-menu mode at the last quit.
// Users copy it out whole, change their own fields and hand it back whole.
struct GeneralPref {
    std::array<std::uint8_t, 2> saveToToday {1, 1};
    std::array<std::uint8_t, 2> openAfterSave {0, 0};
    std::array<std::uint8_t, 3> searchablePDF {0, 0, 0};
    std::uint8_t mailChangeFileSize = 1;
    std::int32_t mailApplication = -1;
    std::array<std::int16_t, 3> ocrRegionCode {0, 0, 0};
    std::int16_t mailSizeIndex = 1;
    std::array<std::int16_t, 2> jpegQuality {1, 1};
    std::array<std::int16_t, 3> pdfQuality {0, 0, 0};
    std::array<std::int16_t, 3> pdfCorrection {0, 0, 0};
    std::int32_t mainMenuNo = 0;

    friend bool operator==(const GeneralPref&, const GeneralPref&) = default;
};

// Field by field; keys that are missing or out of range keep the defaults.
QVariantMap GeneralPrefToMap(const GeneralPref& pref);
GeneralPref GeneralPrefFromMap(const QVariantMap& map);

} // namespace platform
