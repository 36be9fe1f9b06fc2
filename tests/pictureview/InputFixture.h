/*
 * Lets tests drive the grid's input handling with synthetic mouse events and read the outcome back
 * as sets of record indexes. makeInputGrid has to come first: it fills the records, rebuilds the
 * layout, then creates the widget and attaches the input. After that a test takes a point from
 * picture() or checkBox(), clicks or drags there, and compares selected(), checked() or tray().
 */
#pragma once

#include "GridFixture.h"
#include "pictureview/PicGridInput.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <set>

namespace orvello::test {

// A 500 x 400 grid at level 1 (cells 96 x 112, five columns) of loaded
// pictures of mixed sizes (landscape, portrait, square in turn) whose files
// exist, shown by a plain offscreen widget with the input attached. Points
// are given in grid coordinates (y up) and sent to the widget flipped.
class InputFixture : public GridFixture {
protected:
    static constexpr double kHeight = 400;

    void makeInputGrid(int count)
    {
        makeGrid(count, 500, kHeight, 1);
        static const QSizeF sizes[] = {{300, 200}, {200, 300}, {100, 100}};
        for (int i = 0; i < count; ++i) {
            platform::PicData& r = record(i);
            r.sizeKnown = 1;
            r.pixelSize = sizes[i % 3];
            r.thumbState = 3;
            r.pathNSStr = QString::fromStdString(folder.write("p" + std::to_string(i) + ".jpg", "picture").string());
            r.thumbImage = QImage(30, 20, QImage::Format_RGB32);
            r.thumbImage.fill(Qt::blue);
        }
        // Rebuilt once the records are filled in, so that the layout is made from the sizes and
        // states set above.
        grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);
        view = std::make_unique<QWidget>();
        // The height has to be kHeight, because toWidget flips points about that value.
        view->resize(500, int(kHeight));
        input = pictureview::PicGridInput::attach(view.get(), *grid);
    }

    QRectF pictureRect(int i) const
    {
        QRectF cell, picture, checkBox;
        const platform::PicData& r = list->getPicDataH()[i];
        // The grid itself supplies the rectangles, so test points follow its layout and no cell
        // arithmetic is repeated here.
        grid->mGetItemRectInfo(i, &r.pixelSize, false, cell, picture, checkBox);
        return picture;
    }
    QPointF picture(int i) const { return pictureRect(i).center(); }
    QPointF checkBox(int i) const
    {
        QRectF cell, picture, checkBox;
        grid->mGetItemRectInfo(i, &list->getPicDataH()[i].pixelSize, false, cell, picture, checkBox);
        return checkBox.center();
    }
    // Grid y 344 becomes widget y 56. Scrolling is not taken into account.
    static QPointF toWidget(const QPointF& gridPoint) { return {gridPoint.x(), kHeight - gridPoint.y()}; }

    void mouse(QEvent::Type type, const QPointF& gridPoint, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at = toWidget(gridPoint);
        // Qt leaves the button just released out of the held ones, and a move has no button of its
        // own. With left held throughout, a move sent here is a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(view.get(), &event);
    }
    void click(const QPointF& p, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseButtonPress, p, modifiers);
        mouse(QEvent::MouseButtonRelease, p, modifiers);
    }
    void doubleClick(const QPointF& p)
    {
        click(p);
        // Qt delivers the second press of a double click as MouseButtonDblClick, so the sequence
        // is press, release, double click, release.
        mouse(QEvent::MouseButtonDblClick, p);
        mouse(QEvent::MouseButtonRelease, p);
    }

    template <typename Test> std::set<int> recordsWhere(Test test)
    {
        std::set<int> found;
        for (int i = 0; i < list->numOfItems(); ++i)
            if (test(record(i)))
                found.insert(i);
        return found;
    }
    std::set<int> selected()
    {
        return recordsWhere([](const platform::PicData& r) { return r.selected != 0; });
    }
    std::set<int> checked()
    {
        return recordsWhere([](const platform::PicData& r) { return r.checked != 0; });
    }
    // The records of the image list, by index.
    std::set<int> tray()
    {
        // Matching by path works because makeInputGrid gives each record a file name of its own.
        return recordsWhere([this](const platform::PicData& r) { return neighbours.trayPaths.contains(r.pathNSStr); });
    }

    TempDir folder;
    std::unique_ptr<QWidget> view;
    pictureview::PicGridInput* input = nullptr;
};

} // namespace orvello::test
