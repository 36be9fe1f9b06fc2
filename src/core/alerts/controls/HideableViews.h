#pragma once

#include "core/alerts/controls/ViewAttachment.h"
#include "uikit/ImageView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace core {

// Gives a view the mShow and mHide of the classic panels (ViewAttachment).
// Views that know their superview from the start call rememberSuperview()
// when they are made; the others know it only once they were hidden, so
// mShow before any mHide attaches nothing.
template <typename Base> class Hideable : public Base {
public:
    using Base::Base;

    void mShow()
    {
        if (m_attachment.attach(this))
            this->update();
        mVisible = true;
    }
    void mHide()
    {
        m_attachment.detach(this);
        mVisible = false;
    }
    bool mIsVisible() const { return mVisible; }
    QWidget* savedSuperview() const { return m_attachment.savedSuperview(); }

protected:
    void rememberSuperview() { m_attachment.rememberSuperview(this); }

private:
    ViewAttachment m_attachment;
    bool mVisible = true;
};

// A plain panel in the colour "E7EAEF".
class mfpModeParentView final : public Hideable<QWidget> {
public:
    explicit mfpModeParentView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class mfpButton final : public Hideable<QPushButton> {
public:
    using Hideable::Hideable;
};

class mfpPopUpButton final : public Hideable<QComboBox> {
public:
    using Hideable::Hideable;
};

class mfpTextField final : public Hideable<QLineEdit> {
public:
    using Hideable::Hideable;
};

class mfpSlider final : public Hideable<QSlider> {
public:
    using Hideable::Hideable;
};

// A guidance panel in the colour "E7EAEF".
class mfpGuidanceView final : public Hideable<QWidget> {
public:
    using Hideable::Hideable;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The guide picture of the panels; remembers whether the mouse went down on it.
class mfpGuideView final : public Hideable<QWidget> {
public:
    explicit mfpGuideView(QWidget* parent = nullptr);
    ~mfpGuideView() override;

    // The guide view made last (the state record's sharedGuideView), or null.
    static mfpGuideView* sharedGuideView();

    void setImageName(const QString& name);
    bool mouseDownStarted() const { return mMouseDownStart; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_imageName;
    bool mMouseDownStart = false;
};

class mfpSimpleImageView final : public Hideable<uikit::ImageView> {
public:
    using Hideable::Hideable;
};

class mfpScanDetailImage final : public Hideable<uikit::ImageView> {
public:
    using Hideable::Hideable;
};

} // namespace core
