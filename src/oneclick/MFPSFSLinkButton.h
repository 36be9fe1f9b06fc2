#pragma once

#include <QWidget>

namespace oneclick {

// The drag type of a link picture; only our link buttons take it.
inline constexpr char kLinkImagePasteboardType[] = "MFPLinkImageFilePasteboardType";

// A link button under a task button of the main menu's link page: shows the
// picture of the device panel button (link type 1 Copy, 2 Mail, 3 Photo,
// 4 PDF) that starts its task, or nothing. The user moves a link by dragging
// its picture onto a link button without one. Link buttons of the same task
// position (`buttonType`) follow each other. Every completed move and every
// followed change posts "MFPLinkButtonChanged", which the preferences store.
class MFPSFSLinkButton : public QWidget {
    Q_OBJECT
public:
    explicit MFPSFSLinkButton(int buttonType, QWidget* parent = nullptr);
    ~MFPSFSLinkButton() override;

    // Takes the picture and tool tip of a link type (none outside 1-4) and
    // posts "MFPPushButtonLinkChanged".
    void setPushButtonEvent(int linkType);
    int linkType() const { return m_linkType; }
    int buttonType() const { return m_buttonType; }
    bool hasLinkImage() const { return m_hasImage; }

    // The drop of `source`'s link onto this button; false when refused.
    bool performDrop(MFPSFSLinkButton* source);
    // Whether a drag from `source` may end here.
    bool acceptsDragFrom(const QObject* source) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pushButtonLinkChanged(const void* sender);

    int m_buttonType;
    int m_linkType = 0;
    bool m_hasImage = false;
};

// The picture name of a link type; empty outside 1-4.
QString LinkImageName(int linkType);

} // namespace oneclick
