// FrmNotepad.h --- the notepad of a crop, "Kladblok bij perceel": dated notes in a grid, the selected
// one's week, year and text beside it, every change written into the notes at once.
#pragma once

#include "platform/FormRuntime.h"

#include <cstdint>
#include <memory>

class ClCulture;
class QComboBox;
class QLabel;
class QPushButton;
class clNote;
class clNotes;
namespace platform {
class FlexGrid;
class Line;
class MultiLineTextBox;
} // namespace platform

class FrmNotepad : public platform::Form {
    Q_OBJECT
public:
    explicit FrmNotepad(QWidget* owner = nullptr);

    // The date of a new note (the crop's sowing date) and the colours of the date cells (the crop's);
    // set before noteCollection.
    std::int16_t startyear = 0;
    std::int16_t startweek = 0;
    platform::WinColor CellBackColor = platform::colorWhite;
    platform::WinColor CellForeColor = platform::colorBlack;

    // Setting the notes fills the grid and shows the last one.
    const std::shared_ptr<clNotes>& noteCollection() const { return notes_; }
    void setNoteCollection(std::shared_ptr<clNotes> notes);
    // Writes note `index` (from 1) into its grid row; nothing for another index.
    void refreshNoteRow(int index);
    // Appends a grid row for a note just appended to the collection and makes it the current row.
    void addNoteRow(const std::shared_ptr<clNote>& note);
    // The place (from 1) of the selected note; 0 for none.
    int selectedNote() const { return selectedNote_; }

    platform::FlexGrid* flexNotes = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* CmdAdd = nullptr;
    QComboBox* cboWeeks = nullptr;
    QComboBox* CboYear = nullptr;
    platform::MultiLineTextBox* TextNote = nullptr;
    QPushButton* CmdOk = nullptr;
    QLabel* LblMsg(int index) const;

private:
    void createControls();
    int fillNoteRows();
    void showNote();
    void storeNote();
    void colorCell(int row, int col, platform::WinColor back, platform::WinColor fore);

    void CmdAdd_Click();
    void cmdDel_Click();
    void flexNotes_Click(int row);
    void changed();

    std::shared_ptr<clNotes> notes_;
    int selectedNote_ = 0;
    int highlightRow_ = 0;
    bool isShowing_ = false;
    // What showNote put in the year, week and text boxes, the text as last stored: only what the
    // person picks or types differs.
    QString shownYear_;
    int shownWeek_ = -1;
    QString shownText_;
};

// The notepad on the notes of `crop`, shown modally over `owner`; the notes are changed in place.
void ShowNotepad(ClCulture& crop, QWidget* owner);
