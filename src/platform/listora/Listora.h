#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/listora/PicData.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace platform {

// The records of one picture list, side by side in one block that callers
// edit in place between hLock and hUnlock. Callers keep indexes, never
// pointers, across anything that adds or reorders records. One list at a
// time is current.
class Listora {
public:
    // `entries` records, record i naming picture i of an import object
    // (cacheIndex i); 0 for lists that add their records later.
    Listora(std::int32_t entries, OSErr* error, void* view);
    ~Listora();
    Listora(const Listora&) = delete;
    Listora& operator=(const Listora&) = delete;

    static Listora* currentListora();
    static void setCurrentListora(Listora* list);

    void setParentView(void* view) { m_parentView = view; }
    void* parentView() const { return m_parentView; }

    // The first record; null while the list holds none.
    PicData* getPicDataH() { return m_records.empty() ? nullptr : m_records.data(); }
    const PicData* getPicDataH() const { return m_records.empty() ? nullptr : m_records.data(); }
    PicData* getPicDataP() { return getPicDataH(); }
    void hLock();
    void hUnlock();
    bool isLocked() const { return m_lockCount > 0; }

    std::int32_t numOfPicDataHEntry() const { return std::int32_t(m_records.size()); }
    std::int32_t numOfItems() const { return numOfPicDataHEntry(); }
    std::int32_t numOfCheckedItems() const;
    std::int32_t numOfSelectedItems() const;
    // The first selected record, -1 none.
    std::int32_t selectedTopItem() const;
    // The selected record the status bar names when exactly one is selected; -1 otherwise.
    std::int32_t firstSelectedItem() const;
    // The record's path; a null string outside the list.
    QString path(std::int32_t index) const;

    // Adopts `records` (the caller has built them from the old block) and
    // answers the first record to use from then on.
    PicData* changePicDataH(std::vector<PicData> records);
    // Puts the records in a new order in place: place k receives the record
    // that was at order[k]. Anything but a permutation of the list is refused.
    bool reorder(const std::vector<std::int32_t>& order);

    void addSearchedFiles(const std::vector<FSSpec>& files, std::int32_t count);
    // Appends a placeholder for a page being scanned; noErr.
    OSErr addScanningImage(const QImage& page, std::int32_t imageID);
    OSErr addScanningFiles(const std::vector<FSSpec>& files, std::int32_t count);
    // Moves the placeholder of `imageID` to `sortOffset` (clamped to the list).
    void sortScanningImage(const QImage& page, std::int32_t imageID, std::int32_t sortOffset);
    // Keeps the first `keep` records.
    void deleteScanningImage(std::int32_t keep);
    // Kind 4: turned, mirrored or trimmed; kind 0: trimmed.
    static bool isRetouchImage(std::int32_t index, const PicData* first, int kind);

    // The image list's own edits: copies keep their itemID; indexes are clamped.
    void addData(const PicData& record);
    void insertData(const PicData& record, std::int32_t index);
    // Removes the first record with that path.
    void deleteData(const QString& path);
    void deleteAll();

    static std::int32_t nextItemID();

private:
    PicData newRecord() const;
    PicData recordForFile(const FSSpec& file) const;

    std::vector<PicData> m_records;
    void* m_parentView = nullptr;
    int m_lockCount = 0;
    const PicData* m_lockedAt = nullptr;
};

// Locks a list for one pass over its records.
class ListoraLock {
public:
    explicit ListoraLock(Listora* list)
        : m_list(list)
    {
        if (m_list)
            m_list->hLock();
    }
    ~ListoraLock()
    {
        if (m_list)
            m_list->hUnlock();
    }
    ListoraLock(const ListoraLock&) = delete;
    ListoraLock& operator=(const ListoraLock&) = delete;

private:
    Listora* m_list;
};

} // namespace platform
