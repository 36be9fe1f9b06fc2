// orvello-scanselect: the scanner selector. Lists the scanners SANE finds,
// local and on the network, and records the one the user chooses as the
// scanner Orvello uses. Exits with 0 once a scanner was chosen, 1 when the
// window was closed without a choice.
//
//   orvello-scanselect [--record FILE]   (default: ScanSelect.plist in Orvello's settings folder)
#include "app/scanselect/ScannerSelectorWindow.h"
#include "platform/acquira/SaneLibrary.h"
#include "platform/acquira/ScannerCapabilities.h"
#include "platform/foundation/PrivateFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

std::vector<platform::AvailableDevice> saneScanners()
{
    const platform::acquira::SaneLibrary sane;
    std::vector<platform::AvailableDevice> devices;
    if (!sane.isReady())
        return devices;
    for (const auto& scanner : platform::acquira::ListScanners())
        devices.push_back(
            {scanner.name, scanner.vendor, scanner.model, platform::acquira::IsNetworkDeviceName(scanner.name)});
    return devices;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvello"));
    QApplication::setOrganizationName(QStringLiteral("Orvello"));
    std::filesystem::path record = platform::ConfigFolder() / "ScanSelect.plist";
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--record") && !arguments[1].isEmpty()) {
        record = QFileInfo(arguments[1]).absoluteFilePath().toStdString();
    } else if (!arguments.isEmpty()) {
        std::fprintf(stderr, "usage: orvello-scanselect [--record FILE]\n");
        return 2;
    }
    scanselect::ScannerSelectorWindow window(saneScanners, record);
    window.show();
    window.raise();
    window.activateWindow();
    QObject::connect(&window, &QDialog::finished, &app,
        [](int result) { QCoreApplication::exit(result == QDialog::Accepted ? 0 : 1); });
    return QApplication::exec();
}
