#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t limit);

// A length-prefixed string of at most Capacity bytes, held as UTF-8. The
// byte limits matter to the user-visible rules (names, 255-byte fields), so
// every way in cuts on a character boundary instead of splitting one.
template <std::size_t Capacity> class PascalString {
public:
    static constexpr std::size_t capacity = Capacity;

    PascalString() = default;
    PascalString(std::string_view utf8) { assign(utf8); }
    PascalString(const char* utf8) { assign(utf8 ? std::string_view(utf8) : std::string_view()); }
    PascalString(const QString& text) { assign(text.toStdString()); }

    void assign(std::string_view utf8) { m_bytes = std::string(Utf8Prefix(utf8, Capacity)); }

    // Appends as much of `utf8` as fits; answers false when something was cut.
    bool append(std::string_view utf8)
    {
        const std::size_t room = Capacity - m_bytes.size();
        const std::string_view part = Utf8Prefix(utf8, room);
        m_bytes.append(part);
        return part.size() == utf8.size();
    }

    std::size_t length() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    void clear() { m_bytes.clear(); }

    const std::string& utf8() const { return m_bytes; }
    const char* c_str() const { return m_bytes.c_str(); }
    QString toQString() const { return QString::fromStdString(m_bytes); }

    friend bool operator==(const PascalString&, const PascalString&) = default;

private:
    std::string m_bytes;
};

using Str255 = PascalString<255>;
using Str63 = PascalString<63>;
using Str31 = PascalString<31>;

} // namespace platform
