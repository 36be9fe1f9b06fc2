// The program's entry point. Until the start-up sequence lands this opens a
// plain main window, so that the build and the run command can be checked.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvello"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvello"));
    auto* label = new QLabel(QStringLiteral("Orvello"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
