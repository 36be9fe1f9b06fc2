#pragma once

namespace browser {

class BrowserController;

// Builds the browser's image list and task panel into its window: the image
// list's host (thumbnail area, status bar), the task panel's catalogue of
// task titles, tips and availability, and the panel's place under the view
// that gives up height to it. Called once per browser, after its window is built.
void InstallImageListArea(BrowserController& browser);

} // namespace browser
