// The driver's own settings dialog over SANE's test device: a value the
// device keeps out is told to the user, not dropped in silence.
#include "ScannerFixture.h"

#include "platform/acquira/SaneDevice.h"
#include "platform/acquira/SaneOptionsDialog.h"
#include "platform/acquira/ScanSession.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <sane/sane.h>

using orvello::test::ScannerTest;
using platform::acquira::SaneDevice;
using platform::acquira::SaneOptionsDialog;

namespace {

// Puts a scripted presenter in place of real alerts, so that the test can count and read the
// messages. The fixture keeps a share of it in order to look at shown().
class SaneOptionsDialogTest : public ScannerTest {
protected:
    void SetUp() override
    {
        ScannerTest::SetUp();
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
        platform::SetAlertPresenter(m_alerts);
    }
    void TearDown() override
    {
        // The presenter is set through a free function and would outlast this test, so it is taken
        // out again here.
        platform::SetAlertPresenter(nullptr);
        ScannerTest::TearDown();
    }

    // Types `text` into the field of the device's free-text test option and leaves it.
    static void typeInto(SaneOptionsDialog& dialog, const QString& text)
    {
        // The field is found by its object name, which is the name of the SANE option.
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("string"));
        ASSERT_NE(field, nullptr) << "the test device's text option has a field";
        field->setText(text);
        // setText() clears the modified flag, so it is set afterwards to make the text look typed
        // by the user.
        field->setModified(true);
        Q_EMIT field->editingFinished();
        // The dialog shows the device's options afresh once one was sent.
        QCoreApplication::sendPostedEvents();
        // Widgets given to deleteLater() wait for an event loop, which does not run here. Asking
        // for these events by type removes them now, so the next findChild() cannot meet an old
        // field.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
};

} // namespace

TEST_F(SaneOptionsDialogTest, ATextLongerThanTheDevicesBufferIsToldAndTheOldValueStays)
{
    prepare(0);
    SaneDevice* device = m_scanner->session().device();
    ASSERT_NE(device, nullptr);
    // The test backend keeps its test options inactive until this switch is on, so it comes before
    // the dialog is built.
    ASSERT_TRUE(device->setNumber("enable-test-options", 1));
    const int index = device->find("string");
    ASSERT_GE(index, 0);
    const int bufferBytes = device->descriptor(index)->size;
    const int longest = bufferBytes - 1; // the closing zero byte
    const std::string before = device->getString(index).value_or("");

    SaneOptionsDialog dialog(*device);
    struct Case {
        const char* label;
        QString text;
        bool taken;
    };
    // The limit counts UTF-8 bytes, not characters. With a buffer of 256, for example, longest is
    // 255: 255 accented letters need 510 bytes and are refused, 127 need 254 and fit, and 255
    // plain letters fit exactly.
    const Case cases[] = {
        {"accented letters fill twice the bytes", QString(longest, QChar(0x00E9)), false},
        {"half as many accented letters fit", QString(longest / 2, QChar(0x00E9)), true},
        {"plain letters up to the buffer fit", QString(longest, QLatin1Char('b')), true},
    };
    // Holds the last value the device took, which a refused text must leave in place.
    std::string current = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one list of alerts, so each compares with the count before its own
        // input.
        const std::size_t shown = m_alerts->shown().size();
        ASSERT_NO_FATAL_FAILURE(typeInto(dialog, c.text));
        const std::string now = device->getString(index).value_or("");
        if (c.taken) {
            EXPECT_EQ(now, c.text.left(longest).toStdString());
            EXPECT_EQ(m_alerts->shown().size(), shown) << "no message for a value that was taken";
            current = now;
            continue;
        }
        EXPECT_EQ(now, current) << "the device keeps its earlier value";
        ASSERT_EQ(m_alerts->shown().size(), shown + 1) << "the user is told";
        const platform::AlertRequest alert = m_alerts->shown().back();
        EXPECT_EQ(alert.level, 2);
        const QString field = QString::fromUtf8(device->descriptor(index)->title);
        // The message names the field, the limit and the size of the text, both in bytes: 510
        // rather than 255 in the example above.
        EXPECT_EQ(alert.message,
            platform::LocalizedString("IDS_ACQUIRA_OPTION_TOO_LONG")
                .arg(field, QString::number(longest), QString::number(c.text.toUtf8().size())));
        // If a missing text came back as its bare key, both sides of the comparison above could
        // still agree; this check would notice.
        EXPECT_FALSE(alert.message.contains(QLatin1String("IDS_"))) << "the message has its text";
    }
}
