#pragma once

#include "dialogs/PageStripMatrices.h"
#include "dialogs/StripClock.h"
#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

// The page strip of the save-as-PDF dialog: one thumbnail per checked
// picture in the order the pages or files are written, labelled with page
// numbers or file names, reordered by dragging; for pages added to a PDF,
// the chosen PDF's pages in a grey area in front of the new ones. The page
// order (`dataArray`) is read by the caller after OK. Thumbnails load one at
// a time per row, visible cells only, while the dialog runs.
namespace dialogs {

class mfpSavePDFDlog;

// One scheduled thumbnail load.
struct ThumbnailLoadRequest {
    int itemNum = 0;
    int pageNum = 0;
    int columnNum = 0;
    bool operator==(const ThumbnailLoadRequest&) const = default;
};

class mfpSavePDFPreviewController : public QObject {
public:
    explicit mfpSavePDFPreviewController(
        mfpSavePDFDlog& dialog, std::unique_ptr<mfpSavePDFImageMatrix> matrix = nullptr);
    ~mfpSavePDFPreviewController() override;

    // Sent by the dialog.
    virtual void changeMode(int kind, bool needReloadPreview);
    virtual void setPreviewMatrixText(int kind);
    void checkSubDir();
    void startTimer();
    void stopTimer();
    void ending();
    void invalidPDF();
    // The chosen PDF while it still exists, else a null string.
    QString sourcePDFPath() const;
    const QVariantList& dataArray() const { return _dataArray; }
    int itemIDFromInfoArray(int position) const;
    bool selectedValueFromInfoArray(int position) const;

    // Actions of the panel.
    // The new-page row was clicked (its selected column set): select, or zoom on a double click.
    void selectThumbnail(bool doubleClick);
    void selectAddThumbnail() { }
    void addImageDoubleAction(int column);
    // Chooses the PDF the pages are added to.
    void open();
    // A name field was edited.
    void controlTextDidChange();
    // The strip was scrolled to `x`.
    void viewBoundsChanged(double x);

    // What the views show.
    struct View {
        bool addHeader = false; // the header for pages added to a PDF
        QString headerText;
        QString footerText;
        QString sourcePDFPathText; // the chosen PDF, also its tool tip
        double documentWidth = 0;
        double contentWidth = 528; // the scroll view's content width
        double scrollX = 0;
        bool addRowShown = false;
        double previewRowX = 5;
        double greyBorder = 0; // the grey area ends here; 0 none
    } view;
    mfpSavePDFImageMatrix& previewImageMatrix() { return *m_previewImageMatrix; }
    mfpSavePDFAddImageMatrix& addImageMatrix() { return m_addImageMatrix; }
    const QStringList& previewTextMatrix() const { return m_previewTextMatrix; }
    const QStringList& addTextMatrix() const { return m_addTextMatrix; }
    int sourcePDFPages() const { return _sourcePDFPages; }
    bool isInvalidPDF() const { return _invalidPDF; }
    bool isTimerRunning() const { return m_clock->isRunning(); }

    // The views redraw after a change.
    std::function<void()> changed;
    // The message panel over the dialog: 1 for its OK button.
    using MessagePanel = std::function<int(const QString& message, const QString& ok, const QString& cancel)>;
    void setMessagePanel(MessagePanel panel) { m_messagePanel = std::move(panel); }
    // The zoom panel: one picture large, titled.
    using ZoomPanel = std::function<void(const QImage& image, const QString& title)>;
    void setZoomPanel(ZoomPanel panel) { m_zoomPanel = std::move(panel); }
    void setClock(std::unique_ptr<StripClock> clock);
    void setContentWidth(double width);

protected:
    virtual int numberOfCheckedItems() const;
    virtual void setupDataArray();
    // The thumbnail of new page `item`, fitted into the cell; null on failure.
    virtual QImage getImageThumbnail(int item);
    virtual void previewImageDoubleAction();
    void setPreviewMatrixTextSequential(int kind);
    void setThumbnailSelectAt(int position);
    void redraw();
    void showZoom(const QImage& image, const QString& title);
    mfpSavePDFDlog& dialog() { return m_dialog; }
    QVariantList& entries() { return _dataArray; }
    // The labels for kinds 4 and 5, or the file names.
    void setPageLabels(int firstPage);
    static QImage fitIntoCell(const QImage& image);

private:
    void initPreviewView();
    void initAddView();
    void resizeDocumentView(int newPages, int pdfPages);
    void backToPreviousMode();
    void arrangeCellPosition(int oldPosition, int newPosition);
    void thumbnailArranged(const platform::Notification& notification);
    void startPreviewThumbnailLoading();
    void stopPreviewThumbnailLoading();
    void startAddThumbnailLoading();
    void stopAddThumbnailLoading();
    void setWaitingStatusToVisibleCells();
    void firedByTimer();
    void loadPreviewThumbnail(ThumbnailLoadRequest request);
    void loadAddThumbnail(ThumbnailLoadRequest request);
    void setInvalidPreviewImage(int column);
    QImage getPDFThumbnail(const QString& pdf, int page) const;
    QString chooseSourcePDF();
    bool acceptSourcePDF(const QString& path);

    mfpSavePDFDlog& m_dialog;
    std::unique_ptr<mfpSavePDFImageMatrix> m_previewImageMatrix;
    mfpSavePDFAddImageMatrix m_addImageMatrix;
    QStringList m_previewTextMatrix;
    QStringList m_addTextMatrix;
    std::unique_ptr<StripClock> m_clock;
    MessagePanel m_messagePanel;
    ZoomPanel m_zoomPanel;
    platform::NotificationCenter::ObserverId m_arrangedObserver = 0;
    QString m_lastOpenFolder;

    int _lastMenuItem = -1;
    QString _multiFileName;
    QVariantList _dataArray;
    int _checkedItems = 0;
    QString _sourcePDFPath;
    int _sourcePDFPages = 0;
    int _previewThumbnailLoadingCount = 0;
    int _addThumbnailLoadingCount = 0;
    bool _isPreviewThumbnailLoadCanceling = false;
    bool _isAddThumbnailLoadCanceling = false;
    bool _invalidPDF = false;
    std::optional<ThumbnailLoadRequest> m_previewRequest;
    std::optional<ThumbnailLoadRequest> m_addRequest;
};

} // namespace dialogs
