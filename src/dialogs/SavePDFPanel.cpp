/*
 * Puts the page strip, and optionally a row of page tools, into the PDF save form. User input goes
 * to the dialog or to the strip's controller. The controller answers through its `changed`
 * callback, on which the panel copies the controller's `view` into the headers, footer, document
 * view and scroll bar. The controller is only borrowed from the dialog, so the panel installs its
 * callbacks while building and takes them out again when it is destroyed.
 */
#include "dialogs/SavePDFPanel.h"

#include "dialogs/PDFSaveFormPanel.h"
#include "dialogs/PageStripViews.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/fundora/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dialogs {
namespace {

// The strip's visible width: six thumbnails.
constexpr int kStripContentWidth = 528;

// QObject is a base so that the panel can act as event filter on its own window.
class SavePDFPanel final : public PDFSaveFormPanel, public QObject {
public:
    SavePDFPanel(mfpSavePDFDlog& dialog, std::optional<PageTools> tools)
        : PDFSaveFormPanel(dialog.controls,
              {.ok = [&dialog] { dialog.ok(); },
                  .cancel = [&dialog] { dialog.cancel(); },
                  .chooseFolder = [&dialog] { dialog.mAct_SelectDestDir(); },
                  .todayChanged = [&dialog] { dialog.mAct_TodayDirCB(); },
                  .pdfOptions = [&dialog] { dialog.mAct_SettingPDF(); }})
        , m_dialog(dialog)
        , m_strip(dialog.previewController())
        , m_tools(std::move(tools))
    {
        // buildStrip() and buildPageTools() append to the same vertical layout, so the order of
        // the calls is the order on screen. connectControls() needs the widgets they make, and
        // refresh() comes last because it writes to them.
        buildStrip();
        if (m_tools)
            buildPageTools();
        addOkCancel();
        connectControls();
        m_window->installEventFilter(this);
        refresh();
    }

    ~SavePDFPanel() override
    {
        // The controller isn't owned here, and its callbacks capture this panel and the zoom
        // window. Left in place, a later change would reach deleted widgets.
        m_strip.changed = nullptr;
        m_strip.setZoomPanel(nullptr);
    }

    void refresh() override
    {
        showForm();
        // The button exists only when page tools were given, so this test also covers the use of
        // m_tools.
        if (m_exifButton)
            m_exifButton->setEnabled(m_tools->exifEnabled());
        refreshStrip();
    }

    void focusNameField() override { (m_dialog.controls.focusOnFileName ? m_fileName : m_sigName)->setFocus(); }

    // Offers PDF files only. An empty string means that nothing was chosen.
    QString chooseFile(const QString& start) override
    {
        QFileDialog panel(m_window, QString(), start);
        panel.setFileMode(QFileDialog::ExistingFile);
        panel.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        // Only the case bit is cleared; the other filter flags keep their values.
        panel.setFilter(panel.filter() & ~QDir::CaseSensitive); // "Report.PDF" too
        if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
            return {};
        return panel.selectedFiles().first();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Activation arrives each time the window becomes the active one, not just when it first
        // opens. Returning false below leaves the event to the window, so this filter only
        // observes.
        if (watched == m_window && event->type() == QEvent::WindowActivate)
            m_dialog.windowDidBecomeKey();
        return false;
    }

private:
    // Both headers are built here, the plain text and the source-PDF row with its open button;
    // refreshStrip() shows one of them at a time.
    void buildStrip()
    {
        m_normalHeader = new QLabel;
        m_normalHeader->setWordWrap(true);
        layout()->addWidget(m_normalHeader);

        m_addHeader = new QWidget;
        auto* addLayout = new QVBoxLayout(m_addHeader);
        addLayout->setContentsMargins(0, 0, 0, 0);
        auto* pathRow = new QHBoxLayout;
        pathRow->addWidget(new QLabel(text("IDS_SAVEPDF_MSG_11")));
        m_sourcePath = new QLabel;
        m_sourcePath->setMinimumWidth(200);
        pathRow->addWidget(m_sourcePath, 1);
        m_openButton = new QPushButton(text("IDS_SAVEPDF_MSG_19"));
        m_openButton->setToolTip(text("IDS_SAVEPDF2_MSG_1"));
        pathRow->addWidget(m_openButton);
        addLayout->addLayout(pathRow);
        auto* addText = new QLabel(text("IDS_SAVEPDF_MSG_7"));
        addText->setWordWrap(true);
        addLayout->addWidget(addText);
        layout()->addWidget(m_addHeader);

        m_document = new mfpSavePDFScrollDocumentView(m_strip);
        m_scroll = new QScrollArea;
        m_scroll->setWidget(m_document);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The frame is counted on both sides so that the viewport is exactly the strip's width:
        // with a frame of 1 the area is 528 + 2 = 530 wide. The height has to hold the whole
        // document plus the horizontal bar, since the vertical bar is switched off and anything
        // lower would be out of reach.
        m_scroll->setFixedSize(kStripContentWidth + 2 * m_scroll->frameWidth(),
            m_document->height() + m_scroll->horizontalScrollBar()->sizeHint().height() + 2 * m_scroll->frameWidth());
        // The controller gets the visible width, not the document's; it must match the viewport
        // size set above.
        m_strip.setContentWidth(kStripContentWidth);
        layout()->addWidget(m_scroll);

        m_footer = new QLabel;
        m_footer->setWordWrap(true);
        QFont small = m_footer->font();
        small.setPointSizeF(small.pointSizeF() - 1);
        m_footer->setFont(small);
        layout()->addWidget(m_footer);

        // The zoom panel is a child of the window and is deleted with it. The callback holds a
        // bare pointer to it, which is why the destructor resets the callback before the base
        // class deletes the window.
        auto* zoom = new mfpSavePDFZoomController(m_window);
        m_strip.setZoomPanel([zoom](const QImage& image, const QString& title) {
            zoom->setWindowTitle(title);
            zoom->showZoomWindow(image);
        });
        m_strip.changed = [this] { refreshStrip(); };
    }

    // Call this only when m_tools is set: the click handlers use it without a test.
    void buildPageTools()
    {
        auto* row = new QHBoxLayout;
        auto* left = new QPushButton(text("IDS_KEEP1_MSG_21"));
        left->setToolTip(text("IDS_SCAN2_MSG_3"));
        auto* right = new QPushButton(text("IDS_KEEP1_MSG_22"));
        right->setToolTip(text("IDS_SCAN2_MSG_2"));
        m_exifButton = new QPushButton(text("IDS_DLG6_MSG_1"));
        m_exifButton->setToolTip(text("IDS_ORVEX_MSG_95"));
        row->addWidget(left);
        row->addWidget(right);
        row->addStretch();
        row->addWidget(m_exifButton);
        layout()->addLayout(row);
        QObject::connect(left, &QPushButton::clicked, m_window, [this] { m_tools->rotateLeft(); });
        QObject::connect(right, &QPushButton::clicked, m_window, [this] { m_tools->rotateRight(); });
        QObject::connect(m_exifButton, &QPushButton::clicked, m_window, [this] { m_tools->openExif(); });
    }

    void refreshStrip()
    {
        const auto& view = m_strip.view;
        // Must be read before setVisible() below. Hidden and wanted are both true, or shown and
        // unwanted: the two values are equal and the header has to switch. Otherwise they differ
        // and the window keeps its size. isHidden() is used because isVisible() is false for every
        // child while the window itself isn't shown.
        const bool headerChanged = m_addHeader->isHidden() == view.addHeader;
        m_normalHeader->setVisible(!view.addHeader);
        m_normalHeader->setText(view.headerText);
        m_addHeader->setVisible(view.addHeader);
        if (headerChanged) {
            // The add-to-PDF header is taller: the window grows with it rather than squeezing the strip and its hint.
            layout()->activate();
            m_window->adjustSize();
        }
        // Eliding in the middle keeps the start of the path and the file name readable. The width
        // is taken as at least 200, so a label now 120 wide is elided for 200 and one 340 wide for
        // 340. The tool tip has the full path.
        m_sourcePath->setText(m_sourcePath->fontMetrics().elidedText(
            view.sourcePDFPathText, Qt::ElideMiddle, std::max(m_sourcePath->width(), 200)));
        m_sourcePath->setToolTip(view.sourcePDFPathText);
        m_footer->setText(view.footerText);
        // The document is synced before the bar moves, because the bar's range follows the
        // document's width and setValue() clamps to that range.
        m_document->sync();
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        // Both sides are compared as whole pixels, so a scrollX of 88.6 matches a bar at 88 and
        // nothing moves. The flag marks the move as the program's own; without it the valueChanged
        // handler would report it to the controller as a scroll by the user.
        if (bar->value() != int(view.scrollX)) {
            m_syncingScroll = true;
            bar->setValue(int(view.scrollX));
            m_syncingScroll = false;
        }
    }

    void connectControls()
    {
        // activated is emitted for a choice by the user and not for an index set in code, so a
        // refresh can't trigger it. The index is stored first so that the action finds the new
        // kind in the controls.
        QObject::connect(m_kindPop, &QComboBox::activated, m_window, [this](int index) {
            m_dialog.controls.kindPop.selected = index;
            m_dialog.mAct_ChangeFileKindPop();
        });
        // After the form kept the typed name.
        for (QLineEdit* field : {m_sigName, m_fileName})
            QObject::connect(field, &QLineEdit::textEdited, m_window, [this] { m_strip.controlTextDidChange(); });
        QObject::connect(m_openButton, &QPushButton::clicked, m_window, [this] { m_strip.open(); });
        QObject::connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_window, [this](int value) {
            // Values that arrive while the window is still hidden come from building and layout,
            // not from the user, and are dropped.
            if (!m_syncingScroll && m_window && m_window->isVisible())
                m_strip.viewBoundsChanged(value);
        });
    }

    mfpSavePDFDlog& m_dialog;
    mfpSavePDFPreviewController& m_strip;
    QLabel* m_normalHeader = nullptr;
    QWidget* m_addHeader = nullptr;
    QLabel* m_sourcePath = nullptr;
    QPushButton* m_openButton = nullptr;
    mfpSavePDFScrollDocumentView* m_document = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_footer = nullptr;
    bool m_syncingScroll = false;
    std::optional<PageTools> m_tools;
    // Stays null when the panel has no page tools.
    QPushButton* m_exifButton = nullptr;
};

} // namespace

// Without tools the row is left out. The panel keeps a reference to the dialog, which therefore
// has to outlive it.
std::unique_ptr<DialogHost> MakeSavePDFPanel(mfpSavePDFDlog& dialog, std::optional<PageTools> tools)
{
    return std::make_unique<SavePDFPanel>(dialog, std::move(tools));
}

} // namespace dialogs
