#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace uikit {
class ImageCustomButton;
}

namespace browser {

// The title bar's colour for the application's media mode.
QColor TitleBarColor(int mediaMode);

// The title bar: the guide text, the help button and the settings button.
class TitleArea : public QFrame {
    Q_OBJECT
public:
    explicit TitleArea(QWidget* parent = nullptr);
    ~TitleArea() override;

    static TitleArea* sharedTitleArea();

    void setupButtons();
    void helpAction();
    void settingAction();
    uikit::ImageCustomButton* helpButton() const { return m_help; }
    uikit::ImageCustomButton* settingButton() const { return m_setting; }
    // A null text empties the field; a text equal to the shown one is left as it is.
    void setGuideText(const QString& text);
    QLabel* guideField() const { return m_guide; }

Q_SIGNALS:
    void helpPressed();
    void settingPressed();
    // The buttons were set up again; the help button's state is decided above.
    void buttonsSetUp();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_guide;
    uikit::ImageCustomButton* m_help;
    uikit::ImageCustomButton* m_setting;
};

// The status bar: the current path and the number of pictures in the image list.
class StatusArea : public QFrame {
    Q_OBJECT
public:
    explicit StatusArea(QWidget* parent = nullptr);
    ~StatusArea() override;

    static StatusArea* sharedStatusArea();

    void setFilePathText(const QString& path);
    void clearFilePathText();
    void clearFiledOfNumSelected();
    void setNumSelectedText(int count);
    QLabel* pathField() const { return m_path; }
    QLabel* numSelectedField() const { return m_numSelected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_path;
    QLabel* m_numSelected;
};

} // namespace browser
