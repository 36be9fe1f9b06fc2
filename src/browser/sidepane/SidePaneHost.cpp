/*
 * Keeps one program-wide host pointer, which it does not own, and falls back to an idle host.
 */
#include "browser/sidepane/SidePaneHost.h"

namespace browser {

namespace {

SidePaneHost* g_host = nullptr;

} // namespace

SidePaneHost& SidePaneHost::current()
{
    static SidePaneHost idle;
    return g_host ? *g_host : idle;
}

void SidePaneHost::setCurrent(SidePaneHost* host)
{
    g_host = host;
}

} // namespace browser
