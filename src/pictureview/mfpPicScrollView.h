#pragma once

#include <QPointer>
#include <QScrollArea>

namespace pictureview {

class mfpPicView;

// The scroll view that carries a thumbnail grid. mHide takes it out of its
// superview (remembering it), mShow puts it back.
class mfpPicScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit mfpPicScrollView(QWidget* parent = nullptr);
    ~mfpPicScrollView() override;

    mfpPicView* picView() const { return m_picView; }

    void mHide();
    void mShow();
    bool isShownInSuperview() const { return mVisible; }
    QWidget* savedSuperview() const { return mSavedSuperview; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    mfpPicView* m_picView;
    QPointer<QWidget> mSavedSuperview;
    bool mVisible = true;
};

} // namespace pictureview
