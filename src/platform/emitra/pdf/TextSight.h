#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::pdf {

// One recognised word and its box in pixels (origin top-left).
struct OcrWord {
    QString text;
    QRect box;
};

// A text recognizer set up for one language.
class OcrSession {
public:
    virtual ~OcrSession() = default;
    // False when the recognizer failed on the picture.
    virtual bool recognize(const QImage& picture, int dpi, std::vector<OcrWord>* words) = 0;
};

// What the page corrections and the searchable PDFs ask of tesseract and
// leptonica. Those libraries (and the dozens they load in turn) live in a
// module of their own that is loaded at the first use, not when the program
// starts.
struct TextSightKit {
    // The recognizer for `language`; null when that language is not installed.
    std::unique_ptr<OcrSession> (*openOcr)(const std::string& language);
    // Tilt of a page in degrees (clockwise positive); nullopt when unsure.
    std::optional<double> (*findTilt)(const QImage& page);
    // Quarter turns that bring the page's text upright; nullopt when unsure.
    std::optional<int> (*findTextQuarterTurns)(const QImage& page, double resolution);
    // CCITT G4 data of a bilevel picture; false when it cannot be encoded.
    bool (*g4Encode)(const QImage& mono, bool indexZeroIsBlack, std::string* out, bool* blackIs1);
};

// The module's functions, loaded once (thread-safe); null when the module
// cannot be loaded (then nothing is recognised, found or G4-encoded).
const TextSightKit* TextSight();

} // namespace platform::pdf

// The one symbol of the module.
extern "C" const platform::pdf::TextSightKit* orvello_text_sight_kit();
