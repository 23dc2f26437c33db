// QtServicesTest.cpp --- file dialog filters and options, and the message box's title and text.
#include "platform/QtServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Runs `inspect` on the modal window that opens next, then closes it.
void whenModal(std::function<void(QWidget*)> inspect)
{
    // The timer is set before the blocking dialog call and fires inside that dialog's own event
    // loop; 50 ms leaves time for the modal window to appear, and ASSERT_NE only ends this lambda,
    // not the test.
    QTimer::singleShot(50, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        inspect(modal);
        // Rejecting ends the modal loop, so the waiting service call returns its cancel result:
        // the empty name or Cancel checked below.
        static_cast<QDialog*>(modal)->reject();
    });
}

// Each filter is description|pattern pairs; a trailing empty part adds nothing, a description
// without its pattern gets it appended, and semicolons in a pattern become spaces.
TEST(QtServices, FiltersKeepTheirOrderAndPatterns)
{
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Scenario (*.xsc)|*.xsc|Alle bestanden|*.*", {"Scenario (*.xsc)", "Alle bestanden (*.*)"}},
        {"Scenario (*.xsc)|*.xsc|", {"Scenario (*.xsc)"}},
        {"Kavrel|*.xsc;*.xpp", {"Kavrel (*.xsc *.xpp)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(QtServices, OpenOffersExistingFilesAndSaveAsksBeforeReplacing)
{
    QtServices services;
    FileDialogRequest request;
    request.title = "Openen";
    request.filter = "Scenario (*.xsc)|*.xsc|Perceel (*.xpp)|*.xpp";
    // Index 2 picks the second pair, so the index counts from one; the dialog below must preselect
    // "Perceel (*.xpp)".
    request.filterIndex = 2;
    bool inspected = false;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Perceel (*.xpp)"));
        inspected = true;
    });
    // The dialog is rejected by whenModal, so no file is chosen and the name comes back empty.
    EXPECT_EQ(services.openFileName(request), "");
    EXPECT_TRUE(inspected);

    inspected = false;
    request.fileName = "mijn scenario.xsc";
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // With this option off, Qt's save dialog asks before overwriting an existing file.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        inspected = true;
    });
    EXPECT_EQ(services.saveFileName(request), "");
    EXPECT_TRUE(inspected);
}

// A name the person typed into a message shows as typed, never as markup.
TEST(QtServices, MessageBoxWithoutTitleCarriesTheProgramsNameAndShowsItsTextAsItStands)
{
    QtServices services;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        format = static_cast<QMessageBox*>(w)->textFormat();
    });
    // Rejecting a Yes/No/Cancel box yields Cancel; the empty title is replaced by the program's
    // name.
    EXPECT_EQ(
        services.messageBox("Opslaan als '<b>Mest</b>'?", MsgButtons::YesNoCancel, MsgIcon::Question, ""),
        MsgResult::Cancel);
    EXPECT_EQ(title, QStringLiteral("Kavrel"));
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtServices, EnterChoosesTheDefaultButtonTheFirstUnlessNamed)
{
    QtServices services;
    struct Case {
        MsgButtons buttons;
        std::optional<MsgResult> named;
        MsgResult chosen;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, std::nullopt, MsgResult::Yes},
        {MsgButtons::YesNo, MsgResult::No, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, MsgResult::Cancel},
        {MsgButtons::OKCancel, std::nullopt, MsgResult::OK},
    };
    for (const Case& c : cases) {
        // Return presses the box's default button, so here the keypress, not reject, closes the
        // box and decides the result.
        QTimer::singleShot(50, [] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // A named result becomes the default; without one the first button is, such as Yes or OK.
        EXPECT_EQ(services.messageBox("Verwijderen?", c.buttons, MsgIcon::Question, "Kavrel", c.named),
                  c.chosen);
    }
}

} // namespace
