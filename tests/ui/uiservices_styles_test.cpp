// The widgets' own style sheets are lifted out of the panel files when the program is built and applied
// when the page holding them is first shown: what the operator sees must not change.
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <memory>

#include "UiServicesFixture.h"
#include "UiStyledIds.h"
#include "ui_STYLED_PANEL.h"

namespace {

class StylesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartUi();
        panel = LoadPanel(0, "UiStyled.uir", STYLED_PANEL);
        ASSERT_GT(panel, 0);
    }

    void TearDown() override
    {
        DiscardPanel(panel);
        UiProcessEvents();
    }

    QWidget* Panel() const { return UiPanelWidget(panel); }

    int panel = 0;
};

// The same file built by uic alone, each style sheet set as its widget is built.
std::unique_ptr<QWidget> PlainBuild()
{
    auto widget = std::make_unique<QWidget>();
    Ui_STYLED_PANEL ui;
    ui.setupUi(widget.get());
    return widget;
}

QImage Shot(QWidget* widget)
{
    widget->show();
    UiProcessEvents();
    if (QWidget* focus = widget->focusWidget())
        focus->clearFocus();  // only the active window shows one
    UiProcessEvents();
    return widget->grab().toImage();
}

TEST_F(StylesTest, EveryPageLooksAsWhenUicBuildsTheFileAlone)
{
    const std::unique_ptr<QWidget> plain = PlainBuild();
    ASSERT_TRUE(plain);
    auto* plainTab = plain->findChild<QTabWidget*>(QStringLiteral("STYLED_PANEL_TAB"));
    ASSERT_TRUE(plainTab);
    DisplayPanel(panel);
    for (int page = 0; page < 2; ++page) {
        SetActiveTabPage(panel, STYLED_PANEL_TAB, page);
        plainTab->setCurrentIndex(page);
        const QImage ours = Shot(Panel());
        EXPECT_FALSE(ours.isNull());
        EXPECT_TRUE(ours == Shot(plain.get())) << "tab page " << page;
    }
}

TEST_F(StylesTest, SheetsAndTextsReachTheirWidgetsAsWritten)
{
    DisplayPanel(panel);
    SetActiveTabPage(panel, STYLED_PANEL_TAB, 1);
    UiProcessEvents();
    const auto label = [this](const char* name) {
        return Panel()->findChild<QLabel*>(QString::fromLatin1(name));
    };
    EXPECT_EQ(label("STYLED_PANEL_TITLE")->styleSheet(),
              "QLabel { color: #1060a0; border: 2px solid #203040; padding: 4px; } /* a <title> & more */");
    EXPECT_EQ(label("STYLED_PAGE_TWO_TEXT")->styleSheet(),
              "QLabel { color: white; background: #402020; padding-left: 8px; }");
    // Line breaks inside a text are text, not layout.
    EXPECT_EQ(label("STYLED_PANEL_LINES")->text(), "two\n      lines");
    // Neighbours each keep their own sheet.
    EXPECT_EQ(label("twin")->styleSheet(), "color: #aa0000;");
    EXPECT_EQ(label("twin_2")->styleSheet(), "color: #00aa00;");
}

}  // namespace
