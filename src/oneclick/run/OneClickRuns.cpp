/*
 * Keeps the links that one-click runs work with and publishes the newest instance through a global
 * pointer until that instance is destroyed.
 */
#include "oneclick/run/OneClickRuns.h"

#include "oneclick/run/OneClickActionController.h"

namespace oneclick::run {

namespace {

OneClickRuns* gInstalled = nullptr;

} // namespace

OneClickRuns::OneClickRuns(OneClickRunLinks links, QObject* parent)
    : QObject(parent)
    , m_links(std::move(links))
{
    if (!m_links.tasks || !m_links.saveFilesDialog)
        qFatal("one-click runs need the task records and the save dialog");
    gInstalled = this;
}

OneClickRuns::~OneClickRuns()
{
    OneClickActionController::deallocObject();
    // A later instance may have taken over the pointer, which then has to stay.
    if (gInstalled == this)
        gInstalled = nullptr;
}

OneClickRuns* OneClickRuns::installed()
{
    return gInstalled;
}

} // namespace oneclick::run
