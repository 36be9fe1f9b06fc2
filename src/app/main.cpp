// The program's entry point.
#include "app/mfpMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvello"));
    QApplication::setOrganizationName(QStringLiteral("Orvello"));
    std::vector<std::string> arguments(argv, argv + argc);
    return core::RunOrvello(arguments);
}
