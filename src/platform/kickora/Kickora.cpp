#include "platform/kickora/Kickora.h"

#include <algorithm>

// First cut: the interface with no applications known. The registry of
// desktop entries follows.

namespace platform {

Kickora::Kickora() = default;

bool Kickora::initializeAppInfo(ModelDescription* /*database*/)
{
    return true;
}

bool Kickora::getLaunchApplInfo(std::int32_t /*purpose*/, ApplInfo* applInfomation) const
{
    if (applInfomation)
        *applInfomation = ApplInfo {};
    return false;
}

bool Kickora::getApplInfoByCreator(OSType /*creator*/, ApplInfo* applInfomation) const
{
    if (applInfomation)
        *applInfomation = ApplInfo {};
    return false;
}

std::int32_t Kickora::getPurposeIDFromCreator(OSType /*creator*/) const
{
    return 0;
}

QString Kickora::getLaunchAppl_Code2InstallName(std::int32_t /*purpose*/) const
{
    return {};
}

bool Kickora::enableAppl(std::int32_t /*purpose*/) const
{
    return false;
}

bool Kickora::existAppl(std::int32_t /*purpose*/) const
{
    return false;
}

OSErr Kickora::sendOpenDocumentToSig_ApplInfo(
    const ApplInfo& /*applInfo*/, std::span<const FSSpec> /*docFSBuffer*/, std::int32_t /*numDocs*/) const
{
    return fnfErr;
}

bool Kickora::isQPXExAtPath(const QString& /*path*/) const
{
    return false;
}

OSErr Kickora::launchQPXEx(std::int32_t /*mode*/, const QStringList& /*docs*/) const
{
    return fnfErr;
}

void Kickora::updateMailApplInfo(ModelDescription* /*database*/)
{
}

void Kickora::createMailApplH()
{
    if (!m_mailList)
        m_mailList.emplace();
}

std::optional<MailApplList> Kickora::copyMailApplInfo(const MailApplList* list) const
{
    if (!list)
        return std::nullopt;
    return *list;
}

void Kickora::diaposeMailApplInfo(std::optional<MailApplList>& list, bool /*deleteAliasInfo*/) const
{
    list.reset();
}

void Kickora::setNewMailApplH(const MailApplList& list, std::int32_t numEntries)
{
    m_mailList =
        MailApplList(list.begin(), list.begin() + std::clamp<std::int32_t>(numEntries, 0, std::int32_t(list.size())));
}

OSErr Kickora::addMailApplInfoByFS(MailApplList* /*list*/, const FSSpec& /*applFS*/) const
{
    return paramErr;
}

OSErr Kickora::removeMailApplInfoByFS(MailApplList* list, std::int32_t delOffset, bool /*deleteAliasInfo*/) const
{
    if (!list || delOffset < 0 || delOffset >= std::int32_t(list->size()))
        return paramErr;
    list->erase(list->begin() + delOffset);
    return noErr;
}

bool Kickora::getMailerApplSpec(ApplInfo* applInfo, std::int32_t /*mailerKind*/) const
{
    if (applInfo)
        *applInfo = ApplInfo {};
    return false;
}

} // namespace platform
