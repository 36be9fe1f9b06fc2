// Preloaded into both programs of the scan benchmark, so that each is timed
// between the same two calls, from the start of sane_init to the return of
// sane_exit, and measured the same way. At exit, appends a line
// "SECONDS PEAK_KIB" (the process's peak resident memory) to the file named
// by SANE_SPAN_FILE.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sane/sane.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static struct timespec g_started;
static double g_span = -1;

static double secondsSince(const struct timespec* start)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - start->tv_sec) + (double)(now.tv_nsec - start->tv_nsec) / 1e9;
}

static long peakResidentKib(void)
{
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long peak = -1;
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmHWM:", 6) == 0)
            peak = strtol(line + 6, NULL, 10);
    }
    if (status)
        fclose(status);
    return peak;
}

SANE_Status sane_init(SANE_Int* version, SANE_Auth_Callback authorize)
{
    SANE_Status (*next)(SANE_Int*, SANE_Auth_Callback) =
        (SANE_Status(*)(SANE_Int*, SANE_Auth_Callback))dlsym(RTLD_NEXT, "sane_init");
    clock_gettime(CLOCK_MONOTONIC, &g_started);
    return next(version, authorize);
}

void sane_exit(void)
{
    void (*next)(void) = (void (*)(void))dlsym(RTLD_NEXT, "sane_exit");
    next();
    g_span = secondsSince(&g_started);
}

__attribute__((destructor)) static void report(void)
{
    const char* name = getenv("SANE_SPAN_FILE");
    FILE* file = name ? fopen(name, "a") : NULL;
    if (file) {
        fprintf(file, "%.6f %ld\n", g_span, peakResidentKib());
        fclose(file);
    }
}
