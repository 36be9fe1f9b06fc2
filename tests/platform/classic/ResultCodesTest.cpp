#include "platform/classic/ResultCodes.h"
#include "platform/classic/FourCharCode.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

TEST(ResultCodes, MapErrnoValues)
{
    const std::pair<int, OSErr> cases[] = {
        {0, noErr},
        {ENOENT, fnfErr},
        {EEXIST, dupFNErr},
        {ENOSPC, dskFulErr},
        {EDQUOT, dskFulErr},
        {EROFS, wPrErr},
        {EACCES, permErr},
        {EPERM, permErr},
        {ENAMETOOLONG, bdNamErr},
        {ENOMEM, memFullErr},
        {EIO, ioErr},
    };
    for (const auto& [errnoValue, code] : cases)
        EXPECT_EQ(ToOSErr(errnoValue), code) << "errno " << errnoValue;
}

// A call that failed is never reported as success, and a full disk or an
// exhausted quota stays "disk full" whichever library was writing.
TEST(ResultCodes, MapFailedCalls)
{
    const std::pair<int, OSErr> cases[] = {
        {0, ioErr},
        {ENOSPC, dskFulErr},
        {EDQUOT, dskFulErr},
        {EIO, ioErr},
        {EACCES, permErr},
    };
    for (const auto& [errnoValue, code] : cases)
        EXPECT_EQ(ToFailureErr(errnoValue), code) << "errno " << errnoValue;
}

TEST(FourCharCode, TextRoundTrip)
{
    EXPECT_EQ(kTypeJPEG, 0x4A504547u);
    EXPECT_EQ(FourCharText(kTypePDF), "PDF ");
    for (const OSType code : {kTypeJPEG, kTypeTIFF, kTypePICT, kTypePDF, kTypePDFMultiPage, kTypePDFAppend})
        EXPECT_EQ(FourCharFromText(FourCharText(code)), code);
    EXPECT_EQ(FourCharFromText("PDF"), 0u);
}
