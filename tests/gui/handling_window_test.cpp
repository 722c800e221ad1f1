// The handling window over a stand-in design parameters screen: its defaults, its credit line and notice, the
// calculation, the refusal to return before one, the values handed back, and closing without handing back.
#include "designer/ui/handling_window.h"
#include "designer/ui/handling_hand_off.h"
#include "tests/gui/design_parameters_stand_in.h"
#include "tests/gui/program_fixture.h"
#include "ui/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace {

class HandlingWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        DesignParametersStandIn::Register(forms());
        // The design screen comes first because the handling window takes it as its parent. The
        // wheel radius is set before the handling window opens, as the calculation uses it.
        forms().show(WindowName::kDesignParameters);
        session().FrontWheelRadius = 340;
        forms().show(WindowName::kKestraneHandling);
        ASSERT_NE(handling(), nullptr);
        // Leaves the message list empty, so a test can count from zero.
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
    // Both angles are in the session as soon as the window opens, before any calculation.
    EXPECT_EQ(session().CasterAngle, 81);
    EXPECT_EQ(session().HeadTubeAngle, 73);
}

// The credit line with its picture beside it at the top, the notice under everything else.
TEST_F(HandlingWindowTest, ShowsTheCreditLineWithItsPictureAndTheNoticeAtTheBottom) {
    auto* credit = childOf<QLabel>(handling(), QStringLiteral("lblCredit"));
    auto* picture = childOf<QLabel>(handling(), QStringLiteral("picCredit"));
    auto* notice = childOf<QLabel>(handling(), QStringLiteral("lblNotice"));
    ASSERT_TRUE(credit && picture && notice);
    EXPECT_EQ(credit->text(), QStringLiteral("Bicycle Handling Characteristics Provided by: "));
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_FALSE(notice->text().isEmpty());
    for (QWidget* shown :
         {static_cast<QWidget*>(credit), static_cast<QWidget*>(picture), static_cast<QWidget*>(notice)}) {
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    }
    // Positions are mapped to the window because x() and y() are relative to a widget's own
    // parent, and the parents may differ.
    const auto place = [this](const QWidget* widget) { return widget->mapTo(handling(), QPoint(0, 0)); };
    // The credit's last pixel column is x + width - 1; the picture must start to the right of it.
    // The next check puts the picture's top above the credit's bottom edge, so it stands beside
    // the line and not below it.
    EXPECT_GT(place(picture).x(), place(credit).x() + credit->width() - 1);
    EXPECT_LT(place(picture).y(), place(credit).y() + credit->height());
    EXPECT_LT(place(credit).y(), place(list("List1")).y());
    EXPECT_GT(place(notice).y(), place(button("Command1")).y() + button("Command1")->height() - 1);
}

TEST_F(HandlingWindowTest, ReturnsOnlyAfterACalculationWithTheListsAsTheyStand) {
    // Nothing has been calculated yet, so the click gives one message, the window stays loaded and
    // the design screen receives nothing.
    click(button("Command1"));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, QStringLiteral("Please Calculate HeadTube Angle and Rake."));
    EXPECT_EQ(ShownMessages()[0].title, QStringLiteral("Kestrane"));
    EXPECT_TRUE(forms().isLoaded(WindowName::kKestraneHandling));
    EXPECT_FALSE(design()->received);

    click(button("Command2"));
    EXPECT_EQ(field("Text3")->text(), QStringLiteral("73"));
    // The numbers fit together as trail: with radius 340, angle 73 and rake 47.909, (340 x cos 73
    // - 47.909) / sin 73 is about 53.85. Only the leading digits are compared.
    EXPECT_TRUE(field("Text2")->text().startsWith(QStringLiteral("53.85")));
    EXPECT_EQ(field("Text1")->text(), QStringLiteral("47.909"));

    // Stability -4 and maneuverability 0.0 after the calculation: the hand-back is computed afresh.
    list("List1")->setCurrentRow(10);
    list("List2")->setCurrentRow(0);
    click(button("Command1"));
    // Stops the test before the empty optional would be dereferenced. The angle is 78, not the 73
    // still calculated for the earlier rows.
    ASSERT_TRUE(design()->received);
    EXPECT_EQ(design()->received->headTubeAngle, QStringLiteral("78"));
    EXPECT_EQ(design()->received->forkRake, QStringLiteral("0"));
    EXPECT_FALSE(forms().isLoaded(WindowName::kKestraneHandling));
}

// Opened again and closed by its close box: the session keeps the handling the design was given, not the
// defaults the opening chose.
TEST_F(HandlingWindowTest, ClosingWithoutReturningLeavesTheHandlingAsItWas) {
    // Rows far from the defaults, 4 and 10, so that the handed-back angle of 68 differs from the
    // 73 an opening sets.
    list("List1")->setCurrentRow(0);
    list("List2")->setCurrentRow(20);
    click(button("Command2"));
    click(button("Command1"));
    ASSERT_TRUE(design()->received);
    // Noted after the hand-back and before the second opening, which overwrites the session.
    const double caster = session().CasterAngle;
    ASSERT_EQ(session().HeadTubeAngle, 68);

    forms().show(WindowName::kKestraneHandling);
    // Proves that the opening did replace 68 with 73; without this the checks after the close
    // could pass with nothing restored.
    ASSERT_EQ(session().HeadTubeAngle, 73);
    handling()->close();
    EXPECT_FALSE(forms().isLoaded(WindowName::kKestraneHandling));
    EXPECT_EQ(session().HeadTubeAngle, 68);
    EXPECT_EQ(session().CasterAngle, caster);
    EXPECT_EQ(session().StabilityOffset, 3);
}

}  // namespace
