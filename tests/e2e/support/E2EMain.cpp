// The end-to-end tests run the real Qt adapters (serial port, clock, window): they need an
// application object, widgets included. They draw offscreen, also when ctest lists their cases at
// build time with no display around.

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
