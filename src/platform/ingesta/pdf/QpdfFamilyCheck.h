#pragma once

#include <string>
#include <string_view>

// The family check itself, kept apart from the rest of the import layer so
// that it builds with qpdf's headers under every compiler we use.
namespace platform::pdf {

// True when the first /Kids entry of the root page node has a content
// stream whose raw bytes begin with the family marker. Never throws.
bool QpdfFirstPageHasFamilyMarker(const std::string& path);
bool QpdfFirstPageHasFamilyMarkerInData(std::string_view bytes);

} // namespace platform::pdf
