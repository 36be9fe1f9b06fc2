#pragma once

#include "core/alerts/MainWindowNeighbours.h"

namespace orvello::test {

// Neighbours of a main-menu window made without the program: the windows a
// test names, its quit answer and a simplified-window choice kept here.
struct FixedMainWindowNeighbours final : core::MainWindowNeighbours {
    QWidget* browserWindow() override { return browser; }
    QWidget* pdfEditWindow() override { return pdfEditor; }
    QWidget* oneClickSettingsWindow() override { return oneClickSettings; }
    bool applicationCanQuit() override { return canQuit; }
    bool isSimpleMode() override { return simpleMode; }
    void setSimpleMode(bool simple) override { simpleMode = simple; }

    QWidget* browser = nullptr;
    QWidget* pdfEditor = nullptr;
    QWidget* oneClickSettings = nullptr;
    bool canQuit = true;
    bool simpleMode = false;
};

} // namespace orvello::test
