#pragma once

#include "seekora/Seekora.h"

#include <cstdint>

namespace seekora {

// File functions with the names and roles of their Win32 counterparts, read access only.
using HANDLE = void*;
constexpr uint32_t GENERIC_READ = 0x80000000u;

SEEKORA_EXPORT HANDLE CreateFile(const char* path, uint32_t access);
SEEKORA_EXPORT long FS_GetFileSize(HANDLE handle);
SEEKORA_EXPORT bool ReadFile(HANDLE handle, void* buffer, long count);
SEEKORA_EXPORT bool CloseHandle(HANDLE handle);

// Copies bytes up to and including the terminating zero, but at most n: a text
// that fills n bytes is left without a terminator.
SEEKORA_EXPORT char* lstrcpyn(char* destination, const char* source, long n);
// The start of the character before `current` in double-byte (Shift_JIS) text, or
// null when `start` is not before `current`.
SEEKORA_EXPORT const char* _tcsdec(const char* start, const char* current);

} // namespace seekora
