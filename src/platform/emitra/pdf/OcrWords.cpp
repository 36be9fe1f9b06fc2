#include "platform/emitra/pdf/OcrWords.h"

#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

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

struct OcrEngine::Engine {
    tesseract::TessBaseAPI api;
};

OcrEngine::OcrEngine(int regionCode)
    : m_engine(std::make_unique<Engine>())
{
    for (const std::string& language : {OcrLanguageForRegion(regionCode), std::string("eng")}) {
        if (m_engine->api.Init(nullptr, language.c_str(), tesseract::OEM_DEFAULT) == 0) {
            m_language = language;
            break;
        }
    }
}

OcrEngine::~OcrEngine()
{
    if (m_engine)
        m_engine->api.End();
}

bool OcrEngine::isReady() const
{
    return !m_language.empty();
}

namespace {

// The recognizer's OpenMP threads spin while they wait for each other: on a
// machine busy with other work a page then takes minutes instead of a
// second. With dynamic teams the runtime sizes each team by the CPUs the
// load leaves free. The runtime comes with the recognizer's library; without
// it there is nothing to size.
void sizeRecognitionTeamsByLoad()
{
    using SetDynamic = void (*)(int);
    static const auto setDynamic = reinterpret_cast<SetDynamic>(::dlsym(RTLD_DEFAULT, "omp_set_dynamic"));
    if (setDynamic)
        setDynamic(1);
}

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};

// Leptonica holds 32-bit pixels as 0xRRGGBBAA words.
std::unique_ptr<PIX, PixDeleter> pixFrom(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return nullptr;
    std::unique_ptr<PIX, PixDeleter> pix(pixCreate(rgb.width(), rgb.height(), 32));
    if (!pix)
        return nullptr;
    const int wordsPerLine = pixGetWpl(pix.get());
    l_uint32* data = pixGetData(pix.get());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        l_uint32* out = data + size_t(y) * size_t(wordsPerLine);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = l_uint32(qRed(line[x])) << 24 | l_uint32(qGreen(line[x])) << 16 | l_uint32(qBlue(line[x])) << 8;
    }
    return pix;
}

} // namespace

OSErr OcrEngine::recognize(const QImage& picture, int dpi, std::vector<OcrWord>* words)
{
    words->clear();
    if (!isReady())
        return paramErr;
    auto pix = pixFrom(picture);
    if (!pix)
        return memFullErr;
    sizeRecognitionTeamsByLoad();
    tesseract::TessBaseAPI& api = m_engine->api;
    api.SetImage(pix.get());
    api.SetSourceResolution(dpi > 0 ? dpi : 72);
    if (api.Recognize(nullptr) != 0) {
        api.Clear();
        return ioErr;
    }
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
            int left = 0, top = 0, right = 0, bottom = 0;
            if (!text || !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                continue;
            const QString word = QString::fromUtf8(text.get()).trimmed();
            if (!word.isEmpty() && right > left && bottom > top)
                words->push_back({word, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))});
        } while (it->Next(tesseract::RIL_WORD));
    }
    api.Clear();
    return noErr;
}

} // namespace platform::pdf
