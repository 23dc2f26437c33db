// FrmNotepad.cpp --- the notepad of a crop: dated notes edited in place.
#include "editors/FrmNotepad.h"

#include "editors/MainCropPlan.h"
#include "model/ClCulture.h"
#include "model/clCropRotation.h"
#include "model/clNotes.h"
#include "platform/FlexGrid.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/TextBox.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/GlobalHelpers.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using platform::setTwipsGeometry;

namespace {

// The longest note text a row shows whole; a longer one shows its first characters and "...".
constexpr int wholeText = 15;
// A text longer than 15 characters shows as its first 12 plus "...", 15 characters in all, so a
// shortened text is never wider than a whole one.
constexpr int shortenedText = 12;

// Every button gets the same height of 375 twips.
QPushButton* button(platform::Form& form, const QString& name, const QString& text, double left, double top,
                    double width)
{
    // Enter in the note's text makes a new line, never a button press.
    return form.addButton(name, text, left, top, width, 375);
}

// A year the person typed or picked: a text that starts with a year's digits; 0 for any other.
int typedYear(const QString& text)
{
    // Surrounding spaces are ignored. A blank text, or one that does not start with a digit, is no
    // year, so it never changes the note.
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return 0;
    std::string s = t.toStdString();
    const double year = ValLocale(s);
    // The value is rounded to the nearest whole number and must lie between 1 and 9999. For
    // example, 1.6 gives 2, while 0 and 10000 give 0.
    return year >= 1 && year <= 9999 ? static_cast<int>(year + 0.5) : 0;
}

} // namespace

FrmNotepad::FrmNotepad(QWidget* owner) : platform::Form(QStringLiteral("FrmNotepad"), owner)
{
    createControls();

    // Loading.
    TranslateForm(this, controls());
    // No row is highlighted and no note is selected until setNoteCollection supplies the notes.
    highlightRow_ = 0;
    selectedNote_ = 0;
    // Which years are offered depends on whether the current rotation is of type 1, as read when
    // the window is built.
    FillYearCombo(CboYear, CurrentRotation && CurrentRotation->rotationType == 1);
    FillWeekCombo(cboWeeks);
    // The date cells default to black on white. ShowNotepad sets the crop's colours before the
    // notes are set, because the rows read these colours.
    CellForeColor = platform::colorBlack;
    CellBackColor = platform::colorWhite;
    // The widths are given in twips: 1800 for the date and 4000 for the text.
    flexNotes->setColWidth(0, 1800);
    flexNotes->setColWidth(1, 4000);
}

// The controls at their design places, in twips.
void FrmNotepad::createControls()
{
    setWindowTitle(QStringLiteral("Kladblok bij perceel"));
    setFont(platform::programFont());
    setTwipsGeometry(this, 0, 0, 8415, 3615);
    // The window is fixed at its design size.
    setFixedSize(size());

    flexNotes = addControl<platform::FlexGrid>(QStringLiteral("flexNotes"));
    setTwipsGeometry(flexNotes, 120, 240, 4095, 2595);
    flexNotes->setFixedRows(0);
    flexNotes->setFixedCols(0);
    flexNotes->setCols(2);
    // The grid has no rows until notes are set.
    flexNotes->setRows(0);
    // The text column reaches beyond the grid: colouring a cell must not scroll the dates away.
    flexNotes->setAutoScroll(false);

    cmdDel = button(*this, QStringLiteral("cmdDel"), QStringLiteral("X"), 4365, 240, 255);
    cmdDel->setToolTip(QStringLiteral("Geselecteerde notitie verwijderen"));
    CmdAdd = button(*this, QStringLiteral("CmdAdd"), QStringLiteral("+"), 4365, 720, 255);
    CmdAdd->setToolTip(QStringLiteral("Nieuwe notitie toevoegen"));

    // The week and year of the selected note may be picked or typed.
    cboWeeks = addControl<QComboBox>(QStringLiteral("cboWeeks"));
    setTwipsGeometry(cboWeeks, 5040, 240, 2055, 315);
    CboYear = addControl<QComboBox>(QStringLiteral("CboYear"));
    setTwipsGeometry(CboYear, 7200, 240, 1095, 315);
    // Typed text is never added to a list; storeNote reads it from the current text instead.
    for (QComboBox* combo : {cboWeeks, CboYear}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    TextNote = addControl<platform::MultiLineTextBox>(QStringLiteral("TextNote"));
    setTwipsGeometry(TextNote, 5040, 720, 3255, 2055);

    auto* shadow = addControl<platform::Line>(QStringLiteral("Line1"));
    shadow->setEnds(120, 3000, 8295, 3000);
    shadow->setBorderColor(platform::sysColorButtonShadow);
    auto* light = addControl<platform::Line>(QStringLiteral("Line2"));
    light->setEnds(120, 3015, 8295, 3015);
    light->setBorderColor(platform::sysColorButtonHighlight);
    CmdOk = button(*this, QStringLiteral("CmdOk"), QStringLiteral("&OK"), 7440, 3120, 855);

    // Message 0 fills the disabled text box when no note is selected. Message 1 is the delete
    // question, with [DATE] replaced by the shown week and year.
    const char* messages[] = {"Klik op '+' om een memo toe te voegen.",
                              "Weet u zeker dat u het memo dd [DATE] wilt verwijderen?"};
    for (int i = 0; i < 2; ++i) {
        auto* label = addControl<QLabel>(QStringLiteral("LblMsg"), nullptr, i);
        label->setText(QString::fromUtf8(messages[i]));
        label->hide();
    }

    setTabOrder(flexNotes, cmdDel);
    setTabOrder(cmdDel, CmdAdd);
    setTabOrder(CmdAdd, cboWeeks);
    setTabOrder(cboWeeks, CboYear);
    setTabOrder(CboYear, TextNote);
    setTabOrder(TextNote, CmdOk);

    platform::onClickButton(CmdAdd, [this] { CmdAdd_Click(); });
    platform::onClickButton(cmdDel, [this] { cmdDel_Click(); });
    platform::onClickButton(CmdOk, [this] { accept(); });
    // Clicking row r selects note r + 1.
    connect(flexNotes, &QTableWidget::cellClicked, this, [this](int row, int) { flexNotes_Click(row); });
    // Each edit stores the note at once and rewrites its grid row.
    platform::onClick(cboWeeks, [this] { changed(); });
    platform::onClick(CboYear, [this] { changed(); });
    connect(TextNote, &platform::MultiLineTextBox::change, this, [this] { changed(); });
    // Leaving any of the three boxes stores the note as well, so nothing typed is lost when focus
    // moves away.
    for (QWidget* w :
         {static_cast<QWidget*>(cboWeeks), static_cast<QWidget*>(CboYear), static_cast<QWidget*>(TextNote)})
        platform::onLostFocus(w, [this](platform::LeaveKey) { storeNote(); });
}

QLabel* FrmNotepad::LblMsg(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblMsg"), index);
}

void FrmNotepad::setNoteCollection(std::shared_ptr<clNotes> notes)
{
    notes_ = std::move(notes);
    fillNoteRows();
    // The last note is selected; a missing or empty collection selects none (0).
    selectedNote_ = notes_ ? notes_->Count() : 0;
    showNote();
}

void FrmNotepad::colorCell(int row, int col, platform::WinColor back, platform::WinColor fore)
{
    // Rows outside the grid are ignored; for example, row 0 of an empty grid is skipped.
    if (row < 0 || row >= flexNotes->Rows())
        return;
    // Setting the row and column moves the grid's current cell, which is the cell the colour
    // setters change.
    flexNotes->setRow(row);
    flexNotes->setCol(col);
    flexNotes->setCellBackColor(back);
    flexNotes->setCellForeColor(fore);
}

void FrmNotepad::refreshNoteRow(int index)
{
    // Indices from 1 past the count, and a missing collection, leave the grid untouched.
    if (!notes_ || index < 1 || index > notes_->Count())
        return;
    const clNote& note = *notes_->Item(index);
    const QString text = QString::fromStdString(note.noteText);
    const QString shown = text.size() > wholeText ? text.left(shortenedText) + QStringLiteral("...") : text;
    // Note index is shown on row index - 1: week name and year in column 0, and the possibly
    // shortened text in column 1.
    flexNotes->setTextMatrix(index - 1, 0,
                             QString::fromStdString(WeekName(note.week)) + QLatin1Char(' ') +
                                 QString::number(note.year));
    flexNotes->setTextMatrix(index - 1, 1, shown);
}

// The note argument is not read. The new row is filled from note Rows() + 1, so the grid must have
// one row fewer than the collection when this is called.
void FrmNotepad::addNoteRow(const std::shared_ptr<clNote>&)
{
    const int row = flexNotes->Rows();
    flexNotes->setRows(row + 1);
    // Only the date cell takes the crop colours; the text cell is left for showNote's
    // highlighting.
    colorCell(row, 0, CellBackColor, CellForeColor);
    refreshNoteRow(row + 1);
}

int FrmNotepad::fillNoteRows()
{
    // The rows are rebuilt from nothing, one row per note in collection order.
    flexNotes->setRows(0);
    if (!notes_) {
        highlightRow_ = 0;
        return 0;
    }
    for (int i = 1; i <= notes_->Count(); ++i) {
        addNoteRow(notes_->Item(i));
        refreshNoteRow(i);
    }
    // The rebuilt rows carry no highlight, so highlightRow_ goes back to 0 for showNote to unmark.
    highlightRow_ = 0;
    return notes_->Count();
}

void FrmNotepad::showNote()
{
    // While this is set, the change and focus handlers fired by filling the boxes return at once
    // from storeNote, so the shown values are not stored back.
    isShowing_ = true;
    if (notes_ && selectedNote_ >= 1 && selectedNote_ <= notes_->Count()) {
        const clNote& note = *notes_->Item(selectedNote_);
        for (QWidget* w : {static_cast<QWidget*>(cboWeeks), static_cast<QWidget*>(CboYear),
                           static_cast<QWidget*>(TextNote)})
            w->setEnabled(true);
        platform::setBackColor(TextNote, platform::colorWhite);
        // The old highlight is removed before the selected row is coloured, and highlightRow_ then
        // follows the selection.
        colorCell(highlightRow_, 1, platform::colorWhite, platform::colorBlack);
        colorCell(selectedNote_ - 1, 1, platform::sysColorActiveCaption, platform::colorWhite);
        highlightRow_ = selectedNote_ - 1;
        // A selected row that is scrolled out of view is brought to the top.
        if (!flexNotes->RowIsVisible(highlightRow_))
            flexNotes->setTopRow(highlightRow_);
        TextNote->setText(QString::fromStdString(note.noteText));
        // A year the list does not offer shows as the box's own text.
        const QString year = QString::number(note.year);
        CboYear->setCurrentIndex(CboYear->findText(year));
        if (CboYear->currentIndex() < 0)
            CboYear->setEditText(year);
        const int slot = WeekSlot(note.week);
        // WeekSlot counts from 1 and the list from 0; a week with no slot leaves no entry picked
        // (-1).
        cboWeeks->setCurrentIndex(slot >= 1 ? slot - 1 : -1);
        // The shown values are kept so that storeNote can tell a real edit from what was only
        // displayed.
        shownYear_ = CboYear->currentText();
        shownWeek_ = cboWeeks->currentIndex();
        shownText_ = TextNote->Text();
    } else {
        for (QComboBox* combo : {cboWeeks, CboYear}) {
            combo->setEnabled(false);
            combo->setCurrentIndex(-1);
            combo->setEditText({});
        }
        TextNote->setEnabled(false);
        // With no note selected, the disabled box shows message 0 as its text.
        TextNote->setText(LblMsg(0)->text());
        platform::setBackColor(TextNote, platform::sysColorButtonFace);
        shownYear_.clear();
        shownWeek_ = -1;
        shownText_.clear();
    }
    isShowing_ = false;
    // The main plan is redrawn after every showing, so changes made to notes appear there.
    RedrawMainCropPlan();
}

void FrmNotepad::storeNote()
{
    if (isShowing_ || !notes_ || selectedNote_ < 1 || selectedNote_ > notes_->Count())
        return;
    clNote& note = *notes_->Item(selectedNote_);
    bool dateChanged = false;
    // The date changes only by what the person picked or typed; a shown date stays as stored.
    if (CboYear->currentText() != shownYear_) {
        // A text that is no year, or the same year again, leaves the year as it was.
        const int year = typedYear(CboYear->currentText());
        if (year != 0 && year != note.year) {
            note.year = static_cast<std::int16_t>(year);
            dateChanged = true;
        }
    }
    // The week comes only from a picked entry; typed text that matches no entry (index -1) changes
    // nothing.
    if (cboWeeks->currentIndex() >= 0 && cboWeeks->currentIndex() != shownWeek_) {
        // Each list entry carries its week number as item data.
        const auto week = static_cast<std::int16_t>(platform::itemData(cboWeeks, cboWeeks->currentIndex()));
        if (week != note.week) {
            note.week = week;
            dateChanged = true;
        }
    }
    if (dateChanged) {
        // The note is marked before Sort may reorder the collection, then found again by its mark.
        // The mark is cleared and selectedNote_ follows the note; for example, a note moved from
        // place 3 to place 1 stays selected at 1.
        note.Tag = "SEL";
        notes_->Sort();
        for (int i = 1; i <= notes_->Count(); ++i)
            if (notes_->Item(i)->Tag == "SEL") {
                notes_->Item(i)->Tag.clear();
                selectedNote_ = i;
                break;
            }
        // The rows are rebuilt in the new order, and showing the note again resets the shown
        // values.
        fillNoteRows();
        showNote();
    }
    // A text kept with other line ends than the box writes stays as it is until the person types;
    // from then on the box's text is the note's, also when it is typed back to what it was.
    if (TextNote->Text() != shownText_) {
        // The shown text is updated first, so the next comparison starts from what was just
        // stored.
        shownText_ = TextNote->Text();
        notes_->Item(selectedNote_)->noteText = shownText_.toStdString();
    }
}

void FrmNotepad::changed()
{
    storeNote();
    // The grid row follows every keystroke, including the shortened form of the text.
    refreshNoteRow(selectedNote_);
}

void FrmNotepad::flexNotes_Click(int row)
{
    selectedNote_ = row + 1;
    showNote();
}

void FrmNotepad::CmdAdd_Click()
{
    // The collection is created on the first add when none was set.
    if (!notes_)
        notes_ = std::make_shared<clNotes>();
    // The new note starts in the crop's sowing week and year, with empty text.
    const auto note = notes_->Add(NewItemId());
    note->year = startyear;
    note->week = startweek;
    note->noteText.clear();
    // The new note is the one the person goes on with.
    selectedNote_ = notes_->Count();
    // The row is added only after the note is in the collection, because addNoteRow reads the last
    // note.
    addNoteRow(note);
    showNote();
}

void FrmNotepad::cmdDel_Click()
{
    if (!notes_ || selectedNote_ < 1 || selectedNote_ > notes_->Count())
        return;
    // The question names the date as the boxes show it: the week text, then the year.
    const std::string question =
        FormatMsgText(LblMsg(1)->text().toStdString(), "[DATE]",
                      (cboWeeks->currentText() + QLatin1Char(' ') + CboYear->currentText()).toStdString());
    if (platform::services().messageBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Question) !=
        platform::MsgResult::Yes)
        return;
    notes_->Remove(selectedNote_);
    // After a removal, the first note is selected, or none when no note is left.
    selectedNote_ = notes_->Count() > 0 ? 1 : 0;
    fillNoteRows();
    showNote();
}

void ShowNotepad(ClCulture& crop, QWidget* owner)
{
    FrmNotepad notepad(owner);
    // The start date and cell colours are set before setNoteCollection, because filling the rows
    // and adding notes read them.
    notepad.startweek = crop.sowWeek();
    notepad.startyear = crop.SowYear();
    notepad.CellBackColor = static_cast<platform::WinColor>(crop.BackColor);
    notepad.CellForeColor = static_cast<platform::WinColor>(crop.ForeColor);
    notepad.setNoteCollection(crop.notes());
    platform::centreWindow(&notepad, owner);
    notepad.showModal(owner);
}
