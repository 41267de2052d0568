#pragma once
// One QApplication on Qt's offscreen platform for a whole test program, set
// up as corecalc sets itself up: application settings and the window
// catalogue handed to the registry. Created when the tests start, not when
// they are only listed. Settings (the recent designs) go to a folder of the
// run's own, never to the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <cctype>
#include <memory>
#include <string>

#include "shell/catalogue.h"
#include "ui/application.h"
#include "ui/files/document.h"
#include "ui/open_windows.h"

namespace corecalc::testing {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Offscreen unless a test asks for a display of its own (Xvfb's).
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("CORECALC_TEST_PLATFORM", "offscreen").toUtf8());
        static int argc = 1;
        static char name[] = "corecalc_test";
        static char* argv[] = {name, nullptr};
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        app_ = std::make_unique<QApplication>(argc, argv);
        ui::setUpApplication(*app_);
        app_->setQuitOnLastWindowClosed(false);
        ui::OpenWindows::instance().setWindowRegister(windowRegister());
        // Windows typed into close without a question at the end of a test.
        ui::setChangesQuestion([](ui::SheetWindow&) { return ui::ChangesAnswer::Discard; });
        setUpMore();
    }
    void TearDown() override {
        tearDownMore();
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

protected:
    // What one test program sets up beyond that, and takes down again.
    virtual void setUpMore() {}
    virtual void tearDownMore() {}

private:
    QTemporaryDir settings_;
    std::unique_ptr<QApplication> app_;
};

// A test name for a window ("日期" has no character a test name may hold).
inline std::string windowTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (const char c : info.param) name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    if (name != info.param) name += "_" + std::to_string(info.index);
    return name;
}

}  // namespace corecalc::testing
