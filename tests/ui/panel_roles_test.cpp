// The panels' controls take their look from the program's one style sheet by the role their panel file
// gives them: every role has a look, every look serves a role, a control has the colours of its role, and
// the sheet is set on the styled areas alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QWidget>
#include <vector>

#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "support/ProgramPanelFiles.h"

namespace {

void ShowEveryPage(QWidget* panel)
{
    panel->show();
    UiProcessEvents();
    for (QTabWidget* tab : panel->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tab->count(); ++page) {
            tab->setCurrentIndex(page);
            UiProcessEvents();
        }
    }
}

QString ApplicationStyleSheet()
{
    QFile file(QStringLiteral(":/Application.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool HasRole(const QWidget* widget)
{
    return !widget->property("role").toString().isEmpty();
}

class PanelRoles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "panel_roles_test";
        static char* argv[] = {name, nullptr};
        ASSERT_EQ(UiInit(argc, argv), 0);
    }

    void TearDown() override
    {
        for (const int panel : panels_)
            DiscardPanel(panel);
        UiProcessEvents();
    }

    // Each panel once, however often it is asked for, shown with every tab page, as the styled areas
    // take their sheet when their page is first shown.
    QWidget* Load(const char* file, int panelId)
    {
        QWidget*& widget = loaded_[panelId];
        if (!widget) {
            const int panel = LoadPanel(0, file, panelId);
            EXPECT_GT(panel, 0);
            panels_.push_back(panel);
            widget = UiPanelWidget(panel);
            if (widget)
                ShowEveryPage(widget);
        }
        return widget;
    }

private:
    std::vector<int> panels_;
    QHash<int, QWidget*> loaded_;
};

QSet<QString> RolesOf(const QWidget* panel)
{
    QSet<QString> roles;
    for (const QWidget* widget : panel->findChildren<QWidget*>()) {
        const QString role = widget->property("role").toString();
        if (!role.isEmpty())
            roles.insert(role);
    }
    return roles;
}

QSet<QString> RolesOfTheStyleSheet()
{
    static const QRegularExpression selector(QStringLiteral("\\[role=\"([^\"]+)\"\\]"));
    QSet<QString> roles;
    for (const QRegularExpressionMatch& match : selector.globalMatch(ApplicationStyleSheet()))
        roles.insert(match.captured(1));
    return roles;
}

TEST_F(PanelRoles, EveryRoleOfThePanelsHasItsLookAndEveryLookItsRole)
{
    QSet<QString> used;
    for (const ProgramPanelFile& entry : kProgramPanelFiles) {
        const QWidget* panel = Load(entry.file, entry.panel);
        ASSERT_TRUE(panel);
        used += RolesOf(panel);
    }
    const QSet<QString> styled = RolesOfTheStyleSheet();
    EXPECT_FALSE(styled.isEmpty());
    for (const QString& role : used)
        EXPECT_TRUE(styled.contains(role)) << "no look for the role " << role.toStdString();
    for (const QString& role : styled)
        EXPECT_TRUE(used.contains(role)) << "no control has the role " << role.toStdString();
}

// A sheet of a widget's own would beat the roles' rules. The application's sheet is set on each widget
// that has a role and no role above it, and on no other: a widget under a style sheet is sized by Qt's
// style sheet style, a pixel off the platform's look in places.
TEST_F(PanelRoles, OnlyTheStyledAreasHaveASheetAndItIsTheApplications)
{
    const QString application = ApplicationStyleSheet();
    for (const ProgramPanelFile& entry : kProgramPanelFiles) {
        const QWidget* panel = Load(entry.file, entry.panel);
        ASSERT_TRUE(panel);
        for (const QWidget* widget : panel->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;  // its page not shown, its sheet not yet set
            bool roleAbove = false;
            for (const QWidget* w = widget->parentWidget(); w && w != panel; w = w->parentWidget())
                roleAbove = roleAbove || HasRole(w);
            const bool area = HasRole(widget) && !roleAbove;
            EXPECT_EQ(widget->styleSheet(), area ? application : QString())
                << qPrintable(widget->objectName());
        }
    }
}

struct Look {
    const char* file;
    int panel;
    const char* control;
    QPalette::ColorGroup group;
    QPalette::ColorRole part;
    const char* colour;  // nullptr: the platform's own
};

TEST_F(PanelRoles, AControlHasTheColoursOfItsRole)
{
    const Look looks[] = {
        {"QorxPowerControlSoft.uir", MAIN_PANEL, "MAIN_PANEL_TXT_TITLE", QPalette::Active,
         QPalette::WindowText, "#ffffff"},
        {"QorxPowerControlSoft.uir", MAIN_PANEL, "MAIN_PANEL_NUM_MEA_R1_U", QPalette::Active, QPalette::Text,
         "#ffd700"},
        {"QorxPowerControlSoft.uir", MAIN_PANEL, "MAIN_PANEL_NUM_MEA_R1_W", QPalette::Active, QPalette::Base,
         "#0d1620"},
        {"QorxPowerControlSoft.uir", MAIN_PANEL, "MAIN_PANEL_TXT_OUTPUT_ON", QPalette::Active,
         QPalette::WindowText, "#5cf06a"},
        {"ListPanel.uir", LIST_PANEL, "LIST_PANEL_TXT_PHASE_V", QPalette::Active, QPalette::Window,
         "#3ee63e"},
        {"ZJGroupPanel.uir", ZJ_G_PANEL, "ZJ_G_PANEL_NUM_VOL_U_0", QPalette::Active, QPalette::Text,
         "#101010"},
        {"ZJGroupPanel.uir", ZJ_G_PANEL, "ZJ_G_PANEL_RING_WAVE_U_0", QPalette::Disabled, QPalette::Text,
         "#101010"},
        // A control without a role keeps the platform's look, beside controls of its class that have one.
        {"QorxPowerControlSoft.uir", MAIN_PANEL, "MAIN_PANEL_NUM_VOL_U", QPalette::Active, QPalette::Text,
         nullptr},
        {"QorxPowerControlSoft.uir", MAIN_PANEL, "MAIN_PANEL_NUM_VOL_U", QPalette::Active, QPalette::Base,
         nullptr},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.control);
        const QWidget* panel = Load(look.file, look.panel);
        ASSERT_TRUE(panel);
        auto* control = panel->findChild<QWidget*>(QString::fromLatin1(look.control));
        ASSERT_TRUE(control);
        const QColor expected = look.colour ? QColor(QString::fromLatin1(look.colour))
                                            : QApplication::palette().color(look.group, look.part);
        EXPECT_EQ(control->palette().color(look.group, look.part).name().toStdString(),
                  expected.name().toStdString());
    }
}

}  // namespace
