// orvello-pushscan: the scanner driver's side of a push scan. A scanner-button
// daemon runs it as the logged-in user when a panel button is pressed; it
// leaves a request for Orvello and starts the program, which takes the
// request from its folder: a request is carried out by one copy only, however
// many start at once.
//
//   orvello-pushscan --device NAME [--network] --scan-type N --doc-type N --event N
#include "core/launch/ProcessRoles.h"
#include "core/launch/PushScanRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cstdio>

namespace {

constexpr int kNameWaitMilliseconds = 5000;

int usage()
{
    std::fprintf(stderr,
        "usage: orvello-pushscan --device NAME [--network] --scan-type N --doc-type N --event N\n"
        "  scan type and document type 0-15, event 0-255\n");
    return 2;
}

bool readNumber(const QString& text, int maximum, int* out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > maximum)
        return false;
    *out = value;
    return true;
}

QString programBesideUs()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return folder.isEmpty() ? QStringLiteral("orvello") : folder + QStringLiteral("/orvello");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QString device;
    bool network = false;
    int scanType = -1;
    int docType = -1;
    int event = -1;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (option == "--network")
            network = true;
        else if (option == "--device" && hasValue)
            device = arguments[++i];
        else if (option == "--scan-type" && hasValue) {
            if (!readNumber(arguments[++i], 15, &scanType))
                return usage();
        } else if (option == "--doc-type" && hasValue) {
            if (!readNumber(arguments[++i], 15, &docType))
                return usage();
        } else if (option == "--event" && hasValue) {
            if (!readNumber(arguments[++i], 255, &event))
                return usage();
        } else
            return usage();
    }
    if (device.isEmpty() || scanType < 0 || docType < 0 || event < 0)
        return usage();

    // Only a device the program knows: a request for any other would never be carried out.
    const std::string deviceName = device.toStdString();
    const auto known =
        core::FindRequestDevice(core::ReadDeviceDatabase(core::DefaultDeviceDatabaseFolder()), deviceName, network);
    if (!known) {
        const QString shown = device.size() > 80 ? device.left(80) + QStringLiteral("…") : device;
        std::fprintf(stderr, "orvello-pushscan: no %sscanner named \"%s\" is known to Orvello\n",
            network ? "network " : "", qPrintable(shown));
        return 1;
    }
    // The data-source name decides how the event data is packed.
    const std::string dataSourceName = known->dataSourceName;
    const QVariantMap request =
        core::MakePushScanRequest(deviceName, network, core::EncodeEventData(dataSourceName, scanType, docType, event));
    // Every name a reader starts now still finds may be in use by presses of the last
    // seconds; the copies move them on within moments.
    platform::OSErr error = platform::noErr;
    QElapsedTimer waited;
    waited.start();
    while ((error = core::WritePushScanRequest(core::DefaultRequestFolder(), QDateTime::currentDateTime(), request)) ==
            platform::dupFNErr &&
        waited.elapsed() < kNameWaitMilliseconds)
        QThread::msleep(100);
    if (error != platform::noErr) {
        std::fprintf(stderr, "orvello-pushscan: cannot write the request (error %d)\n", error);
        return 1;
    }
    // A running copy takes the request over (the user-interface copy first);
    // else a new copy starts and takes it from the folder.
    if (core::OfferReopen(programBesideUs().toStdString()))
        return 0;
    QProcess program;
    program.setProgram(programBesideUs());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(core::kSpawnedVariable), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setStandardInputFile(QProcess::nullDevice());
    if (!program.startDetached()) {
        std::fprintf(stderr, "orvello-pushscan: cannot start %s\n", qPrintable(programBesideUs()));
        return 1;
    }
    return 0;
}
