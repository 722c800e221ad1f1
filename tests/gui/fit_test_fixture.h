// The whole program in a temporary folder with the worked example's rider handed to the fit preferences window, as
// the measurement window's hand-off leaves it; shared by the fit window and size data report tests.
#pragma once

#include "app/application.h"
#include "app/main_window.h"
#include "fit/preference_lists.h"
#include "fit/ui/fit_window.h"
#include "fit/ui/size_data_window.h"
#include "tests/fit/worked_example.h"
#include "tests/gui/program_fixture.h"
#include "tests/test_support.h"
#include "ui/window_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class FitFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        forms().unload(WindowName::kBodyMeasurements);
        // The measurements of the worked example's rider (mm).
        const Session example = WorkedExampleSession();
        Session& s = session();
        s.CrotchHt = example.CrotchHt;
        s.KneeHt = example.KneeHt;
        s.Thigh = example.Thigh;
        s.HipHt = example.HipHt;
        s.Trunk = example.Trunk;
        s.Arm = example.Arm;
        mainWindow()->setRiderName(QStringLiteral("Wendy Example"));
        openFitWindow();
    }

    // Shows the fit window as the hand-off does, active, with the focus on its first list.
    void openFitWindow() {
        forms().show(WindowName::kFitPreferences);
        ASSERT_NE(fit(), nullptr);
        fit()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fit()));
        list(kCrankLengthList)->setFocus(Qt::OtherFocusReason);
        ShownMessages().clear();
    }

    FitWindow* fit() { return forms().find<FitWindow>(WindowName::kFitPreferences); }
    SizeDataWindow* report() { return forms().find<SizeDataWindow>(WindowName::kSizeData); }

    QComboBox* list(const PreferenceList& preferences) { return fit()->list(preferences); }
    template <class T>
    T* fitChild(const char* name) {
        return childOf<T>(fit(), QString::fromLatin1(name));
    }
    QLineEdit* fitField(const char* name) { return fitChild<QLineEdit>(name); }
    QPushButton* fitButton(const char* name) { return fitChild<QPushButton>(name); }
    QPushButton* drawRider() { return mainWindow()->findChild<QPushButton*>(QStringLiteral("cmdDrawRider")); }
    QString nameLine() { return mainWindow()->riderName(); }

    // The worked example's choices: crank 170, "Calculate", seat tube angle 73, "Moderate Road Race"; cadence,
    // back flexibility, stem and stack height keep their defaults.
    void chooseWorkedExample() {
        list(kCrankLengthList)->setCurrentIndex(12);
        click(fitButton("Command2"));
        list(kSeatTubeAngleList)->setCurrentIndex(6);
        list(kGroundClearanceList)->setCurrentIndex(3);
    }
    void calculateFit() { click(fitButton("VmCalcTTL")); }
    // The worked example's choices and "Calculate Fit", which opens the size data report.
    void fitWorkedExample() {
        chooseWorkedExample();
        calculateFit();
        ASSERT_TRUE(ShownMessages().empty());
        ASSERT_NE(report(), nullptr);
    }
};
