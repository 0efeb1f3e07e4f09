#include "guiapp.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class TestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            // The voting login's browser: shared drawing contexts, and no sandbox when the tests
            // run as root (the browser refuses to start as root inside its sandbox).
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
                qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
            app_ = new QApplication(argc_, argv_);
        }
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    static inline int argc_ = 1;
    static inline char arg0_[] = "test_gui";
    static inline char* argv_[] = {arg0_, nullptr};
    QApplication* app_ = nullptr;
};

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment);

} // namespace

QApplication& TestApplication()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}
