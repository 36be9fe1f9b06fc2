/*
 * Gives print tests their pictures, scripted alerts and a print manager whose printer check reads
 * a flag. The pictures have two colours, so a rendered page shows which way a picture was turned.
 * A test that opens the print panel books its answer first; the answer is given from timers, so an
 * event loop must be running while the panel is up.
 */
#pragma once

#include "pdfedit/print/MFPPrintManager.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pdfedit::test {

// A JPEG of `size` pixels: left half `left`, right half `right`.
inline QString WritePicture(const orvello::test::TempDir& dir, const std::string& name, QSize size,
    QColor left = Qt::red, QColor right = Qt::blue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(right);
    // The painter is a temporary and ends with this statement, so nothing paints on the image any
    // more when it is saved. A width of 300 gives 150 columns of `left`.
    QPainter(&image).fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
    const QString path = QString::fromStdString((dir / name).string());
    EXPECT_TRUE(image.save(path, "JPEG", 95));
    return path;
}

// Calls `answer` with the next print panel that opens (within ten seconds).
inline void AnswerNextPrintPanel(std::function<void(QPrintDialog&)> answer)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer = std::move(answer), timer, poll] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The list of top-level widgets also holds hidden ones, so a panel that is not on the
            // screen yet is passed over until a later look.
            if (auto* panel = qobject_cast<QPrintDialog*>(top); panel && panel->isVisible()) {
                // The timers run copies of the function, so emptying the shared one after the
                // answer is harmless to the running call and releases the pointer the closure
                // holds to itself.
                answer(*panel);
                *poll = nullptr;
                return;
            }
        }
        if (timer->elapsed() < 10000)
            QTimer::singleShot(20, *poll);
    };
    QTimer::singleShot(20, *poll);
}

// A print manager whose default-printer check the test sets, and alerts
// answered by script.
class PrintManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        // The flag is read at each check, so a test may still change it after SetUp.
        m_manager = std::make_unique<MFPPrintManager>([this] { return m_hasPrinter; });
    }
    void TearDown() override
    {
        // The manager goes while the scripted presenter is still installed.
        m_manager.reset();
        platform::SetAlertPresenter(nullptr);
    }
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const auto& request : m_alerts->shown())
            messages << request.message;
        return messages;
    }
    static QString text(const char* key) { return platform::LocalizedString(QString::fromLatin1(key)); }

    orvello::test::TempDir m_dir;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    std::unique_ptr<MFPPrintManager> m_manager;
    bool m_hasPrinter = true;
};

} // namespace pdfedit::test
