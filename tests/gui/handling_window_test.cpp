// The handling window over a stand-in design parameters screen: its defaults, the calculation, the refusal to
// return before one, and the values handed back.
#include "designer/ui/handling_window.h"
#include "designer/ui/handling_hand_off.h"
#include "tests/gui/design_parameters_stand_in.h"
#include "tests/gui/program_fixture.h"
#include "ui/form.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace {

class HandlingWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        DesignParametersStandIn::Register(forms());
        forms().show(WindowName::kDesignParameters);
        session().FrontWheelRadius = 340;
        forms().show(WindowName::kKestraneHandling);
        ASSERT_NE(handling(), nullptr);
        ShownMessages().clear();
    }
    HandlingWindow* handling() { return forms().find<HandlingWindow>(WindowName::kKestraneHandling); }
    DesignParametersStandIn* design() { return forms().find<DesignParametersStandIn>(WindowName::kDesignParameters); }
    QLineEdit* field(const char* name) { return childOf<QLineEdit>(handling(), QString::fromLatin1(name)); }
    QListWidget* list(const char* name) { return childOf<QListWidget>(handling(), QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return childOf<QPushButton>(handling(), QString::fromLatin1(name)); }
};

TEST_F(HandlingWindowTest, OpensModalOverTheDesignScreenOnOptimalAndRoadPointsClub) {
    EXPECT_EQ(handling()->windowTitle(), QStringLiteral("Kestrane Handling"));
    EXPECT_EQ(handling()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(handling()->parentWidget(), design());
    EXPECT_EQ(list("List1")->currentRow(), 4);
    EXPECT_EQ(list("List2")->currentRow(), 10);
    EXPECT_EQ(list("List1")->item(7)->text(), QStringLiteral("   -1 \t    Unstable Avoid"));
    EXPECT_EQ(session().CasterAngle, 81);
    EXPECT_EQ(session().HeadTubeAngle, 73);
}

TEST_F(HandlingWindowTest, ReturnsOnlyAfterACalculationWithTheListsAsTheyStand) {
    click(button("Command1"));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Calculate HeadTube Angle and Rake."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Kestrane"));
    EXPECT_TRUE(forms().isLoaded(WindowName::kKestraneHandling));
    EXPECT_FALSE(design()->received);

    click(button("Command2"));
    EXPECT_EQ(field("Text3")->text(), QStringLiteral("73"));
    EXPECT_TRUE(field("Text2")->text().startsWith(QStringLiteral("53.85")));
    EXPECT_EQ(field("Text1")->text(), QStringLiteral("47.909"));

    // Stability -4 and maneuverability 0.0 after the calculation: the hand-back is computed afresh.
    list("List1")->setCurrentRow(10);
    list("List2")->setCurrentRow(0);
    click(button("Command1"));
    ASSERT_TRUE(design()->received);
    EXPECT_EQ(design()->received->headTubeAngle, QStringLiteral("78"));
    EXPECT_EQ(design()->received->forkRake, QStringLiteral("0"));
    EXPECT_FALSE(forms().isLoaded(WindowName::kKestraneHandling));
}

}  // namespace
