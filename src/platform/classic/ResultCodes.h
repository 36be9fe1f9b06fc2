#pragma once

#include <cstdint>

namespace platform {

// Failures travel as 16-bit result codes; callers branch on these values.
using OSErr = std::int16_t;

inline constexpr OSErr noErr = 0;
inline constexpr OSErr dskFulErr = -34; // disk full
inline constexpr OSErr ioErr = -36; // input/output error
inline constexpr OSErr bdNamErr = -37; // bad file name
inline constexpr OSErr eofErr = -39; // end of file
inline constexpr OSErr fnfErr = -43; // file or folder not found
inline constexpr OSErr wPrErr = -44; // volume is write-protected
inline constexpr OSErr fLckdErr = -45; // file is locked
inline constexpr OSErr vLckdErr = -46; // volume is locked
inline constexpr OSErr fBsyErr = -47; // file is busy
inline constexpr OSErr dupFNErr = -48; // a file of that name exists
inline constexpr OSErr paramErr = -50; // bad parameter
inline constexpr OSErr permErr = -54; // permission denied
inline constexpr OSErr memFullErr = -108; // out of memory
inline constexpr OSErr dirNFErr = -120; // folder not found
inline constexpr OSErr userCanceledErr = -128;
inline constexpr OSErr dbNotFoundErr = -2003; // no printer database found
inline constexpr OSErr dbUnreadableErr = -2004; // printer database cannot be read
inline constexpr OSErr afpAccessDenied = -5000; // may not write there
inline constexpr OSErr appLaunchErr = -10810; // the application could not be started
inline constexpr OSErr pdfEncryptedErr = -20500; // an encrypted PDF cannot take pages

// Maps an errno value to the result code that means the same.
OSErr ToOSErr(int errnoValue);
// The result code of a call known to have failed: what its errno says, or an
// input/output error when the library that failed left errno unset.
OSErr ToFailureErr(int errnoValue);

} // namespace platform
