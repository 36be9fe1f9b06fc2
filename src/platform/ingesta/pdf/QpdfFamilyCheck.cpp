#include "platform/ingesta/pdf/QpdfFamilyCheck.h"

#include "platform/ingesta/pdf/FamilyMarker.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <exception>
#include <memory>

namespace platform::pdf {

namespace {

bool streamHasMarker(QPDFObjectHandle stream)
{
    if (!stream.isStream())
        return false;
    // The reader sees the bytes as stored: a filtered stream never shows the marker.
    std::shared_ptr<Buffer> raw = stream.getRawStreamData();
    const auto* bytes = reinterpret_cast<const char*>(raw->getBuffer());
    return BeginsWithFamilyMarker(std::string_view(bytes, raw->getSize()));
}

// Looks where the search library's reader looks: the first /Kids entry of
// the root page node, taken as a page, and each of its content streams.
bool firstPageHasMarker(QPDF& document)
{
    QPDFObjectHandle pages = document.getRoot().getKey("/Pages");
    if (!pages.isDictionary())
        return false;
    QPDFObjectHandle kids = pages.getKey("/Kids");
    QPDFObjectHandle first =
        kids.isArray() ? (kids.getArrayNItems() > 0 ? kids.getArrayItem(0) : QPDFObjectHandle()) : kids;
    if (!first.isDictionary())
        return false;
    return ContentsHaveFamilyMarker(first.getKey("/Contents"));
}

template <typename Open> bool query(Open open)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        open(document);
        if (document.isEncrypted())
            return false;
        return firstPageHasMarker(document);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool ContentsHaveFamilyMarker(QPDFObjectHandle contents)
{
    if (contents.isStream())
        return streamHasMarker(contents);
    if (!contents.isArray())
        return false;
    const int count = contents.getArrayNItems();
    for (int i = 0; i < count; ++i) {
        if (streamHasMarker(contents.getArrayItem(i)))
            return true;
    }
    return false;
}

bool QpdfFirstPageHasFamilyMarker(const std::string& path)
{
    return query([&](QPDF& document) { document.processFile(path.c_str()); });
}

bool QpdfFirstPageHasFamilyMarkerInData(std::string_view bytes)
{
    return query([&](QPDF& document) { document.processMemoryFile("memory", bytes.data(), bytes.size()); });
}

} // namespace platform::pdf
