/* Seekora: finds pictures and PDFs by name, dates, EXIF text and PDF page text. */
#ifndef SEEKORA_SEEKORA_H
#define SEEKORA_SEEKORA_H

#ifdef __cplusplus
extern "C" {
#endif

#define SEEKORA_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
}
#endif

#endif /* SEEKORA_SEEKORA_H */
