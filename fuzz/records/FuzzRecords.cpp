// The preference file holds the state record and the per-printer records,
// read back field by field after the property list is parsed: a damaged or
// hand-edited file must end in defaults, never in a crash.
#include "ScratchFile.h"
#include "core/settings/FileNaming.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/RecordCodec.h"
#include "core/settings/StateStore.h"
#include "platform/foundation/PropertyList.h"
#include "platform/setora/PreferenceManager.h"

#include <cstddef>
#include <cstdint>

namespace {

// Every dictionary of the tree, decoded as each kind of record. A task's
// file name is used without a dialog: its free-name search in `folder` must
// end, whatever the name holds (NUL, line breaks, direction overrides).
void decodeEverywhere(const QVariant& value, const std::filesystem::path& folder)
{
    std::vector<QVariant> pending {value};
    while (!pending.empty()) {
        const QVariant next = pending.back();
        pending.pop_back();
        if (next.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = next.toMap();
            (void)core::DecodeScanPref(map);
            if (const auto task = core::DecodeScanActionInfo(map)) {
                platform::Str255 name;
                (void)core::mfp_Util_GetSeqFileName(folder, task->fileName, platform::Str255(".pdf"), name);
            }
            (void)core::DecodePrinterPrefRecord(map);
            for (const QVariant& item : map)
                pending.push_back(item);
        } else if (next.typeId() == QMetaType::QVariantList) {
            for (const QVariant& item : next.toList())
                pending.push_back(item);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile prefs("Preferences.plist");
    const auto parsed =
        platform::plist::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!parsed.ok())
        return 0;
    decodeEverywhere(parsed.value, prefs.folder);

    // The whole file as the program reads it at start.
    if (!prefs.fill(data, size))
        return 0;
    platform::PreferenceManager manager(prefs.path);
    core::MFPGlobal global;
    core::SeedStartValues(global);
    core::readPref(manager, global);
    platform::GeneralPref pref;
    manager.getPref(pref);
    (void)manager.winPos();
    (void)manager.subWinSize();
    (void)manager.sortKind_Folder();
    (void)manager.prefObjectForKey(QStringLiteral("PushScanSaveFileNames"));
    prefs.removeOthers();
    return 0;
}
