/*
 * Checks a switch on a window that drops its mouse, hover and wheel input, and a scoped object
 * that sets the switch on several windows and later restores it. An InputProbe inside the window
 * shows what still arrives.
 */
#include "core/alerts/MouseGate.h"

#include "EventSender.h"
#include "InputProbe.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace core;
using orvello::test::InputProbe;

namespace {

class MouseGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_probe = new InputProbe(&m_window);
        m_probe->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(&m_window))->addWidget(m_probe);
        m_window.resize(200, 200);
        m_window.show();
        m_probe->setFocus();
    }

    QWidget m_window;
    InputProbe* m_probe = nullptr;
};

TEST_F(MouseGateTest, IgnoringWindowDropsMouseAndWheelButNotKeys)
{
    SetIgnoresMouseEvents(&m_window, true);
    QTest::mouseClick(m_probe, Qt::LeftButton);
    QTest::mouseClick(m_probe, Qt::RightButton);
    orvello::test::sendWheel(m_probe);
    orvello::test::sendEnter(m_probe);
    QTest::keyClick(m_probe, Qt::Key_A);
    EXPECT_EQ(m_probe->presses, 0);
    EXPECT_EQ(m_probe->releases, 0);
    EXPECT_EQ(m_probe->wheels, 0);
    EXPECT_EQ(m_probe->enters, 0);
    EXPECT_EQ(m_probe->keys, 1);

    SetIgnoresMouseEvents(&m_window, false);
    QTest::mouseClick(m_probe, Qt::LeftButton);
    orvello::test::sendWheel(m_probe);
    EXPECT_EQ(m_probe->presses, 1);
    EXPECT_EQ(m_probe->wheels, 1);
}

TEST_F(MouseGateTest, NestedGatesGiveBackTheStateTheyFound)
{
    QWidget other;
    {
        const ScopedMouseGate outer(&m_window, &other);
        // The question is put to a child view, and the answer comes from the window it belongs to.
        EXPECT_TRUE(IgnoresMouseEvents(m_probe));
        {
            const ScopedMouseGate inner(&m_window, &other);
            EXPECT_TRUE(IgnoresMouseEvents(&other));
        }
        // The inner gate found both windows already ignoring the mouse, so its end has to put back
        // true. Clearing the switch there would open the windows while the outer gate still holds.
        EXPECT_TRUE(IgnoresMouseEvents(&m_window));
        EXPECT_TRUE(IgnoresMouseEvents(&other));
    }
    EXPECT_FALSE(IgnoresMouseEvents(&m_window));
    EXPECT_FALSE(IgnoresMouseEvents(&other));
}

TEST_F(MouseGateTest, GateSurvivesAWindowThatGoesFirst)
{
    auto* other = new QWidget;
    {
        const ScopedMouseGate gate(&m_window, other);
        // The gate still covers this window when it is deleted. Its destructor must pass over the
        // deleted one and still restore m_window.
        delete other;
    }
    EXPECT_FALSE(IgnoresMouseEvents(&m_window));
}

} // namespace
