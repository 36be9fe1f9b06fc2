#include "platform/emitra/SpinCorrection.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <memory>
#include <tesseract/baseapi.h>

namespace platform::emitra {

namespace {

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixHandle = std::unique_ptr<PIX, PixDeleter>;

// An 8-bit grey leptonica picture of the page.
PixHandle toGreyPix(const QImage& page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return nullptr;
    PixHandle pix(pixCreate(grey.width(), grey.height(), 8));
    if (!pix)
        return nullptr;
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* line = grey.constScanLine(y);
        l_uint32* row = pixGetData(pix.get()) + std::ptrdiff_t(y) * pixGetWpl(pix.get());
        for (int x = 0; x < grey.width(); ++x)
            SET_DATA_BYTE(row, x, line[x]);
    }
    return pix;
}

// One OpenMP thread per page is faster than several for this work. The
// environment variable only counts when it is set before the OpenMP runtime
// starts, so it is set while the program loads (unless the user set one);
// the thread that runs the detection also asks the runtime directly, which
// tesseract has already loaded.
[[maybe_unused]] const bool g_threadLimitSet = [] { return setenv("OMP_THREAD_LIMIT", "1", 0) == 0; }();

void limitTesseractThreads()
{
    using SetThreads = void (*)(int);
    if (auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        setThreads(1);
}

} // namespace

std::optional<double> FindTilt(const QImage& page)
{
    const PixHandle grey = toGreyPix(page);
    if (!grey)
        return std::nullopt;
    const PixHandle binary(pixConvertTo1(grey.get(), 130));
    if (!binary)
        return std::nullopt;
    l_float32 angle = 0, confidence = 0;
    if (pixFindSkew(binary.get(), &angle, &confidence) != 0 || confidence < 3.0f)
        return std::nullopt;
    return double(angle);
}

std::optional<int> FindTextQuarterTurns(const QImage& page, double resolution)
{
    limitTesseractThreads();
    const PixHandle grey = toGreyPix(page);
    if (!grey)
        return std::nullopt;
    const int dpi = resolution >= 70 && resolution <= 2400 ? int(resolution) : 300;
    pixSetResolution(grey.get(), dpi, dpi);
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, "osd", tesseract::OEM_TESSERACT_ONLY) != 0)
        return std::nullopt;
    api.SetVariable("debug_file", "/dev/null");
    api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
    api.SetImage(grey.get());
    api.SetSourceResolution(dpi);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    if (!api.DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence) || confidence < 2.0f) {
        api.End();
        return std::nullopt;
    }
    api.End();
    // The detected angle is how far the text is turned clockwise; undo it.
    return ((360 - degrees) / 90) % 4;
}

QImage Straighten(const QImage& page, double degrees)
{
    QImage out(
        page.size(), page.format() == QImage::Format_Grayscale8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(page.width() / 2.0, page.height() / 2.0);
    painter.rotate(degrees);
    painter.translate(-page.width() / 2.0, -page.height() / 2.0);
    painter.drawImage(0, 0, page.format() == QImage::Format_Mono ? page.convertToFormat(QImage::Format_RGB32) : page);
    painter.end();
    return out;
}

} // namespace platform::emitra
