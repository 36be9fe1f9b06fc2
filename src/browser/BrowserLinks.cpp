/*
 * Keeps one process-wide set of callbacks in a function-local static, which SetBrowserLinks
 * replaces as a whole. The wrappers test a callback before calling it, because calling an empty
 * std::function throws std::bad_function_call, and fall back to a fixed answer or do nothing.
 */
#include "browser/BrowserLinks.h"

#include "browser/PicViewLink.h"

namespace browser {
namespace {

BrowserLinks& linkSlot()
{
    static BrowserLinks links;
    return links;
}

bool askOr(const std::function<bool()>& question, bool fallback)
{
    return question ? question() : fallback;
}

} // namespace

void SetBrowserLinks(BrowserLinks links)
{
    linkSlot() = std::move(links);
}

const BrowserLinks& browserLinks()
{
    return linkSlot();
}

PicViewLink& picViewLink()
{
    // Static, so the reference handed out stays valid after the return even when no manager is
    // connected.
    static PicViewLink idle;
    return linkSlot().picView ? *linkSlot().picView : idle;
}

bool LinkReturnMain()
{
    return askOr(linkSlot().returnMain, true);
}

bool LinkChangeMediaMode(int mediaMode, int adfMode)
{
    const auto& change = linkSlot().changeMediaMode;
    return change ? change(mediaMode, adfMode) : true;
}

bool LinkCheckMACAddress()
{
    return askOr(linkSlot().checkMACAddress, true);
}

bool LinkApplCanQuit()
{
    return askOr(linkSlot().applCanQuit, true);
}

bool LinkPdfEditorVisible()
{
    return askOr(linkSlot().pdfEditorVisible, false);
}

QWidget* LinkWindow(const std::function<QWidget*()>& link)
{
    return link ? link() : nullptr;
}

void LinkRun(const std::function<void()>& action)
{
    if (action)
        action();
}

} // namespace browser
