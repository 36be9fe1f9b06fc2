/*
 * Tells a test whether input got through to a view: the handlers add one to a public counter and
 * skip the base handling, so mouse, key and wheel events stay accepted and do not travel on to the
 * parent.
 */
#pragma once

#include <QWidget>

namespace orvello::test {

// A view that counts the input that reaches it.
class InputProbe final : public QWidget {
public:
    using QWidget::QWidget;

    int presses = 0;
    int releases = 0;
    int moves = 0;
    int keys = 0;
    int wheels = 0;
    int enters = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void wheelEvent(QWheelEvent*) override { ++wheels; }
    void enterEvent(QEnterEvent*) override { ++enters; }
};

} // namespace orvello::test
