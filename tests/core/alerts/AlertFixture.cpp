/*
 * Points string lookup at a temporary directory and installs a scripted presenter before each
 * test, then undoes both; the string tables are reset after each change of the variable so that no
 * earlier texts linger.
 */
#include "AlertFixture.h"

#include "platform/foundation/StringTable.h"

#include <cstdlib>

namespace orvello::test {

void AlertFixture::SetUp()
{
    setenv("ORVELLO_RESOURCE_DIR", m_resources.path().c_str(), 1);
    platform::ResetStringTables();
    m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    platform::SetAlertPresenter(m_alerts);
}

void AlertFixture::TearDown()
{
    platform::SetAlertPresenter(nullptr);
    unsetenv("ORVELLO_RESOURCE_DIR");
    platform::ResetStringTables();
}

} // namespace orvello::test
