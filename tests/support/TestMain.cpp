// Shared main() of every test executable: tests that open windows need a
// QApplication, and gtest_discover_tests does not pass a test's environment,
// so the offscreen platform is chosen here when nothing else is set.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
