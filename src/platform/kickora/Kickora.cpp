/*
 * Chooses installed applications for the program's purposes and starts them with files as detached
 * processes. Each lookup asks for the desktop entries anew, matches them against a built-in
 * creator table and returns an ApplInfo record. The record's spec and creator code then decide how
 * sendOpenDocumentToSig_ApplInfo builds argument vectors, which StartAll runs. The one state kept
 * between calls is the mail list: updateMailApplInfo, createMailApplH or setNewMailApplH must have
 * filled it before getMailerApplSpec can find anything. A plist of file paths carries that list
 * from one run to the next.
 */
#include "platform/kickora/Kickora.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/PropertyList.h"
#include "platform/kickora/DesktopEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcKickora, "orvello.kickora")

constexpr OSType kApplicationType = FourCharCode("APPL");
// getMailerApplSpec stamps this on its records, and sendOpenDocumentToSig_ApplInfo takes its mail
// route on seeing it. It has no row in CreatorTable, so getPurposeIDFromCreator answers 0 for it.
constexpr OSType kMailCreator = FourCharCode("emal");
// Also without a table row: getApplInfoByCreator resolves it through the default application for
// folders.
constexpr OSType kFileManagerCreator = FourCharCode("MACS");
// The MIME-style name under which desktop entries declare that they handle mailto links. It serves
// both the default lookup and the test of an entry's own MIME list.
const QString kMailScheme = QStringLiteral("x-scheme-handler/mailto");

// What the program knows of each creator code: the purpose it serves, the
// lowest depth it accepts, and desktop entries that commonly provide it.
struct CreatorInfo {
    OSType creator;
    std::int32_t purpose;
    // A fallback only: X-Orvello-BitSample in the entry overrides it.
    std::int32_t bitSample;
    // Desktop-file ids in order of preference, tried after the marked entries. With an empty list
    // the row can be served by a marked entry alone.
    QStringList candidates;
};

// Row order matters: FirstCreatorOf answers with the first row of a purpose, and getLaunchApplInfo
// tries candidates from the top down.
const std::vector<CreatorInfo>& CreatorTable()
{
    // Built once on first use and constant from then on, so the pointers CreatorEntry hands out
    // stay valid while the program runs.
    static const std::vector<CreatorInfo> table {
        {FourCharCode("QPXE"), kPurposePhotoPrint, 8, {}},
        {FourCharCode("TUVA"), kPurposeDiscLabel, 8, {QStringLiteral("glabels-3.desktop")}},
        {FourCharCode("ZWTA"), kPurposeDiscLabel, 8, {QStringLiteral("glabels-3.desktop")}},
        {FourCharCode("EDJO"), kPurposeImageEdit, 1,
            {QStringLiteral("gimp.desktop"), QStringLiteral("org.gimp.GIMP.desktop"),
                QStringLiteral("org.kde.krita.desktop"), QStringLiteral("org.kde.kolourpaint.desktop")}},
        {FourCharCode("OXBE"), kPurposeOCR, 1, {QStringLiteral("ocrfeeder.desktop")}},
        {FourCharCode("nQrT"), kPurposeOCR, 1, {QStringLiteral("ocrfeeder.desktop")}},
        {FourCharCode("XQRT"), kPurposeOCR, 1, {QStringLiteral("ocrfeeder.desktop")}},
        {FourCharCode("wTfH"), kPurposeOCR, 1, {QStringLiteral("ocrfeeder.desktop")}},
    };
    return table;
}

// Null for a code without a row, which includes the 0 that MarkedCreator gives for an unmarked
// entry.
const CreatorInfo* CreatorEntry(OSType creator)
{
    for (const CreatorInfo& info : CreatorTable()) {
        if (info.creator == creator)
            return &info;
    }
    return nullptr;
}

// The creator a purpose is known by when an entry names only the purpose.
OSType FirstCreatorOf(std::int32_t purpose)
{
    // Purpose 4 gives 'OXBE' although three more rows share it, and purpose 2 gives 'TUVA', not
    // 'ZWTA'.
    for (const CreatorInfo& info : CreatorTable()) {
        if (info.purpose == purpose)
            return info.creator;
    }
    return 0;
}

// Packs four characters with the first in the highest byte, the order FourCharCode values are
// compared in: "TUVA" becomes 0x54555641. Text of another length, the empty value of an absent key
// included, gives 0.
OSType CreatorFromText(const QString& text)
{
    const QByteArray code = text.toLatin1();
    if (code.size() != 4)
        return 0;
    // Each byte passes through uint8_t first: where char is signed, a byte above 0x7F would
    // otherwise extend its sign over the higher bytes of the code.
    return (OSType(std::uint8_t(code[0])) << 24) | (OSType(std::uint8_t(code[1])) << 16) |
        (OSType(std::uint8_t(code[2])) << 8) | OSType(std::uint8_t(code[3]));
}

// The creator an entry marks itself with (X-Orvello-Creator, or the first
// creator of its X-Orvello-Purpose); 0 when unmarked.
OSType MarkedCreator(const DesktopEntry& entry)
{
    // An explicit creator wins over the other two marks and is returned even when CreatorTable has
    // no row for it.
    if (const OSType creator = CreatorFromText(entry.value("X-Orvello-Creator")))
        return creator;
    if (entry.boolean("X-Orvello-PhotoPrint"))
        return FirstCreatorOf(kPurposePhotoPrint);
    bool ok = false;
    const int purpose = entry.value("X-Orvello-Purpose").toInt(&ok);
    // An absent or non-numeric purpose leaves ok false. A number without a table row also ends as
    // 0, through FirstCreatorOf.
    return ok ? FirstCreatorOf(purpose) : 0;
}

// A result of 0 means the type has no code here, and RecordFor skips it.
OSType FileTypeOf(const QString& mimeType)
{
    if (mimeType == QLatin1String("image/jpeg"))
        return FourCharCode("JPEG");
    if (mimeType == QLatin1String("image/tiff"))
        return FourCharCode("TIFF");
    if (mimeType == QLatin1String("image/x-pict"))
        return FourCharCode("PICT");
    // The trailing space fills the code up to its four characters.
    if (mimeType == QLatin1String("application/pdf"))
        return FourCharCode("PDF ");
    return 0;
}

// The creator comes from the caller and is not read from the entry again, because an entry found
// as a table candidate or as the file manager may carry no mark of its own.
ApplInfo RecordFor(const DesktopEntry& entry, OSType creator)
{
    ApplInfo info;
    info.enable = 1;
    info.alisH = 1;
    info.spec = FSSpec::fromPath(entry.file);
    info.type = kApplicationType;
    info.creator = creator;
    std::size_t types = 0;
    for (const QString& mime : entry.mimeTypes()) {
        const OSType type = FileTypeOf(mime);
        // FileTypeOf knows four codes but the array has three slots, so the bound is tested before
        // writing and a fourth type is dropped. The search skips repeats: JPEG, PNG, JPEG, PDF is
        // stored as 'JPEG', 'PDF ', 0.
        if (type && types < info.supportedFileTypes.size() &&
            std::find(info.supportedFileTypes.begin(), info.supportedFileTypes.end(), type) ==
                info.supportedFileTypes.end())
            info.supportedFileTypes[types++] = type;
    }
    const QString exec = entry.value("Exec");
    info.supportPluralFiles = exec.contains(QLatin1String("%F")) || exec.contains(QLatin1String("%U"));
    bool ok = false;
    const int depth = entry.value("X-Orvello-BitSample").toInt(&ok);
    const CreatorInfo* known = CreatorEntry(creator);
    // The entry's own number comes first, then the table row, then 1. For 'TUVA' that is 16 with
    // X-Orvello-BitSample=16 and 8 without the key.
    info.supportedBitSample = ok ? depth : (known ? known->bitSample : 1);
    info.appFileName = QFileInfo(entry.file).fileName();
    info.appDispName = entry.name();
    return info;
}

// A stable id for a mail entry: the same application keeps its id between
// runs, so a stored choice finds it again.
std::int32_t MailIdFor(const QString& key)
{
    // FNV-1a over the UTF-8 bytes. The result depends on the key alone, so changing the algorithm
    // or the keys would orphan the ids callers have stored. The unsigned type makes the
    // multiplication wrap in a defined way.
    std::uint32_t hash = 2166136261u;
    for (const char byte : key.toUtf8()) {
        hash ^= std::uint8_t(byte);
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the id at 0 or above, since getMailerApplSpec treats a negative
    // id as no choice.
    return std::int32_t(hash & 0x7fffffffu);
}

// The key feeds only the id: handlers found in the folders pass their desktop-file id,
// applications added by the user their path. A file that has gone still gets an entry, marked
// missing and not preselectable.
MailApplEntry MailEntryFor(const QString& file, const QString& key)
{
    MailApplEntry entry;
    entry.id = MailIdFor(key);
    entry.file = FSSpec::fromPath(file);
    entry.missing = !QFileInfo::exists(file);
    entry.preselectable = !entry.missing;
    return entry;
}

std::filesystem::path StoredMailListPath()
{
    return ConfigFolder() / "MailApplications.plist";
}

// Gathers the cleaned paths of the first numDocs documents. With no documents the flag stays true,
// so a caller that needs at least one file must test for that itself.
QStringList AbsolutePaths(std::span<const FSSpec> docs, std::int32_t numDocs, bool* allAbsolute)
{
    QStringList files;
    *allAbsolute = true;
    // Clamped at both ends: 3 documents with numDocs 5 give 3, and numDocs -1 gives 0.
    const std::size_t count = std::min<std::size_t>(docs.size(), std::size_t(std::max(numDocs, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const QString path = docs[i].qpath();
        // A relative path is still added to the result, so callers have to check the flag before
        // using the list.
        if (!QDir::isAbsolutePath(path))
            *allAbsolute = false;
        files << QDir::cleanPath(path);
    }
    return files;
}

// Starts the vectors in order and stops at the first failure; processes already started keep
// running. It does not wait for them to finish, so noErr says only that they were launched.
OSErr StartAll(const std::vector<QStringList>& vectors)
{
    for (const QStringList& argv : vectors) {
        // The empty test comes first because front() needs an element.
        if (argv.isEmpty() || !QProcess::startDetached(argv.front(), argv.mid(1))) {
            qCWarning(lcKickora) << "Could not start" << (argv.isEmpty() ? QString() : argv.front());
            return appLaunchErr;
        }
    }
    return noErr;
}

// The vectors for a desktop entry or a plain executable.
std::optional<std::vector<QStringList>> VectorsForApplication(const QString& application, const QStringList& files)
{
    // The suffix alone decides: a .desktop path goes through its Exec line, anything else counts
    // as a program.
    if (application.endsWith(QLatin1String(".desktop"))) {
        const std::optional<DesktopEntry> entry = DesktopEntry::read(application);
        if (!entry || !entry->isUsableApplication())
            return std::nullopt;
        return ArgumentVectorsFor(*entry, files);
    }
    const QString program = ResolveProgram(application);
    if (program.isEmpty())
        return std::nullopt;
    // A plain executable has no field codes to follow, so it gets all files in one start.
    return std::vector<QStringList> {QStringList {program} + files};
}

// Looks at the X-Orvello-PhotoPrint key alone. An entry marked only by creator or purpose can
// serve getLaunchApplInfo but is not found here.
std::optional<DesktopEntry> PhotoPrintEntry()
{
    for (const DesktopEntry& entry : AllDesktopEntries()) {
        if (entry.boolean("X-Orvello-PhotoPrint") && entry.isUsableApplication())
            return entry;
    }
    return std::nullopt;
}

} // namespace

Kickora::Kickora() = default;

bool Kickora::initializeAppInfo(ModelDescription* /*database*/)
{
    // Nothing to load: the lookups collect the desktop entries when they are called.
    return true;
}

// Searches in two passes, marked entries first and then the table's candidates. A null record is
// allowed and asks only whether an application exists, which is how enableAppl uses it.
bool Kickora::getLaunchApplInfo(std::int32_t purpose, ApplInfo* applInfomation) const
{
    // Cleared before any test, so a failed lookup leaves enable at 0 and not an earlier result.
    if (applInfomation)
        *applInfomation = ApplInfo {};
    // The range check relies on the purposes being numbered without gaps; a purpose added after
    // OCR has to widen it.
    if (purpose < kPurposePhotoPrint || purpose > kPurposeOCR)
        return false;
    const std::vector<DesktopEntry> entries = AllDesktopEntries();
    // Entries marked for the program win over the commonly known ones.
    for (const DesktopEntry& entry : entries) {
        const OSType creator = MarkedCreator(entry);
        const CreatorInfo* known = CreatorEntry(creator);
        // Unmarked entries have no table row and drop out here, as do entries marked with a
        // creator the table lacks; getApplInfoByCreator can still find the latter by its code.
        if (known && known->purpose == purpose && entry.isUsableApplication()) {
            if (applInfomation)
                *applInfomation = RecordFor(entry, creator);
            return true;
        }
    }
    // For purpose 3 the ids are tried from gimp.desktop to org.kde.kolourpaint.desktop, and one
    // that is absent or unusable gives way to the next.
    for (const CreatorInfo& info : CreatorTable()) {
        if (info.purpose != purpose)
            continue;
        for (const QString& id : info.candidates) {
            const auto found =
                std::find_if(entries.begin(), entries.end(), [&](const DesktopEntry& entry) { return entry.id == id; });
            if (found != entries.end() && found->isUsableApplication()) {
                if (applInfomation)
                    *applInfomation = RecordFor(*found, info.creator);
                return true;
            }
        }
    }
    return false;
}

// Tries the most specific answer first: the file manager, then an entry marked with exactly this
// creator, then whatever serves the creator's purpose.
bool Kickora::getApplInfoByCreator(OSType creator, ApplInfo* applInfomation) const
{
    if (applInfomation)
        *applInfomation = ApplInfo {};
    if (creator == kFileManagerCreator) {
        const std::optional<DesktopEntry> entry =
            FindDesktopEntry(DefaultDesktopIdFor(QStringLiteral("inode/directory")));
        if (!entry || !entry->isUsableApplication())
            return false;
        if (applInfomation)
            *applInfomation = RecordFor(*entry, creator);
        return true;
    }
    const CreatorInfo* known = CreatorEntry(creator);
    const std::vector<DesktopEntry> entries = AllDesktopEntries();
    for (const DesktopEntry& entry : entries) {
        if (MarkedCreator(entry) == creator && entry.isUsableApplication()) {
            if (applInfomation)
                *applInfomation = RecordFor(entry, creator);
            return true;
        }
    }
    if (!known)
        return false;
    // A creator the program knows is served by its purpose's application.
    ApplInfo info;
    if (!getLaunchApplInfo(known->purpose, &info))
        return false;
    // The caller gets back the code it asked for. If 'ZWTA' is served by an application recorded
    // as 'TUVA', the record says 'ZWTA' while its other fields stay as found.
    info.creator = creator;
    if (applInfomation)
        *applInfomation = info;
    return true;
}

std::int32_t Kickora::getPurposeIDFromCreator(OSType creator) const
{
    const CreatorInfo* known = CreatorEntry(creator);
    return known ? known->purpose : 0;
}

QString Kickora::getLaunchAppl_Code2InstallName(std::int32_t purpose) const
{
    ApplInfo info;
    return getLaunchApplInfo(purpose, &info) ? info.appDispName : QString();
}

bool Kickora::enableAppl(std::int32_t purpose) const
{
    return getLaunchApplInfo(purpose, nullptr);
}

bool Kickora::existAppl(std::int32_t purpose) const
{
    ApplInfo info;
    if (!getLaunchApplInfo(purpose, &info))
        return false;
    // Reads the entry again from the record's file, as ApplInfo does not carry the TryExec key
    // that isInstalled needs.
    const std::optional<DesktopEntry> entry = DesktopEntry::read(info.spec.qpath());
    return entry && entry->isInstalled();
}

// Mail records take one of three routes, each ending in a single start so that all files land in
// one message. Other creators follow their Exec line and may start several times.
OSErr Kickora::sendOpenDocumentToSig_ApplInfo(
    const ApplInfo& applInfo, std::span<const FSSpec> docFSBuffer, std::int32_t numDocs) const
{
    bool allAbsolute = false;
    const QStringList files = AbsolutePaths(docFSBuffer, numDocs, &allAbsolute);
    // Relative paths could read as options of the application: never sent.
    if (!allAbsolute || applInfo.spec.isNone())
        return paramErr;
    const QString application = applInfo.spec.qpath();

    if (applInfo.creator == kMailCreator) {
        const std::optional<DesktopEntry> entry = DesktopEntry::read(application);
        // The default is known by its desktop-file id, so it is compared with the file name and
        // not with the full path.
        const bool isDefault = entry && DefaultDesktopIdFor(kMailScheme) == QFileInfo(application).fileName();
        const QString exec = entry ? entry->value("Exec") : QString();
        // An Exec line without any % names no place for a file or URL, so such an entry goes
        // through the helper too.
        if (isDefault || (entry && !exec.contains(QLatin1Char('%')))) {
            // The user's mail program through the desktop's own mail helper.
            QStringList argv {ResolveProgram(QStringLiteral("xdg-email"))};
            if (argv.front().isEmpty())
                return appLaunchErr;
            // The option is repeated before each file: two files give --attach /a/x.jpg --attach
            // /a/y.jpg.
            for (const QString& file : files)
                argv << QStringLiteral("--attach") << file;
            return StartAll({argv});
        }
        if (entry && (exec.contains(QLatin1String("%u")) || exec.contains(QLatin1String("%U")))) {
            // One message: a mailto URL carrying every attachment.
            QUrlQuery query;
            for (const QString& file : files)
                query.addQueryItem(QStringLiteral("attach"), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
            QUrl mailto(QStringLiteral("mailto:"));
            mailto.setQuery(query);
            const std::optional<QStringList> argv = ArgumentVectorForUrl(*entry, mailto.toString(QUrl::FullyEncoded));
            if (!argv)
                return appLaunchErr;
            return StartAll({*argv});
        }
        // Reached by plain executables and by entries whose Exec has field codes but neither %u
        // nor %U.
        const auto vectors = VectorsForApplication(application, files);
        if (!vectors)
            return appLaunchErr;
        // A mail goes out as one message: all files in one start.
        std::vector<QStringList> one {vectors->front()};
        // With %f there is one vector per file, so [mailer, /a/x] and [mailer, /a/y] are joined
        // into [mailer, /a/x, /a/y]. With a single vector the loop does nothing.
        for (std::size_t i = 1; i < vectors->size(); ++i)
            one.front() << vectors->at(i).back();
        return StartAll(one);
    }

    const auto vectors = VectorsForApplication(application, files);
    if (!vectors)
        return appLaunchErr;
    return StartAll(*vectors);
}

bool Kickora::isQPXExAtPath(const QString& path) const
{
    const std::optional<DesktopEntry> entry = PhotoPrintEntry();
    // Compares path text: absoluteFilePath does not resolve symbolic links, so a link to the
    // entry's file does not match.
    return entry && !path.isEmpty() && QFileInfo(path).absoluteFilePath() == entry->file;
}

// The result tells the causes apart: fnfErr when no photo-print entry is usable, paramErr for a
// relative path, appLaunchErr when the arguments cannot be built or a start fails.
OSErr Kickora::launchQPXEx(std::int32_t mode, const QStringList& docs) const
{
    const std::optional<DesktopEntry> entry = PhotoPrintEntry();
    if (!entry)
        return fnfErr;
    for (const QString& doc : docs) {
        if (!QDir::isAbsolutePath(doc))
            return paramErr;
    }
    // Not const, because the mode is inserted at index 1, right after the program: [/usr/bin/p,
    // /a/x] with mode 0 becomes [/usr/bin/p, --album, /a/x]. Other modes give --photo.
    std::optional<std::vector<QStringList>> vectors = ArgumentVectorsFor(*entry, docs);
    if (!vectors)
        return appLaunchErr;
    // The mode goes first: photo print or album print.
    for (QStringList& argv : *vectors)
        argv.insert(1, mode == 0 ? QStringLiteral("--album") : QStringLiteral("--photo"));
    return StartAll(*vectors);
}

OSErr Kickora::sendDocumentsToDesktopMailer(std::span<const FSSpec> docFSBuffer, std::int32_t numDocs) const
{
    bool allAbsolute = false;
    const QStringList files = AbsolutePaths(docFSBuffer, numDocs, &allAbsolute);
    // AbsolutePaths reports true for an empty list, hence the second test: a mail without files is
    // refused here.
    if (!allAbsolute || files.isEmpty())
        return paramErr;
    QStringList argv {ResolveProgram(QStringLiteral("xdg-email"))};
    if (argv.front().isEmpty())
        return appLaunchErr;
    // Without a program for mail links the helper has nothing to start.
    bool handled = !DefaultDesktopIdFor(kMailScheme).isEmpty();
    // Matters only when no default is set; then one usable entry that handles mailto is enough.
    for (const DesktopEntry& entry : AllDesktopEntries()) {
        if (handled)
            break;
        handled = entry.mimeTypes().contains(kMailScheme) && entry.isUsableApplication();
    }
    if (!handled)
        return appLaunchErr;
    for (const QString& file : files)
        argv << QStringLiteral("--attach") << file;
    return StartAll({argv});
}

// Rebuilds the list from the desktop entries and the stored paths. It is assembled locally and
// replaces the member at the end, so pointers taken from mailApplH() before the call must not be
// used after it.
void Kickora::updateMailApplInfo(ModelDescription* /*database*/)
{
    MailApplList list;
    QStringList files;
    const QString defaultId = DefaultDesktopIdFor(kMailScheme);
    std::vector<DesktopEntry> handlers;
    for (DesktopEntry& entry : AllDesktopEntries()) {
        if (entry.mimeTypes().contains(kMailScheme) && entry.isUsableApplication())
            handlers.push_back(std::move(entry));
    }
    // The default goes first and the rest by name: Beta, Alpha and the default Zeta become Zeta,
    // Alpha, Beta. The stable sort keeps entries with equal names in the order they were found.
    std::stable_sort(handlers.begin(), handlers.end(), [&](const DesktopEntry& a, const DesktopEntry& b) {
        if ((a.id == defaultId) != (b.id == defaultId))
            return a.id == defaultId;
        return a.name().localeAwareCompare(b.name()) < 0;
    });
    for (const DesktopEntry& entry : handlers) {
        list.push_back(MailEntryFor(entry.file, entry.id));
        files << entry.file;
    }
    // Then what the user added, in the order it was stored.
    const plist::ReadResult stored = plist::readFile(StoredMailListPath());
    // When the stored list cannot be read, the handlers found above still make up the list.
    if (stored.ok()) {
        for (const QVariant& item : stored.value.toList()) {
            const QString file = item.toString();
            // setNewMailApplH stores the whole list, handlers included. Skipping files already
            // present avoids doubles and lets a handler keep the id made from its desktop-file id.
            if (!QDir::isAbsolutePath(file) || files.contains(file))
                continue;
            files << file;
            // Keyed by path just as addMailApplInfoByFS does, so an added application has the same
            // id after a reload.
            list.push_back(MailEntryFor(file, file));
        }
    }
    m_mailList = std::move(list);
}

void Kickora::createMailApplH()
{
    // A list that exists is left untouched; the call only makes sure mailApplH() is not null.
    if (!m_mailList)
        m_mailList.emplace();
}

std::optional<MailApplList> Kickora::copyMailApplInfo(const MailApplList* list) const
{
    if (!list)
        return std::nullopt;
    return *list;
}

// Empties the optional the caller passes in; the object's own list is not affected.
void Kickora::diaposeMailApplInfo(std::optional<MailApplList>& list, bool /*deleteAliasInfo*/) const
{
    list.reset();
}

void Kickora::setNewMailApplH(const MailApplList& list, std::int32_t numEntries)
{
    const std::size_t count = std::min<std::size_t>(list.size(), std::size_t(std::max(numEntries, 0)));
    // The new vector is complete before it replaces the member, so passing the list that
    // mailApplH() points to works as well.
    m_mailList = MailApplList(list.begin(), list.begin() + std::ptrdiff_t(count));
    QVariantList files;
    // Only the paths are stored; ids and flags are worked out again when updateMailApplInfo reads
    // them.
    for (const MailApplEntry& entry : *m_mailList)
        files << entry.file.qpath();
    std::error_code error;
    // An error here is not reported by itself: if the folder is unusable, the write below fails
    // and logs the warning. The list in memory keeps the new entries either way.
    std::filesystem::create_directories(StoredMailListPath().parent_path(), error);
    if (plist::writeFile(StoredMailListPath(), files) != noErr)
        qCWarning(lcKickora) << "Could not store the list of mail applications";
}

// Changes only the list passed in; the edit takes effect and is stored once it goes through
// setNewMailApplH.
OSErr Kickora::addMailApplInfoByFS(MailApplList* list, const FSSpec& applFS) const
{
    if (!list)
        return paramErr;
    const QString file = applFS.qpath();
    if (!QDir::isAbsolutePath(file))
        return paramErr;
    // A desktop file must describe a usable application, while any other path must resolve to an
    // executable.
    const bool usable = file.endsWith(QLatin1String(".desktop"))
        ? [&] {
              const std::optional<DesktopEntry> entry = DesktopEntry::read(file);
              return entry && entry->isUsableApplication();
          }()
        : !ResolveProgram(file).isEmpty();
    if (!usable)
        return paramErr;
    list->push_back(MailEntryFor(file, file));
    return noErr;
}

// delOffset is a position in the list, not a mail id, and a value outside the list leaves it
// unchanged.
OSErr Kickora::removeMailApplInfoByFS(MailApplList* list, std::int32_t delOffset, bool /*deleteAliasInfo*/) const
{
    if (!list || delOffset < 0 || delOffset >= std::int32_t(list->size()))
        return paramErr;
    list->erase(list->begin() + delOffset);
    return noErr;
}

bool Kickora::getMailerApplSpec(ApplInfo* applInfo, std::int32_t mailerKind) const
{
    if (applInfo)
        *applInfo = ApplInfo {};
    if (!m_mailList || mailerKind < 0)
        return false;
    const auto found = std::find_if(
        m_mailList->begin(), m_mailList->end(), [&](const MailApplEntry& entry) { return entry.id == mailerKind; });
    // Asks the file system now and not the missing flag, which dates from when the entry was made.
    if (found == m_mailList->end() || !found->file.exists())
        return false;
    if (applInfo) {
        applInfo->enable = 1;
        applInfo->alisH = 1;
        applInfo->spec = found->file;
        applInfo->type = kApplicationType;
        applInfo->creator = kMailCreator;
        // The mail route of sendOpenDocumentToSig_ApplInfo puts all files into one start, whatever
        // the Exec line says.
        applInfo->supportPluralFiles = 1;
        applInfo->appFileName = QFileInfo(found->file.qpath()).fileName();
        const std::optional<DesktopEntry> entry = DesktopEntry::read(found->file.qpath());
        // When the file does not read as a desktop entry, its file name serves as the display
        // name.
        applInfo->appDispName = entry ? entry->name() : applInfo->appFileName;
    }
    return true;
}

} // namespace platform
