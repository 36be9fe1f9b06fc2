/*
 * Cuts a raw stream into lines and judges the first one that holds a token; blank lines before it
 * are skipped.
 */
#include "platform/ingesta/pdf/FamilyMarker.h"

#include <vector>

namespace platform::pdf {

namespace {

bool isBlank(char c)
{
    return c == '\0' || c == '\t' || c == ' ';
}

std::vector<std::string_view> tokensOf(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

} // namespace

bool BeginsWithFamilyMarker(std::string_view rawStream)
{
    constexpr std::string_view prefix = "TAMIX_PFINF_TYPE";
    while (!rawStream.empty()) {
        const size_t end = rawStream.find_first_of("\r\n");
        const std::string_view line = rawStream.substr(0, end);
        const auto tokens = tokensOf(line);
        // "% TAMIX_PFINF_TYPE1" gives two tokens and passes; without the space it is one token and
        // fails.
        if (!tokens.empty())
            return tokens.size() == 2 && tokens[0] == "%" && tokens[1].substr(0, prefix.size()) == prefix;
        if (end == std::string_view::npos)
            break;
        // Removes one line-end character, so CR LF leaves an empty line that the next round passes
        // over.
        rawStream.remove_prefix(end + 1);
    }
    return false;
}

} // namespace platform::pdf
