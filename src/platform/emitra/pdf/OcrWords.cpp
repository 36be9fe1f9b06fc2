/*
 * Recognises words in page pictures through a session opened from TextSight(). The constructor
 * tries the region's language, then English; without a kit or a session the engine stays empty,
 * isReady() is false and recognize() answers paramErr.
 */
#include "platform/emitra/pdf/OcrWords.h"

#include <map>

namespace platform::pdf {

std::string OcrLanguageForRegion(int regionCode)
{
    static const std::map<int, std::string> languages = {
        {1, "fra"},
        {3, "deu"},
        {4, "ita"},
        {5, "nld"},
        {7, "swe"},
        {8, "spa"},
        {9, "dan"},
        {10, "por"},
        {11, "fra"},
        {12, "nor"},
        {14, "jpn"},
        {17, "fin"},
        {18, "fra"},
        {19, "deu"},
        {26, "nld"},
        {49, "rus"},
        {71, "por"},
        {73, "spa"},
        {86, "spa"},
        {91, "fra"},
        {98, "fra"},
    };
    const auto found = languages.find(regionCode);
    return found == languages.end() ? "eng" : found->second;
}

OcrEngine::OcrEngine(int regionCode)
{
    const TextSightKit* kit = TextSight();
    if (!kit)
        return;
    for (const std::string& language : {OcrLanguageForRegion(regionCode), std::string("eng")}) {
        // The first language that opens wins, and m_language records that one, which may differ
        // from the region's.
        if ((m_session = kit->openOcr(language))) {
            m_language = language;
            break;
        }
    }
}

OcrEngine::~OcrEngine() = default;

bool OcrEngine::isReady() const
{
    return m_session != nullptr;
}

OSErr OcrEngine::recognize(const QImage& picture, int dpi, std::vector<OcrWord>* words)
{
    // Cleared before any check, so a failed call never leaves the previous page's words behind.
    words->clear();
    if (!isReady())
        return paramErr;
    // A null picture is taken as one that could not be allocated.
    if (picture.isNull())
        return memFullErr;
    return m_session->recognize(picture, dpi, words) ? noErr : ioErr;
}

} // namespace platform::pdf
