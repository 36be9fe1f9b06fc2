/*
 * Holds the installed manager link and browser host as plain pointers that are not owned here, and
 * falls back to idle objects so that callers always get a usable reference.
 */
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListHost.h"

namespace browser {
namespace {

ImageListManagerLink* s_managerLink = nullptr;
ImageListHost* s_host = nullptr;

// Before start-up there is no grid to uncheck or redraw.
class IdleManagerLink final : public ImageListManagerLink {
public:
    void mAct_AllUnselect() override { }
    void redisplayCurrentContentView() override { }
};

} // namespace

ImageListManagerLink& ImageListManagerLink::shared()
{
    // Built on first use and kept until the program ends, so the reference stays valid.
    static IdleManagerLink idle;
    return s_managerLink ? *s_managerLink : idle;
}

void ImageListManagerLink::install(ImageListManagerLink* link)
{
    s_managerLink = link;
}

ImageListHost& ImageListHost::current()
{
    static ImageListHost idle;
    return s_host ? *s_host : idle;
}

void ImageListHost::setCurrent(ImageListHost* host)
{
    s_host = host;
}

} // namespace browser
