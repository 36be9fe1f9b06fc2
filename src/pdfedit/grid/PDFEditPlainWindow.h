#pragma once

#include "pdfedit/PdfEditServices.h"

#include <QPointer>
#include <QWidget>

namespace pdfedit {

class QECImagePageTableWidget;

// The editor as a plain window around one page grid: opens on the files the
// picture view hands over (at most kMaxPages pages) and closes with its
// close box.
class PDFEditPlainWindow : public MFPPDFEditWindow {
public:
    static constexpr int kMaxPages = 99;

    PDFEditPlainWindow();
    ~PDFEditPlainWindow() override;

    bool isVisible() const override;
    void openWindowWithFiles(const QStringList& files) override;

    // Whether `files` hold at most kMaxPages pages, counted on top of `already`.
    static bool checkValidPageNum(const QStringList& files, int already);
    QWidget* window() const { return m_window; }
    QECImagePageTableWidget* pageGrid() const { return m_grid; }

private:
    QPointer<QWidget> m_window;
    QECImagePageTableWidget* m_grid = nullptr;
};

} // namespace pdfedit
