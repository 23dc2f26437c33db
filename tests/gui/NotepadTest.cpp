// NotepadTest.cpp --- the notepad of a crop: rows of notes, the selected note's date and text written
// into the notes at once, adding and deleting.
#include "EditorFixture.h"
#include "editors/FrmNotepad.h"
#include "model/clNotes.h"
#include "platform/FlexGrid.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <tuple>
#include <vector>

namespace {

using Note = std::tuple<int, int, std::string>; // year, week, text

std::vector<Note> notesOf(const clNotes& notes)
{
    std::vector<Note> out;
    for (const auto& n : notes)
        out.emplace_back(n->year, n->week, n->noteText);
    return out;
}

class Notepad : public ShippedLists {
protected:
    Notepad()
    {
        CurrentRotation = std::make_shared<clCropRotation>();
        CurrentRotation->rotationType = 1;
    }

    std::shared_ptr<clNotes> notes(const std::vector<Note>& values)
    {
        auto n = std::make_shared<clNotes>();
        for (const auto& [year, week, text] : values) {
            auto note = n->Add();
            note->year = static_cast<std::int16_t>(year);
            note->week = static_cast<std::int16_t>(week);
            note->noteText = text;
        }
        return n;
    }
    // The notepad of a crop sown in week 15 of 2024, on `collection`.
    void open(FrmNotepad& pad, const std::shared_ptr<clNotes>& collection)
    {
        pad.startyear = 2024;
        pad.startweek = 15;
        pad.CellBackColor = 255;
        pad.CellForeColor = 16777215;
        pad.setNoteCollection(collection);
        showActive(pad);
    }
    static void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void clickRow(FrmNotepad& pad, int row)
    {
        const QRect cell = pad.flexNotes->visualRect(pad.flexNotes->model()->index(row, 1));
        QTest::mouseClick(pad.flexNotes->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    static void typeText(FrmNotepad& pad, const QString& text)
    {
        pad.TextNote->setFocus();
        pad.TextNote->moveCursor(QTextCursor::End);
        QTest::keyClicks(pad.TextNote, text);
    }
};

TEST_F(Notepad, RowsShowTheDateAndTextWholeUpToFifteenCharacters)
{
    const auto collection =
        notes({{2024, 9, "vijftien tekens"}, {2024, 20, "zestien tekens!!"}, {2025, 40, ""}});
    FrmNotepad pad(&owner);
    open(pad, collection);
    ASSERT_EQ(pad.flexNotes->Rows(), 3);
    EXPECT_EQ(pad.flexNotes->TextMatrix(0, 0), QStringLiteral("begin maart 2024"));
    EXPECT_EQ(pad.flexNotes->TextMatrix(0, 1), QStringLiteral("vijftien tekens"));
    EXPECT_EQ(pad.flexNotes->TextMatrix(1, 1), QStringLiteral("zestien teke..."));
    // The last note is selected and shown; its date cell has the crop's colours.
    EXPECT_EQ(pad.selectedNote(), 3);
    EXPECT_EQ(pad.CboYear->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(pad.cboWeeks->currentText(), QStringLiteral("begin oktober"));
    pad.flexNotes->setRow(2);
    pad.flexNotes->setCol(0);
    EXPECT_EQ(pad.flexNotes->CellBackColor(), 255u);

    // The row follows every key typed.
    typeText(pad, QStringLiteral("nu vijftien tek"));
    EXPECT_EQ(pad.flexNotes->TextMatrix(2, 1), QStringLiteral("nu vijftien tek"));
    typeText(pad, QStringLiteral("e"));
    EXPECT_EQ(pad.flexNotes->TextMatrix(2, 1), QStringLiteral("nu vijftien ..."));
    EXPECT_EQ(std::get<2>(notesOf(*collection)[2]), "nu vijftien teke");
    // Typed back to the text it had when shown, the note has that text again.
    for (int i = 0; i < 16; ++i)
        QTest::keyClick(pad.TextNote, Qt::Key_Backspace);
    EXPECT_EQ(std::get<2>(notesOf(*collection)[2]), "");
    EXPECT_EQ(pad.flexNotes->TextMatrix(2, 1), QString());
}

TEST_F(Notepad, AChangedDateResortsAndKeepsTheNoteSelectedAnUnlistedYearStays)
{
    const auto collection = notes({{2024, 9, "a"}, {2024, 20, "b"}, {1990, 40, "c"}});
    FrmNotepad pad(&owner);
    open(pad, collection);

    // 1990 lies before the years the list offers: shown as the year box's own text and kept when the
    // note's text changes.
    EXPECT_EQ(pad.CboYear->currentIndex(), -1);
    EXPECT_EQ(pad.CboYear->currentText(), QStringLiteral("1990"));
    typeText(pad, QStringLiteral("!"));
    EXPECT_EQ(notesOf(*collection)[2], (Note{1990, 40, "c!"}));

    // The first note moved to the last listed week re-sorts behind the second; it stays selected.
    clickRow(pad, 1);
    EXPECT_EQ(pad.selectedNote(), 2);
    pad.cboWeeks->setCurrentIndex(pad.cboWeeks->count() - 1);
    EXPECT_EQ(notesOf(*collection), (std::vector<Note>{{1990, 40, "c!"}, {2024, 9, "a"}, {2024, 52, "b"}}));
    EXPECT_EQ(pad.selectedNote(), 3);
    EXPECT_EQ(pad.flexNotes->TextMatrix(2, 0), QStringLiteral("eind december 2024"));
    EXPECT_EQ(pad.TextNote->Text(), QStringLiteral("b"));

    // A typed year counts when the box is left; a text that is no year changes nothing.
    pad.CboYear->setFocus();
    pad.CboYear->lineEdit()->selectAll();
    QTest::keyClicks(pad.CboYear, QStringLiteral("2023"));
    pad.TextNote->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(notesOf(*collection)[1], (Note{2023, 52, "b"}));
    EXPECT_EQ(pad.selectedNote(), 2);
    pad.CboYear->setFocus();
    pad.CboYear->lineEdit()->selectAll();
    QTest::keyClicks(pad.CboYear, QStringLiteral("x"));
    pad.TextNote->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(notesOf(*collection)[1], (Note{2023, 52, "b"}));
}

TEST_F(Notepad, AddingSelectsTheNewNoteDeletingAsksFirst)
{
    const auto collection = notes({{2024, 9, "a"}, {2024, 20, "b"}});
    FrmNotepad pad(&owner);
    open(pad, collection);

    // With the first note selected, "+" goes on with the new one at the crop's sowing date.
    clickRow(pad, 0);
    click(pad.CmdAdd);
    EXPECT_EQ(pad.selectedNote(), 3);
    EXPECT_EQ(notesOf(*collection)[2], (Note{2024, 15, ""}));
    EXPECT_EQ(pad.TextNote->Text(), QString());
    EXPECT_TRUE(pad.TextNote->isEnabled());
    EXPECT_EQ(pad.flexNotes->TextMatrix(2, 0), QStringLiteral("half april 2024"));

    // No keeps the note; Yes removes it and selects the first.
    services.answer(platform::MsgResult::No);
    click(pad.cmdDel);
    EXPECT_EQ(collection->Count(), 3);
    EXPECT_EQ(services.asked().back().text,
              "Weet u zeker dat u het memo dd half april 2024 wilt verwijderen?");
    EXPECT_EQ(services.asked().back().icon, platform::MsgIcon::Question);
    for (int left : {2, 1, 0}) {
        services.answer(platform::MsgResult::Yes);
        click(pad.cmdDel);
        EXPECT_EQ(collection->Count(), left);
        EXPECT_EQ(pad.selectedNote(), left > 0 ? 1 : 0);
    }
    // Without notes the inputs are off and the text box holds the hint.
    EXPECT_FALSE(pad.TextNote->isEnabled());
    EXPECT_FALSE(pad.CboYear->isEnabled());
    EXPECT_EQ(pad.TextNote->Text(), QStringLiteral("Klik op '+' om een memo toe te voegen."));
    EXPECT_EQ(pad.flexNotes->Rows(), 0);
    EXPECT_FALSE(plan.calls().empty()); // each note shown redraws the crop plan
}

} // namespace
