/*
 * Packs bytes into PackBits packets and unpacks them again. A signed flag n opens each packet:
 * from 0 up, n + 1 literal bytes follow; from -127 to -1, one byte follows, to be written 1 - n
 * times.
 */
#include "platform/ingesta/PackBits.h"

#include <cstring>

namespace platform::ingesta {

void PackBitsEncode(const std::uint8_t* data, std::size_t count, std::vector<std::uint8_t>& out)
{
    std::size_t at = 0;
    while (at < count) {
        // A run of at least three equal bytes is worth a repeat packet.
        std::size_t run = 1;
        while (at + run < count && run < 128 && data[at + run] == data[at])
            ++run;
        if (run >= 3) {
            // As a signed byte this is 1 - run: a run of 3 gives 254, read back as -2 and so 3
            // copies. The cap of 128 gives -127, which keeps clear of -128, the flag that the
            // decoder passes over.
            out.push_back(std::uint8_t(257 - run));
            out.push_back(data[at]);
            at += run;
            continue;
        }
        std::size_t literal = 0;
        while (at + literal < count && literal < 128) {
            // Ends the literal where a repeat packet can start. The first byte cannot match, as
            // the run there was under three, so the literal holds at least one byte.
            if (at + literal + 2 < count && data[at + literal] == data[at + literal + 1] &&
                data[at + literal] == data[at + literal + 2])
                break;
            ++literal;
        }
        out.push_back(std::uint8_t(literal - 1));
        out.insert(out.end(), data + at, data + at + literal);
        at += literal;
    }
}

bool PackBitsDecode(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t expected)
{
    std::size_t in = 0, written = 0;
    while (in < size && written < expected) {
        const auto flag = std::int8_t(data[in++]);
        if (flag >= 0) {
            const std::size_t literal = std::size_t(flag) + 1;
            if (literal > size - in || literal > expected - written)
                return false;
            std::memcpy(out + written, data + in, literal);
            in += literal;
            written += literal;
        } else if (flag != -128) {
            const std::size_t repeat = std::size_t(1 - flag);
            if (in >= size || repeat > expected - written)
                return false;
            std::memset(out + written, data[in++], repeat);
            written += repeat;
        }
    }
    return written == expected;
}

} // namespace platform::ingesta
