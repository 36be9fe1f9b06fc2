/*
 * Keeps the preferences in one in-memory map, m_root, which is read from disk on first use and
 * written back as a whole. Getters and setters pass through ensureLoaded first, since a setter
 * working on an unread map would replace the saved settings with an almost empty set. Setters
 * change m_root and call store, which saves at once or, while a ChangeBatch is open, only notes
 * that a write is due. The numeric readers check type and range, so an unusable stored value turns
 * into a default.
 */
#include "platform/setora/PreferenceManager.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/setora/Logging.h"

#include <QVariantList>
#include <limits>

namespace platform {
namespace {

const QString kGeneralPref = QStringLiteral("GeneralPref");
const QString kObjects = QStringLiteral("Objects");
const QString kState = QStringLiteral("State");
const QString kWinPos = QStringLiteral("WinPos");
const QString kSubWinSize = QStringLiteral("SubWinSize");
const QString kLastPrinter = QStringLiteral("currentPrinterName");
const QString kLastDatabase = QStringLiteral("currentDBFileName");

std::unique_ptr<PreferenceManager>& sharedSlot()
{
    static std::unique_ptr<PreferenceManager> manager;
    return manager;
}

PreferenceManager::SaveFailureHandler& saveFailureHandler()
{
    static PreferenceManager::SaveFailureHandler handler;
    return handler;
}

// Decides what setPrefObject may keep. Lists and maps are searched to any depth, and a single
// unsupported item, an invalid QVariant included, rejects the whole value; an empty list or map
// passes.
bool isPlistValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray: return true;
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList()) {
            if (!isPlistValue(item))
                return false;
        }
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!isPlistValue(it.value()))
                return false;
        }
        return true;
    }
    default: return false;
    }
}

} // namespace

PreferenceManager* PreferenceManager::sharedManager()
{
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<PreferenceManager>(ConfigFolder() / "Preferences.plist");
    return slot.get();
}

PreferenceManager* PreferenceManager::sharedManagerWithoutInit()
{
    return sharedSlot().get();
}

void PreferenceManager::resetSharedManager()
{
    sharedSlot().reset();
}

PreferenceManager::PreferenceManager(std::filesystem::path file)
    : m_file(std::move(file))
{
}

void PreferenceManager::setSaveFailureHandler(SaveFailureHandler handler)
{
    saveFailureHandler() = std::move(handler);
}

// Const because getters trigger the load, which is why m_file, m_root and m_loaded are mutable. An
// empty result still counts as loaded, so a manager reads the disk only once.
void PreferenceManager::ensureLoaded() const
{
    if (m_loaded)
        return;
    m_root = m_file.load();
    m_loaded = true;
}

// A null manager makes the batch do nothing, which suits the result of sharedManagerWithoutInit().
// Any other manager must outlive the batch, because the destructor uses the stored pointer.
PreferenceManager::ChangeBatch::ChangeBatch(PreferenceManager* manager)
    : m_manager(manager)
{
    if (m_manager)
        ++m_manager->m_openBatches;
}

PreferenceManager::ChangeBatch::~ChangeBatch()
{
    // The count drops before it is tested. With two nested batches the inner end goes from 2 to 1
    // and returns; the outer end reaches 0 and writes, provided a change was held back in between.
    if (!m_manager || --m_manager->m_openBatches > 0 || !m_manager->m_heldBack)
        return;
    m_manager->m_heldBack = false;
    m_manager->store();
}

OSErr PreferenceManager::store()
{
    // Inside a batch noErr means only that the write is postponed. If it fails later, the log and
    // the handler learn of it, not this caller.
    if (m_openBatches > 0) {
        m_heldBack = true;
        return noErr;
    }
    const OSErr error = m_file.save(m_root);
    if (error == noErr)
        return noErr;
    qCWarning(lcSetora) << "could not write the preferences:" << error;
    // Once is enough: every later change would fail the same way.
    if (!m_saveFailureReported && saveFailureHandler()) {
        // Set before the call, so a handler that changes a preference itself is not entered again.
        // While no handler is installed the flag stays false, and one installed later still hears
        // of the next failure.
        m_saveFailureReported = true;
        saveFailureHandler()(error);
    }
    return error;
}

OSErr PreferenceManager::createNewPrefFile()
{
    ensureLoaded();
    std::error_code ec;
    // Loading comes first because it moves a damaged file aside; the path is then free and a fresh
    // file is written here.
    if (std::filesystem::exists(m_file.path(), ec))
        return noErr;
    return store();
}

void PreferenceManager::getPref(GeneralPref& pref) const
{
    ensureLoaded();
    pref = GeneralPrefFromMap(m_root.value(kGeneralPref).toMap());
}

void PreferenceManager::setPref(const GeneralPref& pref)
{
    ensureLoaded();
    m_root.insert(kGeneralPref, GeneralPrefToMap(pref));
    store();
}

QVariant PreferenceManager::prefObjectForKey(const QString& key) const
{
    ensureLoaded();
    return m_root.value(kObjects).toMap().value(key);
}

void PreferenceManager::setPrefObject(const QVariant& object, const QString& key)
{
    ensureLoaded();
    QVariantMap objects = m_root.value(kObjects).toMap();
    // An invalid QVariant deletes the key. A value that isPlistValue refuses leaves the old entry
    // as it was and writes nothing.
    if (!object.isValid()) {
        objects.remove(key);
    } else if (!isPlistValue(object)) {
        qCWarning(lcSetora) << "preference" << key << "holds a value a property list cannot keep; not stored";
        return;
    } else {
        objects.insert(key, object);
    }
    m_root.insert(kObjects, objects);
    store();
}

Str255 PreferenceManager::lastSelectedPrinter() const
{
    return Str255(stateSection().value(kLastPrinter).toString());
}

Str255 PreferenceManager::lastSelectedDatabase() const
{
    return Str255(stateSection().value(kLastDatabase).toString());
}

Rect PreferenceManager::winPos() const
{
    ensureLoaded();
    const QVariantList values = m_root.value(kWinPos).toList();
    Rect rect;
    if (values.size() != 4)
        return rect;
    std::int16_t parts[4] {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const qint64 value = values[i].toLongLong(&ok);
        // One bad entry voids the whole rectangle, so stored and default edges are never mixed. A
        // stored 40000, for example, exceeds the 16-bit limit of 32767 and would turn negative in
        // the cast.
        if (!ok || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            return Rect {};
        parts[i] = static_cast<std::int16_t>(value);
    }
    return Rect {parts[0], parts[1], parts[2], parts[3]};
}

void PreferenceManager::setWinPos(const Rect& position)
{
    ensureLoaded();
    // winPos hands the four numbers to Rect in this same order, so the two must change together.
    m_root.insert(kWinPos,
        QVariantList {qint64(position.top), qint64(position.left), qint64(position.bottom), qint64(position.right)});
    store();
}

QSizeF PreferenceManager::subWinSize() const
{
    ensureLoaded();
    const QVariantList values = m_root.value(kSubWinSize).toList();
    if (values.size() != 2)
        return {};
    const double width = values[0].toDouble();
    const double height = values[1].toDouble();
    // Negated as a whole so that NaN, for which every comparison is false, is refused too. An
    // entry that is no number reads as 0 and fails as well; the caller then gets an invalid
    // QSizeF.
    if (!(width > 0 && height > 0 && width < 100000 && height < 100000))
        return {};
    return {width, height};
}

void PreferenceManager::setSubWinSize(QSizeF size)
{
    ensureLoaded();
    m_root.insert(kSubWinSize, QVariantList {size.width(), size.height()});
    store();
}

qint64 PreferenceManager::number(const QString& key, qint64 low, qint64 high, qint64 fallback) const
{
    ensureLoaded();
    bool ok = false;
    const qint64 value = m_root.value(key).toLongLong(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

void PreferenceManager::setNumber(const QString& key, qint64 value)
{
    ensureLoaded();
    m_root.insert(key, value);
    store();
}

// Builds a getter and setter on top of number and setNumber. #getter makes the getter's own name
// the stored key, so renaming a getter loses the values saved under the old name. An out-of-range
// entry reads as 0: a stored 70000 for the 16-bit separateMode_MyBox gives 0, where a bare cast
// would give 4464.
#define ORVELLO_INT_PREF(getter, setter, type)                                                                         \
    type PreferenceManager::getter() const                                                                             \
    {                                                                                                                  \
        return static_cast<type>(                                                                                      \
            number(QStringLiteral(#getter), std::numeric_limits<type>::min(), std::numeric_limits<type>::max(), 0));   \
    }                                                                                                                  \
    void PreferenceManager::setter(type value)                                                                         \
    {                                                                                                                  \
        setNumber(QStringLiteral(#getter), value);                                                                     \
    }

ORVELLO_INT_PREF(sortKind_MyBox, setSortKind_MyBox, std::int32_t)
ORVELLO_INT_PREF(sortKind_Folder, setSortKind_Folder, std::int32_t)
ORVELLO_INT_PREF(sortKind_History, setSortKind_History, std::int32_t)
ORVELLO_INT_PREF(sortKind_MemCard, setSortKind_MemCard, std::int32_t)
ORVELLO_INT_PREF(separateMode_MyBox, setSeparateMode_MyBox, std::int16_t)
ORVELLO_INT_PREF(separateMode_History, setSeparateMode_History, std::int16_t)
ORVELLO_INT_PREF(separateMode_MemCard, setSeparateMode_MemCard, std::int16_t)

#undef ORVELLO_INT_PREF

QVariantMap PreferenceManager::stateSection() const
{
    ensureLoaded();
    return m_root.value(kState).toMap();
}

// Replaces the section whole, including the names that lastSelectedPrinter and
// lastSelectedDatabase read from it. To change one field, start from stateSection() and pass the
// full map back.
OSErr PreferenceManager::setStateSection(const QVariantMap& section)
{
    ensureLoaded();
    m_root.insert(kState, section);
    return store();
}

} // namespace platform
