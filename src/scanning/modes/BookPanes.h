#pragma once

#include "scanning/modes/BookButtonRules.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QSlider;

namespace core {
class mfpStaticTextButton;
}
namespace pictureview {
class mfpPicScrollView;
}

namespace scanning::modes {

// A guidance pane: a picture, four messages, three labels and a third picture
// on white.
class BookGuidancePane final : public QWidget {
public:
    explicit BookGuidancePane(QWidget* parent);

    QLabel* image = nullptr;
    std::array<QLabel*, 4> messages {};
    std::array<QLabel*, 3> labels {};
    QLabel* image3 = nullptr;

    // Message 1 to 4 and label 1 to 3 from text keys (empty keys: empty texts).
    void setTexts(const std::array<QString, 4>& messageKeys, const std::array<QString, 3>& labelKeys);
    void setMessage(int index, const QString& key);
    void setLabel(int index, const QString& key);
    QString messageKey(int index) const { return m_messageKeys[std::size_t(index)]; }
    QString labelKey(int index) const { return m_labelKeys[std::size_t(index)]; }
    // The third picture, message and label, moved out of sight or back.
    std::array<QWidget*, 3> thirdItems() const;
    // The scan panel's driver box: `second` as message and label 2, the third
    // items out of sight while the driver's own dialog is used.
    void applyDriverBox(bool openDriver, const GuidanceSecondTexts& second);
    // Whether the third items are in sight.
    bool thirdItemsShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QString, 4> m_messageKeys;
    std::array<QString, 3> m_labelKeys;
};

// A scanning mode's panel: the toolbar (trimming, rotate right, rotate left,
// mirror), the select, correction and zoom buttons and the size slider with
// its steps above the result grid; the guidance panes (flatbed and feeder for
// documents and photos, one for film) with the mask over the toolbar; the
// scanning pane.
class BookPanes final : public QObject {
public:
    explicit BookPanes(QWidget* panel, bool feederPane = true);

    QWidget* panel() const { return m_panel; }
    void setScrollView(pictureview::mfpPicScrollView* view);

    // Toolbar and buttons, by control (BookControl order).
    core::mfpStaticTextButton* button(BookControl control) const;
    core::mfpStaticTextButton* trimming() const { return button(kTrimming); }
    std::array<core::mfpStaticTextButton*, 4> toolbarButtons() const;
    QSlider* slider() const { return m_slider; }
    QWidget* toolBar() const { return m_toolBar; }
    QWidget* toolBarMask() const { return m_mask; }
    QWidget* control(BookControl control) const;

    // Without a feeder pane, the one pane answers for both.
    BookGuidancePane* guidance(bool feeder) const { return feeder && m_guidanceADF ? m_guidanceADF : m_guidanceBOOK; }
    std::vector<BookGuidancePane*> guidancePanes() const;
    QLabel* scanningView() const { return m_scanningView; }

    // Whether the mask is over the toolbar; it follows the shown guidance pane.
    void showMask(bool shown);
    bool maskShown() const;
    void layOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::mfpStaticTextButton* makeButton(QWidget* parent, const QString& symbol);

    QPointer<QWidget> m_panel;
    QPointer<pictureview::mfpPicScrollView> m_scrollView;
    QWidget* m_toolBar = nullptr;
    QWidget* m_mask = nullptr;
    std::array<core::mfpStaticTextButton*, kNumBookControls> m_buttons {};
    QSlider* m_slider = nullptr;
    BookGuidancePane* m_guidanceBOOK = nullptr;
    BookGuidancePane* m_guidanceADF = nullptr;
    QLabel* m_scanningView = nullptr;
};

} // namespace scanning::modes
