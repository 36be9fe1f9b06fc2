#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The application-launch layer: which installed application serves each
// purpose of the program (photo printing, disc labels, editing, OCR, mail),
// and handing files to it. Applications are freedesktop desktop entries
// (~/.local/share/applications, then the system's data folders); a plain
// executable stands for itself. Files always travel as separate arguments of
// an argument vector, never through a shell.

namespace platform {

class ModelDescription;

// Purposes the program asks applications for.
enum KickoraPurpose : std::int32_t {
    kPurposePhotoPrint = 1,
    kPurposeDiscLabel = 2,
    kPurposeImageEdit = 3,
    kPurposeOCR = 4,
};

// One registered application.
struct ApplInfo {
    std::uint8_t enable = 0; // non-zero when an application serves the purpose
    std::uintptr_t alisH = 0; // non-zero when the application's file is known
    FSSpec spec; // the application's desktop file or executable
    OSType type = 0; // 'APPL' for applications
    OSType creator = 0;
    std::array<OSType, 3> supportedFileTypes {}; // 'JPEG', 'TIFF', 'PICT', 'PDF '
    std::uint8_t supportPluralFiles = 0; // opens several files with one start
    std::int32_t supportedBitSample = 0; // lowest bits per pixel it accepts
    QString appFileName;
    QString appDispName;
    std::uint8_t bVersionInvalid = 0; // always 0 here
};

// One entry of the mail-application list.
struct MailApplEntry {
    std::uint8_t preselectable = 0; // non-zero when the entry may be preselected
    std::int32_t id = 0; // the MailerKind callers store
    std::uint8_t missing = 0; // its file has gone
    FSSpec file; // desktop file or executable
};

using MailApplList = std::vector<MailApplEntry>;

class Kickora {
public:
    Kickora();

    // Loads the registry for the printer's database; YES when ready.
    bool initializeAppInfo(ModelDescription* database);

    // The application serving `purpose` (1 to 4). NO when none is registered.
    bool getLaunchApplInfo(std::int32_t purpose, ApplInfo* applInfomation) const;
    // The application of a creator code ('TUVA', 'ZWTA', 'EDJO', 'OXBE', …).
    bool getApplInfoByCreator(OSType creator, ApplInfo* applInfomation) const;
    // 1 photo print, 2 disc label, 3 edit, 4 OCR; 0 for an unknown creator.
    std::int32_t getPurposeIDFromCreator(OSType creator) const;
    // The display name of the purpose's application, for messages and tips;
    // empty when none is registered.
    QString getLaunchAppl_Code2InstallName(std::int32_t purpose) const;
    // The purpose has an application configured.
    bool enableAppl(std::int32_t purpose) const;
    // The purpose's application is installed (its entry found, TryExec passes).
    bool existAppl(std::int32_t purpose) const;

    // Starts the record's application with the files: 0 when started, non-zero
    // otherwise. Entries with %f start once per file, %F/%U once for all.
    OSErr sendOpenDocumentToSig_ApplInfo(
        const ApplInfo& applInfo, std::span<const FSSpec> docFSBuffer, std::int32_t numDocs) const;

    // The product family's photo-printing application, when the registry marks one.
    bool isQPXExAtPath(const QString& path) const;
    // Starts it with the paths; mode 4 photo print, 0 album print.
    OSErr launchQPXEx(std::int32_t mode, const QStringList& docs) const;

    // Mail applications: entries handling mailto, the default first, then
    // what the user added.
    void updateMailApplInfo(ModelDescription* database);
    const MailApplList* mailApplH() const { return m_mailList ? &*m_mailList : nullptr; }
    std::int32_t mailApplEntry() const { return m_mailList ? std::int32_t(m_mailList->size()) : 0; }
    void createMailApplH();
    // An independent copy; none without a list.
    std::optional<MailApplList> copyMailApplInfo(const MailApplList* list) const;
    void diaposeMailApplInfo(std::optional<MailApplList>& list, bool deleteAliasInfo) const;
    // The edited list becomes the stored one.
    void setNewMailApplH(const MailApplList& list, std::int32_t numEntries);
    // Appends an entry for a desktop file or executable; 0 on success.
    OSErr addMailApplInfoByFS(MailApplList* list, const FSSpec& applFS) const;
    OSErr removeMailApplInfoByFS(MailApplList* list, std::int32_t delOffset, bool deleteAliasInfo) const;
    // The record of the mail application with that id; NO when none.
    bool getMailerApplSpec(ApplInfo* applInfo, std::int32_t mailerKind) const;
    // Hands the files to the desktop's own mail program (xdg-email), for when
    // the user chose none: 0 when started; appLaunchErr when the desktop has
    // no mail program or no mail helper.
    OSErr sendDocumentsToDesktopMailer(std::span<const FSSpec> docFSBuffer, std::int32_t numDocs) const;

private:
    std::optional<MailApplList> m_mailList;
};

} // namespace platform
