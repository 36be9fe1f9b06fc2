#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/TextSight.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace platform::pdf {

// Tesseract language for an OCR region code (a Script Manager region code),
// e.g. 14 → "jpn", 3 → "deu"; English for codes without a language of their own.
std::string OcrLanguageForRegion(int regionCode);

// Recognises the words of page pictures with one tesseract engine, set up
// once for the region's language, or for English when that language is not
// installed.
class OcrEngine {
public:
    explicit OcrEngine(int regionCode);
    ~OcrEngine();
    OcrEngine(const OcrEngine&) = delete;
    OcrEngine& operator=(const OcrEngine&) = delete;

    // False when no language could be loaded at all.
    bool isReady() const;
    const std::string& language() const { return m_language; }

    // `dpi` is the picture's real resolution (tesseract sizes its
    // expectations by it).
    OSErr recognize(const QImage& picture, int dpi, std::vector<OcrWord>* words);

private:
    std::unique_ptr<OcrSession> m_session;
    std::string m_language;
};

} // namespace platform::pdf
