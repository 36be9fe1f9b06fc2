/*
 * Copies the editable EXIF items between records, turns them into a storable map and back, and
 * keeps the state of one opening of the settings. The session copies the list's items into working
 * records when it is made, and apply copies them back, so the list stays unchanged in between. A
 * file index leads through m_fileList to an item ID, which is the index into the list.
 */
#include "dialogs/ExifSettingRecords.h"

#include <QDateTime>
#include <QVariantList>

namespace dialogs {

using platform::MFPEXIFManager;

void CopyEditableExifItems(const MFPEXIFManager& from, MFPEXIFManager& to)
{
    to.setTitle(from.title());
    to.setArtist(from.artist());
    to.setCreateDate(from.createDate());
    to.setSceneType(from.sceneType());
    to.setExposureMode(from.exposureMode());
    to.setShutterSpeed(from.shutterSpeed());
    to.setAperture(from.aperture());
    to.setFlash(from.flash());
    to.setISOSpeed(from.ISOSpeed());
    to.setUserComment(from.userComment());
    // The flags are copied along with the values, so an item that is off on the source is switched
    // off on the target as well.
    for (int tag = 0; tag < platform::kExifItemCount; ++tag)
        to.setExifItemEnabled(from.isExifItemEnabledAtTag(tag), tag);
}

QString ExifSettingKey()
{
    return QStringLiteral("ExifSetting");
}

QVariantMap ExifSettingToStored(const MFPEXIFManager& record)
{
    QVariantList useItem;
    // A flag's position in the list is its tag, so the order of the tags is part of the stored
    // form.
    for (int tag = 0; tag < platform::kExifItemCount; ++tag)
        useItem << record.isExifItemEnabledAtTag(tag);
    return {
        {QStringLiteral("Title"), record.title()},
        {QStringLiteral("Artist"), record.artist()},
        {QStringLiteral("OriginalDate"), record.createDate()},
        {QStringLiteral("SceneType"), record.sceneType()},
        {QStringLiteral("ExposureMode"), record.exposureMode()},
        {QStringLiteral("ShutterSpeed"), record.shutterSpeed()},
        {QStringLiteral("Aperture"), record.aperture()},
        {QStringLiteral("Flash"), record.flash()},
        {QStringLiteral("ISOSpeed"), record.ISOSpeed()},
        {QStringLiteral("UserComment"), record.userComment()},
        {QStringLiteral("UseItem"), useItem},
    };
}

void ExifSettingFromStored(const QVariant& stored, MFPEXIFManager& record)
{
    // Covers the first use as well: with nothing stored the variant is no map, and the record
    // keeps its values.
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = stored.toMap();
    const auto has = [&map](const char* key, QMetaType::Type type) {
        const auto it = map.constFind(QLatin1String(key));
        // canConvert judges by the value's type, not by its content.
        return it != map.constEnd() && it->canConvert(QMetaType(type));
    };
    const auto value = [&map](const char* key) { return map.value(QLatin1String(key)); };
    if (has("Title", QMetaType::QString))
        record.setTitle(value("Title").toString());
    if (has("Artist", QMetaType::QString))
        record.setArtist(value("Artist").toString());
    // A text can pass the type test and still hold no date, so the result is tested too before it
    // replaces the record's date.
    if (has("OriginalDate", QMetaType::QDateTime) && value("OriginalDate").toDateTime().isValid())
        record.setCreateDate(value("OriginalDate").toDateTime());
    if (has("SceneType", QMetaType::Int))
        record.setSceneType(value("SceneType").toInt());
    if (has("ExposureMode", QMetaType::Int))
        record.setExposureMode(value("ExposureMode").toInt());
    if (has("ShutterSpeed", QMetaType::Int))
        record.setShutterSpeed(value("ShutterSpeed").toInt());
    if (has("Aperture", QMetaType::Int))
        record.setAperture(value("Aperture").toInt());
    if (has("Flash", QMetaType::Bool))
        record.setFlash(value("Flash").toBool());
    if (has("ISOSpeed", QMetaType::Int))
        record.setISOSpeed(value("ISOSpeed").toInt());
    if (has("UserComment", QMetaType::QString))
        record.setUserComment(value("UserComment").toString());
    const QVariantList useItem = value("UseItem").toList();
    // A missing key gives an empty list, which fails this test. Flags are taken all together or
    // not at all, so no mix of old and stored flags arises.
    if (useItem.size() == platform::kExifItemCount) {
        for (int tag = 0; tag < platform::kExifItemCount; ++tag)
            record.setExifItemEnabled(useItem[tag].toBool(), tag);
    }
}

ExifSettingSession::ExifSettingSession(std::vector<MFPEXIFManager>& list, std::vector<int> fileList, int fileCount)
    : m_list(list)
    , m_fileList(std::move(fileList))
{
    // With no IDs given, three files get the items 0, 1 and 2.
    if (m_fileList.empty()) {
        for (int i = 0; i < fileCount; ++i)
            m_fileList.push_back(i);
    }
    // Brings the IDs to one per file: {4, 7} with three files becomes {4, 7, -1}, and surplus IDs
    // are cut off. The -1 makes listRecord answer null. A negative count gives no files.
    m_fileList.resize(std::size_t(std::max(fileCount, 0)), -1);
    m_working.resize(m_fileList.size());
    m_takeOver.assign(m_fileList.size(), false);
    // A file without a list record keeps a default working record, so the controls have something
    // to show for it.
    for (int file = 0; file < int(m_fileList.size()); ++file) {
        if (const MFPEXIFManager* record = listRecord(file))
            CopyEditableExifItems(*record, m_working[std::size_t(file)]);
    }
}

// The pointer goes straight into the list's vector, so it holds only as long as that vector is not
// resized.
MFPEXIFManager* ExifSettingSession::listRecord(int file)
{
    if (file < 0 || file >= int(m_fileList.size()))
        return nullptr;
    const int item = m_fileList[std::size_t(file)];
    return item >= 0 && item < int(m_list.size()) ? &m_list[std::size_t(item)] : nullptr;
}

void ExifSettingSession::apply()
{
    // If two files share an item ID, the later file's values remain.
    for (int file = 0; file < int(m_working.size()); ++file) {
        // Item IDs outside the list are skipped.
        if (MFPEXIFManager* record = listRecord(file))
            CopyEditableExifItems(m_working[std::size_t(file)], *record);
    }
}

} // namespace dialogs
