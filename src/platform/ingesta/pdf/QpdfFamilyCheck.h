#pragma once

#include <string>
#include <string_view>

class QPDFObjectHandle;

// The family check itself, kept apart from the rest of the import layer so
// that it builds with qpdf's headers under every compiler we use.
namespace platform::pdf {

// True when the first /Kids entry of the root page node has a content
// stream whose raw bytes begin with the family marker. Never throws.
bool QpdfFirstPageHasFamilyMarker(const std::string& path);
bool QpdfFirstPageHasFamilyMarkerInData(std::string_view bytes);

// True when a page's /Contents (one stream or an array of them) holds a
// stream whose raw bytes begin with the family marker. qpdf's exceptions
// pass through.
bool ContentsHaveFamilyMarker(QPDFObjectHandle contents);

} // namespace platform::pdf
