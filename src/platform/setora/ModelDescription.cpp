/*
 * Holds the scanner model database and answers what the chosen model can do. setDatabaseFolder
 * reads the property lists into m_models, listPrinters pairs devices with model indexes in
 * m_printers, and setDatabase or setDatabaseByPrinterName picks the current model. The list
 * getters then copy that model's stored values into the caller's buffer and return the count, or
 * -1 when nothing is stored or the mode is not offered. A device that fits no entry gets one made
 * from its reported capabilities, appended so that existing indexes stay valid. The folder has to
 * be read before printers can be listed or a model chosen.
 */
#include "platform/setora/ModelDescription.h"

#include "platform/acquira/SaneLibrary.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"
#include "platform/fundora/Region.h"
#include "platform/setora/Logging.h"
#include "platform/setora/ModelEntry.h"
#include "platform/setora/ScannerModel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace platform {
namespace {

// Reported for devices that are not on the network. assumePrinters refuses to remember it as a
// real address.
const std::string kNoAddress = "000000000000";

// The accepted values of one stored list, both ends included, and the most entries that listQuery
// passes on from it.
struct ListRange {
    const char* name;
    int low;
    int high;
    int limit;
};

// The names are both the keys in the model's lists and the strings the getters pass to listQuery.
// A getter whose name has no row here gets -1.
constexpr ListRange kListRanges[] = {
    {"Sizes", 0, 22, ModelDescription::kMaxSizes},
    {"SizesADFAuto", 0, 22, ModelDescription::kMaxSizes},
    {"SizesMerge", 0, 22, ModelDescription::kMaxSizes},
    {"Resolutions", 1, 9600, ModelDescription::kMaxResolutions},
    {"ColorModes", 0, 2, ModelDescription::kMaxColors},
    {"Moire", 0, 1, ModelDescription::kMaxOnOff},
    {"Outline", 0, 1, ModelDescription::kMaxOnOff},
    {"Preview", 0, 1, ModelDescription::kMaxOnOff},
    {"DirectionDetection", 0, 1, ModelDescription::kMaxOnOff},
    {"TiltCorrection", 0, 1, ModelDescription::kMaxOnOff},
    {"Shadow", 0, 1, ModelDescription::kMaxOnOff},
    {"PreventShowThrough", 0, 1, ModelDescription::kMaxOnOff},
};

const ListRange* rangeOf(const char* list)
{
    for (const ListRange& range : kListRanges) {
        // The string_view makes this a comparison of the text; two const char pointers would be
        // compared by address.
        if (std::string_view(range.name) == list)
            return &range;
    }
    return nullptr;
}

// Fills `buffer` from a stored {List, Default} entry. Entries outside
// [low, high] are skipped; the count never exceeds the buffer or `limit`.
int fillNumbers(const QVariant& stored, int low, int high, int limit, std::span<int> buffer, int* defaultValue)
{
    // -1 means that the model stores no such list, while 0 means that a list is stored but holds
    // nothing usable. In the first case the default is left untouched.
    if (!stored.isValid())
        return -1;
    const QVariantMap entry = stored.toMap();
    // A negative limit counts as zero, because converting it straight to size_t would give a huge
    // number and lift the limit.
    const std::size_t room = std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(std::max(limit, 0)));
    std::size_t count = 0;
    for (const QVariant& item : entry.value(QStringLiteral("List")).toList()) {
        bool ok = false;
        const qint64 value = item.toLongLong(&ok);
        // Skipped entries take no room. With the range 0 to 22, the list 3, 40, 7 fills the buffer
        // with 3 and 7 and counts 2.
        if (!ok || value < low || value > high)
            continue;
        if (count == room)
            break;
        buffer[count++] = static_cast<int>(value);
    }
    if (defaultValue) {
        bool ok = false;
        const qint64 wanted = entry.value(QStringLiteral("Default")).toLongLong(&ok);
        // The default has to be among the values actually copied, so that a caller can select it
        // in the list it received. For a buffer of 3 and 7, a stored default of 7 stands, while 40
        // gives way to the first entry, 3. An empty result gives 0.
        const bool listed = ok &&
            std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count), static_cast<int>(wanted)) !=
                buffer.begin() + static_cast<std::ptrdiff_t>(count);
        *defaultValue = listed ? static_cast<int>(wanted) : (count > 0 ? buffer[0] : 0);
    }
    return static_cast<int>(count);
}

// The file formats that a supported-files list may name. fillCodes drops other codes from such
// lists but keeps them in lists of applications, whose codes are open-ended.
bool isFileCode(OSType code)
{
    return code == kTypeJPEG || code == kTypeTIFF || code == kTypePICT || code == kTypePDF ||
        code == kTypePDFMultiPage || code == kTypePDFAppend;
}

// The counterpart of fillNumbers for four-character codes, stored as a plain list without a
// default. The return value has the same meaning: -1 for no list, otherwise the number of codes
// copied. Text that yields code 0 is skipped.
int fillCodes(const QVariant& stored, int limit, std::span<OSType> buffer, bool fileCodes)
{
    if (!stored.isValid())
        return -1;
    const std::size_t room = std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(limit));
    std::size_t count = 0;
    for (const QVariant& item : stored.toList()) {
        const OSType code = FourCharFromText(item.toString().toStdString());
        if (code == 0 || (fileCodes && !isFileCode(code)))
            continue;
        if (count == room)
            break;
        buffer[count++] = code;
    }
    return static_cast<int>(count);
}

QString number(int value)
{
    return QString::number(value);
}

QString context(OSType sig)
{
    return QString::fromStdString(FourCharText(sig));
}

// The entry of the model's list `list` that fits `parts` best.
QVariant lookupList(const ModelEntry& model, const char* list, const QStringList& parts)
{
    return LookupWildcard(model.lists.value(QLatin1String(list)).toMap(), parts);
}

// True when `keys` holds "scanMode/context" or the mode's wildcard "scanMode/*".
bool hasModeKey(const QStringList& keys, int scanMode, OSType sig)
{
    const QString mode = number(scanMode);
    return keys.contains(mode + QLatin1Char('/') + context(sig)) || keys.contains(mode + QStringLiteral("/*"));
}

// Takes the first dotted IPv4 address found anywhere in the device name. A name without one gives
// an empty string, which arpAddress answers with no address and the network drive functions with
// no URL.
std::string hostOf(const std::string& saneName)
{
    static const QRegularExpression ipv4(QStringLiteral("(\\d{1,3}(?:\\.\\d{1,3}){3})"));
    const auto found = ipv4.match(QString::fromStdString(saneName));
    return found.hasMatch() ? found.captured(1).toStdString() : std::string();
}

// The hardware address the system's neighbour table holds for `host`, as 12 hex digits.
std::string arpAddress(const std::string& host)
{
    QFile arp(QStringLiteral("/proc/net/arp"));
    if (host.empty() || !arp.open(QIODevice::ReadOnly))
        return {};
    arp.readLine(); // header
    while (!arp.atEnd()) {
        const QStringList columns =
            QString::fromLatin1(arp.readLine()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The first column is the IP address and the fourth the hardware address, so shorter rows
        // cannot be used.
        if (columns.size() < 4 || columns[0].toStdString() != host)
            continue;
        QString hex = columns[3];
        hex.remove(QLatin1Char(':'));
        // A row without a usable address is passed over, which lets macAddressOf fall back on an
        // address it saw earlier.
        if (hex.size() == 12 && hex != QStringLiteral("000000000000"))
            return hex.toUpper().toStdString();
    }
    return {};
}

// A network scanner the neighbour table has never held (named by a host
// name or an IPv6 address, or behind a router) is known by an address made
// from its device name: a locally administered one, which no hardware has.
std::string NameAddress(const std::string& saneName)
{
    QByteArray bytes = QCryptographicHash::hash(QByteArray::fromStdString(saneName), QCryptographicHash::Sha1).left(6);
    // Clears the two lowest bits of the first byte and sets the second: 0xFF becomes 0xFE and 0x01
    // becomes 0x02. That marks the address as locally administered and not multicast. The hash
    // makes it the same for a given device name in every run.
    bytes[0] = char((bytes[0] & 0xFC) | 0x02);
    return bytes.toHex().toUpper().toStdString();
}

// The default capabilities reader. An empty answer, also given when SANE is not ready, makes
// modelFor leave the device out of the printer list instead of making an entry for it.
std::optional<acquira::ScannerCapabilities> readFromDevice(const AvailableDevice& device)
{
    const acquira::SaneLibrary sane;
    if (!sane.isReady())
        return std::nullopt;
    return acquira::ReadCapabilities(device.saneName);
}

} // namespace

// Only sets up the paths and the reader. No model is loaded until setDatabaseFolder is called. An
// empty folder selects the models that come with the program's resources.
ModelDescription::ModelDescription(std::filesystem::path folder)
    : m_folder(std::move(folder))
    , m_scanSelectFile(ConfigFolder() / "ScanSelect.plist")
    , m_capabilitiesReader(readFromDevice)
{
    if (m_folder.empty())
        m_folder = ResourceDir() / "models";
}

ModelDescription::~ModelDescription() = default;

void ModelDescription::setAvailableDeviceProvider(AvailableDeviceProvider provider)
{
    m_provider = std::move(provider);
    // The list built from the former provider is stale now, so the next lookup by name or index
    // has to go through refreshPrinters.
    m_printersKnown = false;
}

OSErr ModelDescription::setDatabaseFolder()
{
    // Printers and the current selection refer to models by index, so they have to go together
    // with the models. Entries made from devices are dropped here too, and modelFor makes them
    // again when the devices are next listed.
    m_models.clear();
    m_printers.clear();
    m_printersKnown = false;
    m_currentModel.reset();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, ec)) {
        if (item.path().extension() == ".plist")
            files.push_back(item.path());
    }
    if (ec || files.empty()) {
        qCWarning(lcSetora).noquote() << "no printer database in" << QString::fromStdString(m_folder.string());
        return dbNotFoundErr;
    }
    // Directory iteration has no defined order. Sorting by path gives the priority sort below a
    // fixed order to preserve among equals.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        QString error;
        auto entry = ReadModelEntry(file, error);
        if (!entry) {
            qCWarning(lcSetora).noquote()
                << "printer database file" << QString::fromStdString(file.string()) << "cannot be read:" << error;
            // One unreadable file rejects the whole database, so that no half-loaded set of models
            // is left behind.
            m_models.clear();
            return dbUnreadableErr;
        }
        m_models.push_back(std::make_unique<ModelEntry>(std::move(*entry)));
    }
    // Higher priority first; the file order breaks ties.
    std::stable_sort(
        m_models.begin(), m_models.end(), [](const auto& a, const auto& b) { return a->priority > b->priority; });
    return noErr;
}

const ModelEntry* ModelDescription::current() const
{
    // Null means that no model has been chosen. The getters built on this turn it into an error
    // code, -1, an empty value or a fixed fallback, so callers inside the class have to test it
    // before use.
    return m_currentModel && *m_currentModel < m_models.size() ? m_models[*m_currentModel].get() : nullptr;
}

std::optional<std::size_t> ModelDescription::findModel(const Str255& dbFileName) const
{
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        if (m_models[i]->dbFileName.toStdString() == dbFileName.utf8())
            return i;
    }
    return std::nullopt;
}

OSErr ModelDescription::setDatabase(const Str255& dbFileName)
{
    // An empty name selects the model with the highest priority. With no models loaded it goes
    // through findModel like any other name.
    const std::optional<std::size_t> model =
        dbFileName.empty() && !m_models.empty() ? std::optional<std::size_t>(0) : findModel(dbFileName);
    if (!model)
        return dbNotFoundErr;
    m_currentModel = model;
    m_currentPrinter = m_models[*model]->modelName.toStdString();
    // Choosing by database file alone ties the model to no device, so getTwainDSName falls back on
    // the model's own data source name and the network drive counts as unavailable.
    m_currentDevice.reset();
    return noErr;
}

OSErr ModelDescription::setDatabaseByPrinterName(const Str255& printerName, const Str255& dbFileName)
{
    if (!m_printersKnown)
        refreshPrinters();
    const Printer* printer = findPrinter(printerName.utf8());
    std::optional<std::size_t> model;
    // A given database file wins over the model of the listed printer. The printer's model is used
    // only when the file name is empty, and an unknown file name is an error even if the printer
    // is known.
    if (!dbFileName.empty())
        model = findModel(dbFileName);
    else if (printer)
        model = printer->model;
    if (!model)
        return dbNotFoundErr;
    m_currentModel = model;
    m_currentPrinter = printerName.empty() ? m_models[*model]->modelName.toStdString() : printerName.utf8();
    // The device is attached only if it belongs to the chosen model. Otherwise one model's
    // settings would be combined with another model's scanner.
    if (printer && printer->model == *model)
        m_currentDevice = printer->device;
    else
        m_currentDevice.reset();
    return noErr;
}

void ModelDescription::refreshPrinters()
{
    // Once assumePrinters has been called, the list comes from assumed or probed printers and is
    // left as it stands. Asking the provider here would repeat on the caller's thread the device
    // search that the probe job carries out.
    if (m_awaitingProbe || m_listedByProbe) {
        m_printersKnown = true;
        return;
    }
    if (m_provider) {
        listPrinters(m_provider());
        return;
    }
    std::vector<AvailableDevice> testDevices;
    for (const auto& model : m_models) {
        if (model->testDevice)
            testDevices.push_back(*model->testDevice);
    }
    listPrinters(testDevices);
}

// Replaces the printer list. Models are resolved for all devices first and names are given
// afterwards, because modelFor may append to m_models. The pairs hold indexes, which stay correct
// when that vector grows.
void ModelDescription::listPrinters(const std::vector<AvailableDevice>& devices)
{
    m_printers.clear();
    m_printersKnown = true;
    std::vector<std::pair<AvailableDevice, std::size_t>> found;
    if (m_provider) {
        for (const AvailableDevice& device : devices) {
            if (const auto model = modelFor(device))
                found.emplace_back(device, *model);
        }
    } else {
        // Without a provider the models that stand for SANE's test device are the printers.
        for (std::size_t i = 0; i < m_models.size(); ++i) {
            if (m_models[i]->testDevice)
                found.emplace_back(*m_models[i]->testDevice, i);
        }
    }
    for (const auto& [device, model] : found) {
        // The name is vendor and model, or the model alone if the vendor is empty. The database's
        // model name serves only when the device reports neither.
        std::string name = device.vendor.empty() ? device.model : device.vendor + " " + device.model;
        if (name.empty())
            name = m_models[model]->modelName.toStdString();
        // Two scanners of one model are told apart by their device names.
        if (findPrinter(name))
            name += " (" + device.saneName + ")";
        // The name travels in a Str255, so it is cut to that capacity here. Later lookups compare
        // against the stored name, which must equal what callers were given.
        name = std::string(Utf8Prefix(name, Str255::capacity));
        m_printers.push_back({device, model, name});
    }
}

// Packs the device search into a function that owns copies of everything it needs: provider,
// reader, match patterns, names of made models and test devices. It keeps no reference to this
// object, so the database may change while the job runs. The answer is handed back through
// takeProbeAnswer.
DeviceProbeJob ModelDescription::deviceProbeJob() const
{
    // Carries the pattern text and options of one match rule in place of the compiled expressions.
    struct Match {
        QString vendor;
        QRegularExpression::PatternOptions vendorOptions;
        QString model;
        QRegularExpression::PatternOptions modelOptions;
    };
    std::vector<Match> matches;
    std::vector<QString> madeModels;
    std::vector<AvailableDevice> testDevices;
    for (const auto& entry : m_models) {
        for (const ModelEntry::Pattern& pattern : entry->match)
            matches.push_back({pattern.vendor.pattern(), pattern.vendor.patternOptions(), pattern.model.pattern(),
                pattern.model.patternOptions()});
        if (entry->fromDevice)
            madeModels.push_back(entry->dbFileName);
        if (entry->testDevice)
            testDevices.push_back(*entry->testDevice);
    }
    return [provider = m_provider, reader = m_capabilitiesReader, matches = std::move(matches),
               madeModels = std::move(madeModels), testDevices = std::move(testDevices)] {
        DeviceProbeAnswer answer;
        if (!provider) {
            answer.devices = testDevices;
            return answer;
        }
        answer.devices = provider();
        // The patterns are compiled here, on the thread that uses them.
        std::vector<std::pair<QRegularExpression, QRegularExpression>> compiled;
        for (const Match& match : matches)
            compiled.emplace_back(QRegularExpression(match.vendor, match.vendorOptions),
                QRegularExpression(match.model, match.modelOptions));
        for (const AvailableDevice& device : answer.devices) {
            const QString vendor = QString::fromStdString(device.vendor);
            const QString model = QString::fromStdString(device.model);
            const bool known = std::any_of(compiled.begin(), compiled.end(), [&](const auto& pattern) {
                return pattern.first.match(vendor).hasMatch() && pattern.second.match(model).hasMatch();
            });
            const bool made =
                std::find(madeModels.begin(), madeModels.end(), ScannerModelFileName(device)) != madeModels.end();
            // Capabilities are read only for devices that neither a pattern nor an already made
            // entry covers, and once per device name. An empty result is stored as well, which
            // tells modelFor that the attempt was made and failed.
            if (!known && !made && !answer.capabilities.contains(device.saneName))
                answer.capabilities.emplace(device.saneName, reader ? reader(device) : std::nullopt);
        }
        return answer;
    };
}

// Fills the list with printers supplied by the caller until the probe answers, so that names can
// be resolved without searching for devices. An entry is dropped if its database file is not
// loaded or its name is already taken, so the first of two equal names stays.
void ModelDescription::assumePrinters(const std::vector<AssumedPrinter>& assumed)
{
    m_awaitingProbe = true;
    m_listedByProbe = true;
    m_printersKnown = true;
    m_printers.clear();
    for (const AssumedPrinter& printer : assumed) {
        const std::optional<std::size_t> model = findModel(Str255(printer.dbFileName));
        if (!model || findPrinter(printer.printerName))
            continue;
        m_printers.push_back({printer.device, *model, printer.printerName});
        // Seeds the remembered addresses, so macAddressOf can give the earlier address while the
        // neighbour table holds none for the scanner.
        if (printer.device.network && !printer.macAddress.empty() && printer.macAddress != kNoAddress)
            m_lastKnownMAC[printer.device.saneName] = printer.macAddress;
    }
}

void ModelDescription::takeProbeAnswer(DeviceProbeAnswer answer)
{
    m_awaitingProbe = false;
    // Has to be in place before listPrinters runs, since modelFor looks here before it turns to
    // the reader. It is emptied afterwards so that old answers do not serve a later listing.
    m_probedCapabilities = std::move(answer.capabilities);
    listPrinters(answer.devices);
    m_probedCapabilities.clear();
}

// Finds the model index in three steps: a database entry that matches, an entry made earlier for
// this kind of device, and last a new entry made from what the device reports. The last step
// changes m_models, so a plain lookup can grow the database.
std::optional<std::size_t> ModelDescription::modelFor(const AvailableDevice& device)
{
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        if (m_models[i]->matches(device))
            return i;
    }
    // Without this step each refresh would read an unmatched device again and append another entry
    // for it.
    const QString fileName = ScannerModelFileName(device);
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        if (m_models[i]->fromDevice && m_models[i]->dbFileName == fileName)
            return i;
    }
    std::optional<acquira::ScannerCapabilities> capabilities;
    // A probed entry counts even when it is empty: the device is then left out without a second,
    // possibly slow, attempt by the reader.
    if (const auto probed = m_probedCapabilities.find(device.saneName); probed != m_probedCapabilities.end())
        capabilities = probed->second;
    else if (m_capabilitiesReader)
        capabilities = m_capabilitiesReader(device);
    if (!capabilities) {
        qCInfo(lcSetora).noquote() << "scanner" << QString::fromStdString(device.saneName)
                                   << "is left out: what it can do cannot be read now";
        return std::nullopt;
    }
    // Made models follow the database's, so that a known model stays the default printer.
    m_models.push_back(std::make_unique<ModelEntry>(MakeScannerModelEntry(device, *capabilities)));
    return m_models.size() - 1;
}

// The pointer refers into m_printers and is valid only until the list is next rebuilt.
const ModelDescription::Printer* ModelDescription::findPrinter(const std::string& printerName) const
{
    for (const Printer& printer : m_printers) {
        if (printer.printerName == printerName)
            return &printer;
    }
    return nullptr;
}

int ModelDescription::getNumberOfAvailablePrinters()
{
    // Refreshes on each call, unlike the lookups that build the list only when it is not known.
    // Indexes passed to getAvailablePrinterName refer to the latest list, so ask for the count
    // first and then walk the indexes.
    refreshPrinters();
    return static_cast<int>(m_printers.size());
}

OSErr ModelDescription::getAvailablePrinterName(int index, Str255& printerName, Str255* modelNameForPopupMenu,
    Str255& dbFileName, bool& isNetwork, Str255& macAddress)
{
    if (!m_printersKnown)
        refreshPrinters();
    if (index < 0 || static_cast<std::size_t>(index) >= m_printers.size())
        return paramErr;
    const Printer printer = m_printers[static_cast<std::size_t>(index)];
    const ModelEntry& model = *m_models[printer.model];
    printerName = Str255(printer.printerName);
    if (modelNameForPopupMenu)
        *modelNameForPopupMenu = Str255(model.modelName);
    dbFileName = Str255(model.dbFileName);
    isNetwork = printer.device.network;
    macAddress = Str255(macAddressOf(printer.device));
    return noErr;
}

OSErr ModelDescription::getTopPriorityPrinterName(Str255& printerName, Str255* modelName, Str255& dbFileName)
{
    if (m_models.empty())
        return dbNotFoundErr;
    if (!m_printersKnown)
        refreshPrinters();
    // The models are sorted by priority, so the lowest model index wins.
    const auto best = std::min_element(
        m_printers.begin(), m_printers.end(), [](const Printer& a, const Printer& b) { return a.model < b.model; });
    // With no printer found, the first model stands in under its own name, so a loaded database
    // always gives an answer.
    const ModelEntry& model = best != m_printers.end() ? *m_models[best->model] : *m_models[0];
    printerName = Str255(best != m_printers.end() ? best->printerName : model.modelName.toStdString());
    if (modelName)
        *modelName = Str255(model.modelName);
    dbFileName = Str255(model.dbFileName);
    return noErr;
}

OSErr ModelDescription::getCurrentPrinterName(Str255& printerName) const
{
    if (!current())
        return paramErr;
    printerName = Str255(m_currentPrinter);
    return noErr;
}

OSErr ModelDescription::getModelName(Str255& modelName) const
{
    const ModelEntry* model = current();
    if (!model)
        return paramErr;
    modelName = Str255(model->modelName);
    return noErr;
}

QString ModelDescription::getDeviceName() const
{
    const ModelEntry* model = current();
    return model ? model->deviceName : QString();
}

OSErr ModelDescription::getTwainDSName(int feederType, Str255& dsName) const
{
    const ModelEntry* model = current();
    if (!model || !queryAvaliableForScan(feederType))
        return paramErr;
    // The attached device's SANE name comes first. The model's data source name serves when the
    // model was chosen without a listed device.
    const std::string name = m_currentDevice ? m_currentDevice->saneName : model->dataSourceName.toStdString();
    if (name.empty())
        return fnfErr;
    dsName = Str255(name);
    return noErr;
}

// Tries three sources for a network scanner: the neighbour table, the address last seen or assumed
// for this device name, and an address derived from the name. A hit in the table is remembered, so
// the address stays stable after the scanner drops out of the table.
std::string ModelDescription::macAddressOf(const AvailableDevice& device)
{
    if (!device.network)
        return kNoAddress;
    const std::string address = arpAddress(hostOf(device.saneName));
    if (!address.empty())
        m_lastKnownMAC[device.saneName] = address;
    const auto known = m_lastKnownMAC.find(device.saneName);
    return known != m_lastKnownMAC.end() ? known->second : NameAddress(device.saneName);
}

OSErr ModelDescription::getMACAddressByPrinterName(const Str255& printerName, Str255& macAddress)
{
    if (!m_printersKnown)
        refreshPrinters();
    const Printer* printer = findPrinter(printerName.utf8());
    if (!printer)
        return fnfErr;
    macAddress = Str255(macAddressOf(printer->device));
    return noErr;
}

OSErr ModelDescription::getMACAddressByDSName(const Str255& dsName, Str255& macAddress)
{
    if (!m_printersKnown)
        refreshPrinters();
    for (const Printer& printer : m_printers) {
        if (printer.device.saneName == dsName.utf8()) {
            macAddress = Str255(macAddressOf(printer.device));
            return noErr;
        }
    }
    return fnfErr;
}

std::string ModelDescription::selectedDeviceName() const
{
    std::error_code ec;
    // A missing file, an unreadable one and one without a device name all give an empty string,
    // which the caller treats as no selection.
    if (!std::filesystem::exists(m_scanSelectFile, ec))
        return {};
    const plist::ReadResult result = plist::readFile(m_scanSelectFile, 64 * 1024);
    if (!result.ok())
        return {};
    return result.value.toMap().value(QStringLiteral("DeviceName")).toString().toStdString();
}

OSErr ModelDescription::getMACAddressByScanSelectPlist(Str255& macAddress)
{
    std::error_code ec;
    if (!std::filesystem::exists(m_scanSelectFile, ec))
        return fnfErr;
    const plist::ReadResult result = plist::readFile(m_scanSelectFile, 64 * 1024);
    if (!result.ok())
        return ioErr;
    const QVariantMap selection = result.value.toMap();
    const QString address = selection.value(QStringLiteral("MACAddress")).toString();
    static const QRegularExpression twelveHex(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    // An address stored in the file is used directly and put in upper case, as the other sources
    // give it. Anything else falls through to the device name, whose printer must then be in the
    // list.
    if (twelveHex.match(address).hasMatch()) {
        macAddress = Str255(address.toUpper());
        return noErr;
    }
    const QString device = selection.value(QStringLiteral("DeviceName")).toString();
    if (device.isEmpty())
        return fnfErr;
    return getMACAddressByDSName(Str255(device), macAddress);
}

OSErr ModelDescription::getPrinterNameByScanSelectPlist(Str255& printerName, Str255& dbFileName)
{
    const std::string device = selectedDeviceName();
    if (device.empty())
        return fnfErr;
    // Refreshes even if a list is known, so that a scanner selected after the last listing can be
    // found.
    refreshPrinters();
    for (const Printer& printer : m_printers) {
        if (printer.device.saneName == device) {
            printerName = Str255(printer.printerName);
            dbFileName = Str255(m_models[printer.model]->dbFileName);
            return noErr;
        }
    }
    return fnfErr;
}

void ModelDescription::updateDBDescMACAddress()
{
    refreshPrinters();
    // Called for its side effect: macAddressOf records each address found in the neighbour table,
    // while the returned value is not needed.
    for (const Printer& printer : std::vector<Printer>(m_printers))
        macAddressOf(printer.device);
}

QString ModelDescription::getScannerSelectorPath() const
{
    // The environment variable replaces the default path and is not merely tried first. If it
    // names something that is not an executable file, the result is empty and the program's own
    // folder is not searched.
    QString path = qEnvironmentVariable("ORVELLO_SCANSELECT");
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/orvello-scanselect");
    const QFileInfo program(path);
    return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

bool ModelDescription::isNetworkDriveAvailable() const
{
    const ModelEntry* model = current();
    // Both the model and the attached device must qualify. A model chosen without a device, or one
    // attached by a non-network connection, has no drive to offer.
    return model && model->networkDrive && m_currentDevice && m_currentDevice->network;
}

QString ModelDescription::getNetworkDriveURL() const
{
    const ModelEntry* model = current();
    if (!isNetworkDriveAvailable() || model->networkDriveURL.isEmpty())
        return {};
    const std::string host = hostOf(m_currentDevice->saneName);
    // The stored URL is a template whose place marker is filled with the scanner's IPv4 address. A
    // device name without such an address gives no URL.
    return host.empty() ? QString() : model->networkDriveURL.arg(QString::fromStdString(host));
}

QString ModelDescription::retryMakeNetworkDriveURL(const QString& failedURL) const
{
    const ModelEntry* model = current();
    if (!isNetworkDriveAvailable() || model->networkDriveRetryURL.isEmpty())
        return {};
    const std::string host = hostOf(m_currentDevice->saneName);
    const QString retry = model->networkDriveRetryURL.arg(QString::fromStdString(host));
    // Returning the URL that has just failed would send the caller round in a circle, so an equal
    // one counts as having no alternative.
    return host.empty() || retry == failedURL ? QString() : retry;
}

int ModelDescription::getMemCardProductIDList(std::span<std::uint32_t> productIDs) const
{
    const ModelEntry* model = current();
    if (!model)
        return 0;
    // The count is bounded by the stored list, the caller's buffer and kMaxCardIDs, so with 5
    // stored and room for 3 at most the first 3 are copied.
    const std::size_t count =
        std::min({model->memCardProductIDs.size(), productIDs.size(), static_cast<std::size_t>(kMaxCardIDs)});
    std::copy_n(model->memCardProductIDs.begin(), count, productIDs.begin());
    return static_cast<int>(count);
}

bool ModelDescription::getHelpFilePath(QString& path, QString& bookName) const
{
    const ModelEntry* model = current();
    if (!model || model->helpBook.isEmpty())
        return false;
    const auto index = ResourceDir() / "help" / model->helpBook.toStdString() / "index.html";
    std::error_code ec;
    // The page must exist before either output is written, so both keep their former values when
    // the answer is false.
    if (!std::filesystem::is_regular_file(index, ec))
        return false;
    path = QString::fromStdString(index.string());
    bookName = model->helpBook;
    return true;
}

int ModelDescription::isSFS() const
{
    const ModelEntry* model = current();
    // Without a current model the answer is 2, not 0, so callers must not treat the result as a
    // plain boolean.
    return model ? model->sfs : 2;
}

OSErr ModelDescription::getApplicationListFromDBFile(
    const Str255& dbFileName, const Str255& /*printerName*/, std::span<DBApplInfo> appList) const
{
    const std::optional<std::size_t> found = findModel(dbFileName);
    if (!found)
        return dbNotFoundErr;
    const ModelEntry& model = *m_models[*found];
    // Every slot of the caller's array is written. Those beyond the model's applications or beyond
    // kNumDBApplications get an empty DBApplInfo, so no earlier content survives.
    for (std::size_t i = 0; i < appList.size(); ++i)
        appList[i] = i < model.applications.size() && i < kNumDBApplications ? model.applications[i] : DBApplInfo {};
    return noErr;
}

OSErr ModelDescription::getPDFPMApplicationInfo(QString& desktopId) const
{
    const ModelEntry* model = current();
    if (!model || model->pageLayoutApplication.isEmpty())
        return fnfErr;
    desktopId = model->pageLayoutApplication;
    return noErr;
}

int ModelDescription::isOriginTypeLeftBack(const Str255& printerName) const
{
    // A listed printer answers for its own model, whichever model is current. An unknown name
    // falls back on the current model and then on 0. The list is used as it stands, without a
    // refresh.
    if (const Printer* printer = findPrinter(printerName.utf8()))
        return m_models[printer->model]->originType;
    const ModelEntry* model = current();
    return model ? model->originType : 0;
}

bool ModelDescription::queryAvaliableForScan(int scanMode) const
{
    const ModelEntry* model = current();
    return model && std::find(model->scanModes.begin(), model->scanModes.end(), scanMode) != model->scanModes.end();
}

bool ModelDescription::queryAvailablePushScan(int pushType) const
{
    const ModelEntry* model = current();
    return model && std::find(model->pushTypes.begin(), model->pushTypes.end(), pushType) != model->pushTypes.end();
}

bool ModelDescription::queryAvailablePushScanOperation(int pushType, int operation) const
{
    // The first test also guarantees a current model, so current() can be dereferenced below and
    // in the push scan getters that call this function.
    if (!queryAvailablePushScan(pushType) || operation < 0 || operation > 15)
        return false;
    for (const QVariant& item : current()->pushOperations.value(number(pushType)).toList()) {
        if (item.toLongLong() == operation)
            return true;
    }
    return false;
}

int ModelDescription::getHighSpeedScan(std::span<int> buffer, int& defaultHighSpeedScan) const
{
    const ModelEntry* model = current();
    if (!model || model->highSpeedScan.isEmpty())
        return -1;
    // The list is stored directly on the model and does not vary with scan mode or context, so no
    // wildcard lookup is needed.
    return fillNumbers(model->highSpeedScan, 0, 15, kMaxOnOff, buffer, &defaultHighSpeedScan);
}

int ModelDescription::getPushScanSupportedFiles(std::span<OSType> buffer, int pushType, int operation) const
{
    if (!queryAvailablePushScanOperation(pushType, operation))
        return -1;
    // The final true limits the result to file formats known to isFileCode. The launch application
    // getter passes false, since its codes name programs.
    return fillCodes(LookupWildcard(current()->pushSupportedFiles, {number(pushType), number(operation)}),
        kMaxFileCodes, buffer, true);
}

int ModelDescription::getPushScanLaunchApps(std::span<OSType> buffer, int pushType, int operation) const
{
    if (!queryAvailablePushScanOperation(pushType, operation))
        return -1;
    return fillCodes(LookupWildcard(current()->pushLaunchApps, {number(pushType), number(operation)}), kMaxApplications,
        buffer, false);
}

int ModelDescription::getOneClickSupportedFiles(std::span<OSType> buffer, OSType& defaultItem, int oneClickKind) const
{
    const ModelEntry* model = current();
    if (!model)
        return -1;
    const QVariantMap entry = LookupWildcard(model->oneClickSupportedFiles, {number(oneClickKind)}).toMap();
    if (entry.isEmpty())
        return -1;
    const int count = fillCodes(entry.value(QStringLiteral("List")), kMaxFileCodes, buffer, true);
    const OSType wanted = FourCharFromText(entry.value(QStringLiteral("Default")).toString().toStdString());
    // fillCodes gives -1 if the entry has no list. Taking that as zero keeps the end of the search
    // range from falling before the start of the buffer.
    const auto end = buffer.begin() + std::max(count, 0);
    // Follows the rule of fillNumbers: a default that was filtered out or did not fit gives way to
    // the first code, or to 0 if there is none.
    defaultItem = std::find(buffer.begin(), end, wanted) != end ? wanted : (count > 0 ? buffer[0] : 0);
    return count;
}

int ModelDescription::getOneClickLaunchApps(std::span<OSType> buffer, int oneClickKind) const
{
    const ModelEntry* model = current();
    if (!model)
        return -1;
    return fillCodes(
        LookupWildcard(model->oneClickLaunchApps, {number(oneClickKind)}), kMaxApplications, buffer, false);
}

int ModelDescription::getKxButtonList(std::span<int> buffer, int& defaultKxButton, int oneClickKind) const
{
    const ModelEntry* model = current();
    if (!model)
        return -1;
    return fillNumbers(
        LookupWildcard(model->kxButtons, {number(oneClickKind)}), 0, 15, kMaxOnOff, buffer, &defaultKxButton);
}

int ModelDescription::getTypeList(
    int scanMode, OSType sig, std::span<int> buffer, int& defaultType, int oneClickKind) const
{
    if (!queryAvaliableForScan(scanMode))
        return -1;
    // The keys run from scan mode through context to one-click kind. There is no colour type among
    // them, because this list is what offers the types, 0 to 8, that the other lists are then
    // asked about.
    return fillNumbers(lookupList(*current(), "Types", {number(scanMode), context(sig), number(oneClickKind)}), 0, 8,
        kMaxTypes, buffer, &defaultType);
}

int ModelDescription::getTypeListForADFPushScan(
    int operation, OSType sig, std::span<int> buffer, int& defaultType) const
{
    // Push scans from the feeder depend on scan mode 1 being offered, and the operation takes the
    // scan mode's place as the first key.
    if (!queryAvaliableForScan(1))
        return -1;
    return fillNumbers(lookupList(*current(), "TypesForADFPushScan", {number(operation), context(sig)}), 0, 8,
        kMaxTypes, buffer, &defaultType);
}

// The common path of the lists that depend on colour type. It checks the list name, the scan mode
// and the type before it touches the model, then looks up the best entry and filters it by the row
// in kListRanges. The default is written only if an entry was found.
int ModelDescription::listQuery(const char* list, int scanMode, OSType sig, int colorType, int oneClickKind,
    std::span<int> buffer, int& defaultValue) const
{
    const ListRange* range = rangeOf(list);
    if (!range || !queryAvaliableForScan(scanMode) || colorType < 0 || colorType > 8)
        return -1;
    const QVariant stored =
        lookupList(*current(), list, {number(scanMode), context(sig), number(colorType), number(oneClickKind)});
    return fillNumbers(stored, range->low, range->high, range->limit, buffer, &defaultValue);
}

int ModelDescription::getSizeList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultSize, int oneClickKind) const
{
    return listQuery("Sizes", scanMode, sig, colorType, oneClickKind, buffer, defaultSize);
}

int ModelDescription::getSizeList_ADFAuto(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultSize, int oneClickKind) const
{
    // Stored sizes alone are not enough: the model must also declare the feature for this mode and
    // context, or the list is withheld.
    if (!isADFAutoAvailable(scanMode, sig))
        return -1;
    return listQuery("SizesADFAuto", scanMode, sig, colorType, oneClickKind, buffer, defaultSize);
}

int ModelDescription::getSizeList_Merge(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultSize, int oneClickKind) const
{
    if (!isMergeAvailable(scanMode, sig))
        return -1;
    return listQuery("SizesMerge", scanMode, sig, colorType, oneClickKind, buffer, defaultSize);
}

int ModelDescription::getResolusionList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultResolution, int oneClickKind) const
{
    return listQuery("Resolutions", scanMode, sig, colorType, oneClickKind, buffer, defaultResolution);
}

int ModelDescription::getColorModeList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultColor, int oneClickKind) const
{
    return listQuery("ColorModes", scanMode, sig, colorType, oneClickKind, buffer, defaultColor);
}

int ModelDescription::getMoireList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultMoire, int oneClickKind) const
{
    return listQuery("Moire", scanMode, sig, colorType, oneClickKind, buffer, defaultMoire);
}

int ModelDescription::getOutlineList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultOutline, int oneClickKind) const
{
    return listQuery("Outline", scanMode, sig, colorType, oneClickKind, buffer, defaultOutline);
}

int ModelDescription::getPreviewList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultPreview, int oneClickKind) const
{
    return listQuery("Preview", scanMode, sig, colorType, oneClickKind, buffer, defaultPreview);
}

int ModelDescription::getDirectionDetectionList(int scanMode, OSType sig, int colorType, std::span<int> buffer,
    int& defaultDirectionDetection, int oneClickKind) const
{
    // Text direction comes from the OCR engine's orientation data.
    if (!IsOcrDataInstalled(QStringLiteral("osd")))
        return -1;
    return listQuery("DirectionDetection", scanMode, sig, colorType, oneClickKind, buffer, defaultDirectionDetection);
}

int ModelDescription::getTiltCorrectionList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultTiltCorrection, int oneClickKind) const
{
    return listQuery("TiltCorrection", scanMode, sig, colorType, oneClickKind, buffer, defaultTiltCorrection);
}

int ModelDescription::getShadowList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultShadow, int oneClickKind) const
{
    return listQuery("Shadow", scanMode, sig, colorType, oneClickKind, buffer, defaultShadow);
}

int ModelDescription::getPreventShowThroughList(
    int scanMode, OSType sig, int colorType, std::span<int> buffer, int& defaultPrevent, int oneClickKind) const
{
    return listQuery("PreventShowThrough", scanMode, sig, colorType, oneClickKind, buffer, defaultPrevent);
}

bool ModelDescription::isADFAutoAvailable(int scanMode, OSType sig) const
{
    return queryAvaliableForScan(scanMode) && hasModeKey(current()->adfAuto, scanMode, sig);
}

bool ModelDescription::isMergeAvailable(int scanMode, OSType sig) const
{
    // The scan mode test comes first because it also ensures that current() is not null.
    return queryAvaliableForScan(scanMode) && hasModeKey(current()->merge, scanMode, sig);
}

void ModelDescription::getCustomSize(
    float& mmLeft, float& mmTop, float& mmRight, float& mmBottom, std::uint8_t& unitType) const
{
    const ModelEntry* model = current();
    // With no model chosen the area is an A4 page, 210 by 297 millimetres, starting at the top
    // left corner.
    const std::array<float, 4> size = model ? model->customSize : std::array<float, 4> {0, 0, 210, 297};
    mmLeft = size[0];
    mmTop = size[1];
    mmRight = size[2];
    mmBottom = size[3];
    // The unit follows the user's locale, 0 for metric and 1 otherwise. The four lengths are not
    // converted and stay in millimetres in both cases.
    unitType = QLocale().measurementSystem() == QLocale::MetricSystem ? 0 : 1;
}

} // namespace platform
