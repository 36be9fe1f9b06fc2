#pragma once

#include <string_view>

namespace platform::pdf {

// The first line of a content stream on page 1 of every PDF the program
// writes. The search library's reader and PDFQueryOriginal look for it.
inline constexpr std::string_view kFamilyMarkerLine = "% TAMIX_PFINF_TYPE1";

// True when the raw (undecoded) bytes of a content stream begin with the
// marker the way the search library's reader sees it: the first line that
// holds any token holds exactly two, "%" and one starting with
// "TAMIX_PFINF_TYPE".
bool BeginsWithFamilyMarker(std::string_view rawStream);

} // namespace platform::pdf
