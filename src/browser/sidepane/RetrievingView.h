#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace browser::sidepane {

// The notice laid over a date tree while its dates are gathered: a white
// field with one line of text whose top edge lies on its vertical middle.
class RetrievingView : public QWidget {
    Q_OBJECT
public:
    RetrievingView(const QString& text, QWidget* parent = nullptr);

    QLabel* textField() const { return m_textField; }
    // Covers `frame` (in the parent's coordinates) and places the text.
    void coverFrame(const QRect& frame);
    // Shows the notice over `frame`, unless it is shown already.
    void showOver(const QRect& frame);
    // Takes the notice away and redraws what it covered at once.
    void hideNotice();
    bool isShown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_backGroundColor = Qt::white;
    QLabel* m_textField;
    bool m_shown = false;
};

} // namespace browser::sidepane
