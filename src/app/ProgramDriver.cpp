/*
 * Prepares the process environment and then runs Qt's event loop from the caller's own stack while
 * it waits. The two waiting calls block and process events in short slices, while the modal helper
 * only arms a timer and returns, so it has to be called before the step that opens the window. Qt
 * reads the environment when the application object is made, so that step comes first.
 */
#include "app/ProgramDriver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace app::driver {

void useFreshHome(const QString& home, const QString& saneConfigFolder)
{
    // The folder is made before the variable names it, so each path already exists when the
    // program looks it up.
    const auto setFolder = [](const char* variable, const QString& path) {
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    };
    const QDir folder(home);
    setFolder("HOME", folder.absolutePath());
    setFolder("XDG_CONFIG_HOME", folder.filePath(QStringLiteral(".config")));
    setFolder("XDG_CACHE_HOME", folder.filePath(QStringLiteral(".cache")));
    setFolder("XDG_DATA_HOME", folder.filePath(QStringLiteral(".local/share")));
    setFolder("XDG_RUNTIME_DIR", folder.filePath(QStringLiteral("run")));
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(saneConfigFolder));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the clock, so one that already holds answers true even with a
    // limit of 0.
    while (!done()) {
        if (timer.elapsed() >= milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::shared_ptr<bool> onNextModal(std::function<void(QWidget*)> act, int milliseconds)
{
    auto ran = std::make_shared<bool>(false);
    auto* poll = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // A window shown at 120 ms is found by the tick at 150 and acted on at about 350.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ran, started, milliseconds, act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window->isVisible()) {
            // Stopped at once so that a later tick cannot act twice; deletion is deferred because
            // this timer is still emitting its signal.
            poll->stop();
            poll->deleteLater();
            // Once its own loop has drawn it.
            QTimer::singleShot(200, qApp, [window, ran, act] {
                *ran = true;
                act(window);
            });
            return;
        }
        if (started->elapsed() > milliseconds) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(50);
    return ran;
}

} // namespace app::driver
