#pragma once

namespace browser {

class BrowserController;

// Puts the side pane (date, folder and history trees) and the search pane
// into the browser window and connects what each asks of the other and of
// the browser.
void InstallBrowserPanes(BrowserController& browser);

} // namespace browser
