/* Seekora: finds pictures and PDFs by name, dates, EXIF text and PDF page text. */
#ifndef SEEKORA_SEEKORA_H
#define SEEKORA_SEEKORA_H

#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SEEKORA_EXPORT __attribute__((visibility("default")))

/* The status handed to the result callback. */
typedef enum SEARCH_STATUS {
    SearchStatusFinished = 0, /* the search is over (path is null); sent exactly once */
    SearchStatusFound = 1, /* one result: the full path of a found file */
    SearchStatusStopped = 2 /* never sent by the library; treat it like SearchStatusFinished */
} SEARCH_STATUS;

/* Receives every result and the finished call, always on the thread that runs
   the Qt event loop. The path is null with SearchStatusFinished; otherwise it is
   the full path as the bytes that open the file, as the file system holds them:
   UTF-8 when the names on the way are, and left as they are when not. It may be
   longer than PATH_MAX. The answer is ignored. */
typedef int (*SearchResultCallback)(const char* path, SEARCH_STATUS status);

/* A list of full paths, as the bytes that open them (see the result callback). */
typedef struct SearchPathList {
    const char* const* paths;
    int32_t count;
} SearchPathList;

/* The request. The caller fills it (zero it first), owns it and everything it
   points to, and keeps all of it alive and unchanged from SS_SearchStart until
   the finished call. Strings are UTF-8 and null for none; dates are seconds
   since the epoch, null for none. File names are matched as UTF-8, each piece of
   bytes that is not UTF-8 read as U+FFFD, so the rest of such a name still
   matches; a keyword that is not UTF-8 matches nothing. */
typedef struct SearchParam {
    const char* fileNameKey; /* file-name keyword */
    const char* keyword; /* content keyword: EXIF text and PDF page text */
    const time_t* modStartDate; /* earliest modification time (inclusive) */
    const time_t* modEndDate; /* latest modification time (inclusive) */
    const time_t* tokenStartDate; /* earliest EXIF shooting time (inclusive) */
    const time_t* tokenEndDate; /* latest EXIF shooting time (inclusive) */
    char searchInExif; /* look the keyword up in EXIF text */
    char searchInPDF; /* look the keyword up in PDF page text */
    char isCheckSubFolder; /* include sub-folders */
    char isDistinct; /* case-sensitive matching */
    char isAndSearch; /* 1: every given criterion must hold; 0: any one suffices */
    const SearchPathList* fileList; /* search exactly these paths instead of a folder */
    int32_t folderKind; /* 1 default save folder, 2 chosen folder, 3 recent files; not read */
    const char* folderPath; /* the folder searched */
    SearchResultCallback callback;
} SearchParam;

/* Starts a search and returns at once (always 1). Results and the finished call
   arrive through the callback of the most recent request. A start while a search
   runs cancels that search and is itself dropped. Call on the Qt event loop's thread. */
SEEKORA_EXPORT int SS_SearchStart(SearchParam* param);
/* Stops the running search early; it still ends with one finished call. Always 1. */
SEEKORA_EXPORT int SS_SearchCancel(void);
/* Permits (1) or forbids (0) metadata-index queries; returns its argument. */
SEEKORA_EXPORT char useSpotlight(char use);

/* Metadata-index queries permitted (initially 1). */
SEEKORA_EXPORT extern char gbSpotlight;
/* The request of the most recent SS_SearchStart (initially null). */
SEEKORA_EXPORT extern SearchParam* gSearchPredicate;

#ifdef __cplusplus
}
#endif

#endif /* SEEKORA_SEEKORA_H */
