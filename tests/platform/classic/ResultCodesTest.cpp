#include "platform/classic/ResultCodes.h"
#include "platform/classic/FourCharCode.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

// A call known to have failed is never reported as success, and a full disk
// or an exhausted quota stays "disk full" whichever library was writing.
TEST(ResultCodes, MapErrnoValues)
{
    const struct {
        int errnoValue;
        OSErr code;
        OSErr failure;
    } cases[] = {
        {0, noErr, ioErr},
        {ENOENT, fnfErr, fnfErr},
        {EEXIST, dupFNErr, dupFNErr},
        {ENOSPC, dskFulErr, dskFulErr},
        {EDQUOT, dskFulErr, dskFulErr},
        {EROFS, wPrErr, wPrErr},
        {EACCES, permErr, permErr},
        {EPERM, permErr, permErr},
        {ENAMETOOLONG, bdNamErr, bdNamErr},
        {ENOMEM, memFullErr, memFullErr},
        {EIO, ioErr, ioErr},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ToOSErr(test.errnoValue), test.code) << "errno " << test.errnoValue;
        EXPECT_EQ(ToFailureErr(test.errnoValue), test.failure) << "errno " << test.errnoValue;
    }
}

TEST(FourCharCode, TextRoundTrip)
{
    EXPECT_EQ(kTypeJPEG, 0x4A504547u);
    EXPECT_EQ(FourCharText(kTypePDF), "PDF ");
    for (const OSType code : {kTypeJPEG, kTypeTIFF, kTypePICT, kTypePDF, kTypePDFMultiPage, kTypePDFAppend})
        EXPECT_EQ(FourCharFromText(FourCharText(code)), code);
    EXPECT_EQ(FourCharFromText("PDF"), 0u);
}
