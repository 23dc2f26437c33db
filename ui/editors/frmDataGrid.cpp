// frmDataGrid.cpp --- the grid in which the person edits one dated series, with editors laid over the
// cells of the active row.
#include "editors/frmDataGrid.h"

#include "editors/MainCropPlan.h"
#include "controls/inputVal.h"
#include "model/clCropRotation.h"
#include "model/clList.h"
#include "platform/FlexGrid.h"
#include "platform/OleDate.h"
#include "platform/Services.h"
#include "platform/Shapes.h"
#include "platform/VbNumbers.h"
#include "settings/Global.h"
#include "settings/GlobalControls.h"
#include "settings/GlobalHelpers.h"
#include "settings/Lists.h"
#include "settings/WeekCalendar.h"
#include "settings/modLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

using platform::setTwipsGeometry;

namespace {

// Key codes that the combos' and inputs' key handlers compare against: Left moves one editor back
// and Right one editor on, and a handled key is set to 0.
constexpr int keyLeft = 37;
constexpr int keyRight = 39;
// A value cell as its input takes it: an empty cell, as a new row's are until its inputs are copied
// back, holds no value (an input that may not stay empty shows its minimum).
InputValue cellInput(const QString& text)
{
    return text.isEmpty() ? InputValue(InputValRules::missingValue) : InputValue(text.toStdString());
}

QString weekNameText(std::int16_t week)
{
    // The text a week cell holds: setActiveRow selects the week combo by this text, and saveRows
    // reads it back with WeekByName.
    return QString::fromStdString(WeekName(week));
}

} // namespace

// Builds and translates the controls, then makes each grid row an input's height plus four pixels
// (4 * tpp twips), so that the editors laid over a row fit inside it.
frmDataGrid::frmDataGrid(QWidget* owner) : platform::Form(QStringLiteral("frmDataGrid"), owner)
{
    createControls();

    // Loading.
    TranslateForm(this, controls());
    const int tpp = platform::twipsPerPixel();
    FlexData->setRowHeightMin(platform::twipsHeight(numInput(0)) + 4 * tpp);
    SetComboItemHeight(CboYear, platform::pixelsFromTwips(platform::twipsHeight(numInput(0))));
    FillWeekCombo(cboDate);
    // The year list depends on whether the current rotation is a field (rotationType 1).
    FillYearCombo(CboYear, CurrentRotation && CurrentRotation->rotationType == 1);
    SetupResize();
}

// The controls at their design places in twips, on a client area of 6885 by 3660.
void frmDataGrid::createControls()
{
    setWindowTitle(QStringLiteral("DataGrid"));
    setFont(platform::programFont());
    setTwipsGeometry(this, 0, 0, 6885, 3660);

    FlexData = addControl<platform::FlexGrid>(QStringLiteral("FlexData"));
    setTwipsGeometry(FlexData, 120, 120, 6255, 2175);
    // The fixed row 0 carries the headings; three columns stand until setupForm picks three or
    // four from the list.
    FlexData->setFixedRows(1);
    FlexData->setFixedCols(0);
    FlexData->setCols(3);
    FlexData->setRows(1);
    FlexData->horizontalHeader()->show();
    FlexData->horizontalHeader()->setSectionsClickable(true);
    FlexData->horizontalHeader()->setHighlightSections(false);
    // A click on a heading chooses no column: the window makes no row active then.
    disconnect(FlexData->horizontalHeader(), &QHeaderView::sectionPressed, FlexData, nullptr);
    disconnect(FlexData->horizontalHeader(), &QHeaderView::sectionEntered, FlexData, nullptr);

    CboYear = addControl<QComboBox>(QStringLiteral("CboYear"));
    cboDate = addControl<QComboBox>(QStringLiteral("cboDate"));
    for (QComboBox* combo : {CboYear, cboDate}) {
        setTwipsGeometry(combo, 120, 120, 1215, 315);
        combo->hide();
        // The filter lets eventFilter pass wheel turns on these combos on to the grid.
        combo->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        // These bounds hold only until setupForm sets the limits and the may-be-empty flag from
        // the list, for input 0 (column 2) and input 1 (column 3).
        auto* input = addControl<inputVal>(QStringLiteral("numInput"), nullptr, i);
        InputValDesign d;
        d.InputValType = 2;
        d.NoDecs = 1;
        d.Min = 0;
        d.Max = 100;
        d.enabled = true;
        d.CanBeEmpty = false;
        input->loadDesign(d);
        setTwipsGeometry(input, 120, 120, 975, 285);
        input->hide();
    }

    CMDDel = addButton(QStringLiteral("CMDDel"), QStringLiteral("X"), 6480, 120, 255, 375);
    QFont bold = CMDDel->font();
    bold.setBold(true);
    CMDDel->setFont(bold);
    CMDDel->setToolTip(QStringLiteral("Regel verwijderen"));
    CmdNew = addButton(QStringLiteral("CmdNew"), QStringLiteral("+"), 6480, 600, 255, 375);
    CmdNew->setToolTip(QStringLiteral("Een regel toevoegen"));

    // A separator of two lines, shadow and light, above the buttons.
    Line1 = addControl<platform::Line>(QStringLiteral("Line1"));
    Line1->setEnds(120, 2400, 6840, 2400);
    Line1->setBorderColor(platform::sysColorButtonShadow);
    Line2 = addControl<platform::Line>(QStringLiteral("Line2"));
    Line2->setEnds(120, 2415, 6840, 2415);
    Line2->setBorderColor(platform::sysColorButtonHighlight);

    CmdApply = addButton(QStringLiteral("CmdApply"), QStringLiteral("&Toepassen"), 3720, 2520, 975, 375);
    CmdCancel = addButton(QStringLiteral("CmdCancel"), QStringLiteral("&Annuleren"), 4740, 2520, 975, 375);
    CmdOk = addButton(QStringLiteral("CmdOk"), QStringLiteral("&OK"), 5880, 2520, 975, 375);

    // Below the part of the window that is shown: their captions head the year and week columns.
    const char* headings[] = {"jaar", "datum"};
    // setupForm reads these captions as the first two column headings.
    for (int i = 0; i < 2; ++i) {
        auto* label = addControl<QLabel>(QStringLiteral("Lbl"), nullptr, i);
        label->setText(QString::fromLatin1(headings[i]));
        setTwipsGeometry(label, 120 + 1200 * i, 3240, 1095, 255);
        label->hide();
    }
    // The question before a row is deleted, and its title.
    const char* messages[] = {"Weet u zeker dat u de meting van [DATE] [YEAR] wilt verwijderen?",
                              "meting verwijderen"};
    // LblMsg(0) holds the [DATE] and [YEAR] marks that CMDDel_Click fills through FormatMsgText;
    // LblMsg(1) is the box's title.
    for (int i = 0; i < 2; ++i) {
        auto* label = addControl<QLabel>(QStringLiteral("LblMsg"), nullptr, i);
        label->setText(QString::fromUtf8(messages[i]));
        label->hide();
    }
    // setupColWidths hands this hidden label to FitComboWidth when it sizes the two combos.
    LabelWidthControl = addControl<QLabel>(QStringLiteral("LabelWidthControl"));
    LabelWidthControl->hide();

    // Tab order: grid, year, week, the two inputs, then the buttons. numInput_AfterLeave takes
    // over Tab from the last input in use.
    setTabOrder(FlexData, CboYear);
    setTabOrder(CboYear, cboDate);
    setTabOrder(cboDate, numInput(0));
    setTabOrder(numInput(0), numInput(1));
    setTabOrder(numInput(1), CmdNew);
    setTabOrder(CmdNew, CMDDel);
    setTabOrder(CMDDel, CmdApply);
    setTabOrder(CmdApply, CmdCancel);
    setTabOrder(CmdCancel, CmdOk);

    platform::onClickButton(CmdNew, [this] { CmdNew_Click(); });
    platform::onClickButton(CMDDel, [this] { CMDDel_Click(); });
    platform::onClickButton(CmdApply, [this] { CmdApply_Click(); });
    // Cancel closes without saveRows, so only what Apply already stored reaches the list.
    platform::onClickButton(CmdCancel, [this] { reject(); });
    platform::onClickButton(CmdOk, [this] { CmdOk_Click(); });
    connect(FlexData, &QTableWidget::cellClicked, this,
            [this](int row, int col) { FlexData_Click(row, col); });
    // A heading click passes row 0: setActiveRow copies the editors back, hides them and leaves no
    // row active.
    connect(FlexData->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { FlexData_Click(0, col); });
    connect(FlexData, &platform::FlexGrid::scroll, this, [this] { FlexData_Scroll(); });
    platform::onKeyDown(CboYear, [this](int& code, int) { CboYear_KeyDown(code); });
    platform::onKeyDown(cboDate, [this](int& code, int) { cboDate_KeyDown(code); });
    // Each combo copies its choice into the active row when it loses focus, so a choice is kept
    // even if no other editor is entered.
    platform::onLostFocus(CboYear, [this](platform::LeaveKey key) { CboYear_LostFocus(key); });
    platform::onLostFocus(cboDate, [this](platform::LeaveKey) { copyWeek(); });
    for (int i = 0; i < 2; ++i) {
        inputVal* input = numInput(i);
        // The cell shows what the input holds once it has checked the entry: a number beyond a
        // bound as that bound.
        connect(input, &inputVal::Checked, this, [this, i] { copyInput(i); });
        connect(input, &inputVal::AfterLeave, this,
                [this, i](bool& tabPressed, bool&) { numInput_AfterLeave(i, tabPressed); });
        connect(input, &inputVal::NavigateKey, this, [this, i](int& code) { numInput_NavigateKey(i, code); });
    }
}

inputVal* frmDataGrid::numInput(int index) const
{
    return controls().get<inputVal>(QStringLiteral("numInput"), index);
}

QLabel* frmDataGrid::Lbl(int index) const
{
    return controls().get<QLabel>(QStringLiteral("Lbl"), index);
}

QLabel* frmDataGrid::LblMsg(int index) const
{
    return controls().get<QLabel>(QStringLiteral("LblMsg"), index);
}

void frmDataGrid::SetupResize()
{
    // computeVisibleRows comes last because it reads the grid's height after the window has its
    // size.
    platform::setOuterTwipsSize(this, 7005, 3390);
    resizer.setOwner(this);
    resizer.AddControl(FlexData, 0, 0, 1, 1);
    for (QWidget* b :
         {static_cast<QWidget*>(CmdOk), static_cast<QWidget*>(CmdApply), static_cast<QWidget*>(CmdCancel),
          static_cast<QWidget*>(CmdNew), static_cast<QWidget*>(CMDDel)})
        resizer.AddControl(b, 1, 1, 0, 0);
    resizer.AddControl(Line1, 1, 0, 1, 1);
    resizer.AddControl(Line2, 1, 0, 1, 1);
    computeVisibleRows();
}

void frmDataGrid::computeVisibleRows()
{
    // Whole rows the grid can show, less the heading row. Example: height 2175 and row height 300
    // give 2175 / 300 = 7, so 6. A row height of 0 gives 0 instead of dividing by zero.
    const auto rowHeight = static_cast<int>(FlexData->RowHeightMin());
    visibleRows_ = rowHeight > 0 ? static_cast<int>(platform::twipsHeight(FlexData)) / rowHeight - 1 : 0;
}

void frmDataGrid::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    // The resizer sizes the grid first, so that the visible-row count uses its new height.
    resizer.OnResize();
    computeVisibleRows();
    // The editors stay over the active row, which a lower window scrolls into view, so that they
    // never stand over the buttons or another row. Once the grid has taken its new size.
    QTimer::singleShot(0, this, [this] {
        // Without an active row no editors are shown, so there is nothing to keep in view.
        if (activeRow_ < 1 || activeRow_ >= FlexData->Rows())
            return;
        FlexData->scrollTo(FlexData->model()->index(activeRow_, 0));
        Scroll(activeRow_);
    });
}

bool frmDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The editors move under the mouse as the grid scrolls: a wheel turned over a combo that the
    // person is not working in scrolls the grid on, instead of changing that row's year or week.
    if (event->type() == QEvent::Wheel && (watched == CboYear || watched == cboDate) &&
        !static_cast<QWidget*>(watched)->hasFocus()) {
        QApplication::sendEvent(FlexData->viewport(), event);
        return true;
    }
    // Every other event goes through the form's own filter.
    return platform::Form::eventFilter(watched, event);
}

void frmDataGrid::setupColWidths()
{
    // The year and week columns take their combos' widths, so each combo covers its cell exactly.
    FitComboWidth(cboDate, LabelWidthControl);
    FitComboWidth(CboYear, LabelWidthControl);
    FlexData->setColWidth(1, platform::twipsWidth(cboDate));
    FlexData->setColWidth(0, platform::twipsWidth(CboYear));
    // Value columns whose headings are wider than the grid leaves them share what is left, so that
    // every column stays in view beside a vertical scroll bar.
    const int tpp = platform::twipsPerPixel();
    // Available width: the grid less its two frame borders and a vertical scroll bar, in pixels
    // turned into twips.
    const double available =
        platform::twipsWidth(FlexData) -
        (2 * FlexData->frameWidth() + FlexData->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) * tpp;
    double used = 0;
    for (int c = 0; c < FlexData->Cols(); ++c)
        used += FlexData->ColWidth(c);
    const int values = FlexData->Cols() - 2;
    // The overflow is taken evenly from the value columns. Example: available 5800 and used 6400
    // with two value columns takes 300 off each; the year and week columns keep their width, and
    // columns never grow when they fit.
    if (used > available && values > 0)
        for (int c = 2; c < FlexData->Cols(); ++c)
            FlexData->setColWidth(c, std::floor(FlexData->ColWidth(c) - (used - available) / values));
}

void frmDataGrid::setupForm(const std::shared_ptr<clList>& lst, std::int16_t startyear,
                            std::int16_t startweek, std::int32_t helpcontextid)
{
    // With no active row, each AddGridRow below starts from startYear and startWeek; the loaded
    // item's own values then overwrite those cells.
    activeRow_ = 0;
    startYear = startyear;
    startWeek = startweek;
    // saveRows passes -1 to keep the help context already set.
    if (helpcontextid > -1)
        platform::setHelpContextId(this, helpcontextid);
    // A null list keeps the former dataList, title and columns. colCount_ is 3 without a second
    // title and 4 with one.
    if (lst) {
        dataList = lst;
        setWindowTitle(QString::fromStdString(lst->title));
        colCount_ = lst->title2.empty() ? 3 : 4;
        // The headings joined by '|'. Example: title1 "depth" and dimension1 "cm" make a third
        // heading "depth (cm)".
        QString format = platform::caption(Lbl(0)) + QLatin1Char('|') + platform::caption(Lbl(1)) +
                         QLatin1Char('|') +
                         QString::fromStdString(lst->title1 + " (" + lst->dimension1 + ")");
        if (colCount_ == 4)
            format += QLatin1Char('|') + QString::fromStdString(lst->title2 + " (" + lst->dimension2 + ")");
        FlexData->setRows(1);
        FlexData->setFormatString(format);
        FlexData->setCols(colCount_);
        // The heading row stays in view above the rows as they scroll, as a grid's fixed row does.
        QStringList headings;
        for (int c = 0; c < colCount_; ++c)
            headings << FlexData->TextMatrix(0, c);
        FlexData->setHorizontalHeaderLabels(headings);
        // The header now shows the headings, so the grid's own heading row is hidden.
        FlexData->setRowHidden(0, true);
        // Numbers stand on the right, as the inputs show them.
        for (int c = 2; c < colCount_; ++c)
            FlexData->setColAlignment(c, platform::FlexGrid::AlignRightCenter);
        setupColWidths();
    }
    FlexData->setRows(1);
    // origins_ keeps one entry per grid row, with an empty entry for row 0, so a grid row indexes
    // its origin directly.
    origins_.assign(1, RowOrigin{});

    inputVal* first = numInput(0);
    inputVal* second = numInput(1);
    first->setDefaultValue(InputValRules::missingValue);
    second->setDefaultValue(InputValRules::missingValue);
    if (dataList) {
        first->setCanBeEmpty(dataList->CanBeEmpty1);
        first->setMin(dataList->min1);
        first->setMax(dataList->max1);
        second->setCanBeEmpty(dataList->CanBeEmpty2);
        second->setMin(dataList->min2);
        second->setMax(dataList->max2);
        // Each value is written through its input, so the cell shows the same text copyInput would
        // write. An untouched row then matches its origin in rowChanged.
        for (const auto& item : *dataList) {
            const int row = AddGridRow();
            RowOrigin& origin = origins_[static_cast<size_t>(row)];
            origin.item = *item;
            origin.cells[0] = QString::number(item->year);
            origin.cells[1] = weekNameText(item->week);
            first->setValue(item->val1);
            origin.cells[2] = first->LiteralText();
            if (colCount_ == 4) {
                second->setValue(item->val2);
                origin.cells[3] = second->LiteralText();
            }
            for (int c = 0; c < colCount_; ++c)
                FlexData->setTextMatrix(row, c, origin.cells[static_cast<size_t>(c)]);
        }
    }

    platform::letEventsRun();
    activeRow_ = 0;
    // Scrolls so the last rows are in view. Example: 10 data rows (Rows 11) and visibleRows_ 6
    // give top row 5, which shows rows 5 to 10.
    if (FlexData->Rows() > visibleRows_ + 1)
        FlexData->setTopRow(FlexData->Rows() - visibleRows_);
    // There is no active row yet, so the save copies nothing and the last row is activated with no
    // editor focused.
    setActiveRow(FlexData->Rows() - 1, -1, true);
}

int frmDataGrid::AddGridRow()
{
    // A new row follows the active row's week by one slot in WeekTable.
    std::int16_t year = startYear;
    int slot = 0; // position in the week list, from 1
    const int lastSlot = WeekTable.upperBound();
    if (activeRow_ > 0 && activeRow_ < FlexData->Rows()) {
        year = static_cast<std::int16_t>(platform::val(FlexData->TextMatrix(activeRow_, 0).toStdString()));
        const std::int16_t week = WeekByName(FlexData->TextMatrix(activeRow_, 1).toStdString());
        slot = WeekSlot(week);
        // After the last slot, or for a week the table lacks, it goes to slot 1 of the next year.
        // Example: lastSlot 40 and the active row at slot 40 give slot 1 and year + 1; slot 12
        // gives slot 13 in the same year.
        if (slot >= lastSlot || slot < 1) {
            slot = 1;
            year = static_cast<std::int16_t>(year + 1);
        } else {
            ++slot;
        }
    } else {
        // The first row of an empty grid starts at the caller's start week.
        slot = WeekSlot(startWeek);
        // A start week that is not in the table starts at slot 1.
        if (slot < 1)
            slot = 1;
    }
    // An empty week table gives week 1; std::min keeps the slot inside the table.
    const std::int16_t week = lastSlot >= 1 ? WeekTable[std::min(slot, lastSlot)].weekNo : 1;

    const int row = FlexData->Rows();
    FlexData->setRows(row + 1);
    FlexData->setTextMatrix(row, 0, QString::number(year));
    FlexData->setTextMatrix(row, 1, weekNameText(week));
    // Empty value cells are read by cellInput as missing values.
    for (int c = 2; c < colCount_; ++c)
        FlexData->setTextMatrix(row, c, QString());
    // An origin without an item marks the row as new: rowChanged counts it as changed, and
    // saveRows builds its item from the cells.
    origins_.push_back(RowOrigin{});
    return row;
}

void frmDataGrid::setActiveRow(int row, int col, bool save)
{
    // While this is set, FlexData_Scroll ignores the scroll signals raised by setRow and Scroll
    // below.
    settingRow_ = true;
    // The editors are copied into the row that is still active, before activeRow_ changes.
    if (save)
        copyEditors();
    inputVal* first = numInput(0);
    inputVal* second = numInput(1);
    if (row >= 1 && row < FlexData->Rows()) {
        activeRow_ = row;
        FlexData->setRow(row);
        Scroll(row);
        FlexData->setCol(0);
        const QString year = FlexData->TextMatrix(row, 0);
        // An empty year cell selects next year (ThisYear() + 1) and an empty week the listed week
        // nearest now. Only the combos change; the cell takes the choice when it is copied back.
        SelectComboByText(CboYear, year.isEmpty() ? QString::number(ThisYear() + 1) : year);
        FlexData->setCol(1);
        const QString week = FlexData->TextMatrix(row, 1);
        SelectComboByText(cboDate, week.isEmpty() ? weekNameText(NearestListedWeek(platform::now())) : week);
        FlexData->setCol(2);
        first->setValue(cellInput(FlexData->TextMatrix(row, 2)));
        if (colCount_ == 4) {
            FlexData->setCol(3);
            second->setValue(cellInput(FlexData->TextMatrix(row, 3)));
        }
        std::vector<QWidget*> inUse = {CboYear, cboDate, first};
        if (colCount_ == 4)
            inUse.push_back(second);
        else
            second->hide();
        for (QWidget* editor : inUse) {
            editor->show();
            editor->raise();
        }
        // col picks the editor that gets focus. -1, or column 3 in a three-column grid, focuses
        // none.
        switch (col) {
        case 0:
            CboYear->setFocus();
            break;
        case 1:
            cboDate->setFocus();
            break;
        case 2:
            first->setFocus();
            break;
        case 3:
            if (colCount_ == 4)
                second->setFocus();
            break;
        default:
            break;
        }
    } else {
        // A row outside the data rows, such as heading row 0 or a grid left with no rows, clears
        // the active row and hides every editor.
        activeRow_ = 0;
        for (QWidget* editor : {static_cast<QWidget*>(CboYear), static_cast<QWidget*>(cboDate),
                                static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
            editor->hide();
    }
    settingRow_ = false;
}

void frmDataGrid::Scroll(int row)
{
    if (row < 1 || row >= FlexData->Rows())
        return;
    FlexData->setRow(row);
    FlexData->setCol(0);
    platform::letEventsRun();
    const double left = platform::twipsLeft(FlexData);
    // The row's top within the form: the grid's top plus the row's place in the grid.
    const double top = platform::twipsTop(FlexData) + FlexData->RowPos(row);
    const int tpp = platform::twipsPerPixel();
    // The combos fill the row as the inputs do: the grid's least row height less one pixel.
    const int comboHeight = platform::pixelsFromTwips(FlexData->RowHeightMin()) - 1;
    int col = 0;
    for (QComboBox* combo : {CboYear, cboDate}) {
        platform::setTwipsLeft(combo, left + FlexData->ColPos(col));
        platform::setTwipsTop(combo, top);
        platform::setTwipsWidth(combo, FlexData->ColWidth(col));
        SetComboItemHeight(combo, comboHeight);
        combo->raise();
        ++col;
    }
    // The inputs cover the one or two value columns, one pixel lower than the row.
    for (int i = 0; i < colCount_ - 2; ++i) {
        const int c = 2 + i;
        setTwipsGeometry(numInput(i), left + FlexData->ColPos(c), top, FlexData->ColWidth(c),
                         FlexData->RowHeight(row) - tpp);
        numInput(i)->raise();
    }
}

// ---- Copying the editors into the active row ----------------------------------------------------

void frmDataGrid::copyYear()
{
    // A year the combo does not list shows no selection: the row keeps its own.
    if (activeRow_ >= 1 && activeRow_ < FlexData->Rows() && CboYear->currentIndex() >= 0)
        FlexData->setTextMatrix(activeRow_, 0, CboYear->currentText());
}

void frmDataGrid::copyWeek()
{
    // A week the combo does not list leaves the cell as it was.
    if (activeRow_ > 0 && activeRow_ < FlexData->Rows() && cboDate->currentIndex() >= 0)
        FlexData->setTextMatrix(activeRow_, 1, cboDate->currentText());
}

void frmDataGrid::copyInput(int index)
{
    // An index above lastInput() is not copied into the row.
    if (activeRow_ > 0 && activeRow_ < FlexData->Rows() && index <= lastInput())
        FlexData->setTextMatrix(activeRow_, 2 + index, numInput(index)->LiteralText());
}

void frmDataGrid::copyEditors()
{
    copyYear();
    copyWeek();
    for (int i = 0; i <= lastInput(); ++i)
        copyInput(i);
}

// ---- Moving between editors and rows ------------------------------------------------------------

void frmDataGrid::CboYear_KeyDown(int& keyCode)
{
    // Left in the year combo goes to the previous row's last column; in the first row the key is
    // swallowed. Setting the code to 0 keeps the combo from handling the key too.
    if (keyCode == keyRight) {
        cboDate->setFocus();
        keyCode = 0;
    } else if (keyCode == keyLeft) {
        if (activeRow_ > 1)
            setActiveRow(activeRow_ - 1, FlexData->Cols() - 1, true);
        keyCode = 0;
    }
}

void frmDataGrid::CboYear_LostFocus(platform::LeaveKey key)
{
    // The year is copied before the focus leaves. Shift+Tab from a row below the first goes to the
    // previous row's last column; from row 1 the tab order decides.
    copyYear();
    // The focus moves on once this focus change has ended.
    if (key == platform::LeaveKey::ShiftTab && activeRow_ >= 2)
        QTimer::singleShot(0, this, [this] {
            // Checked again, because the active row can change before the timer runs.
            if (activeRow_ >= 2)
                setActiveRow(activeRow_ - 1, FlexData->Cols() - 1, true);
        });
}

void frmDataGrid::cboDate_KeyDown(int& keyCode)
{
    if (keyCode == keyRight) {
        numInput(0)->setFocus();
        keyCode = 0;
    } else if (keyCode == keyLeft) {
        CboYear->setFocus();
        keyCode = 0;
    }
}

void frmDataGrid::numInput_NavigateKey(int index, int& keyCode)
{
    // Left goes from input 1 to input 0, and from input 0 to the week combo.
    if (keyCode == keyLeft) {
        if (index == 1)
            numInput(0)->setFocus();
        else
            cboDate->setFocus();
        keyCode = 0;
    } else if (keyCode == keyRight) {
        // Right goes to the next input. From the last input it goes to the next row's year; in the
        // last row the key is left to the input.
        if (index < lastInput()) {
            numInput(index + 1)->setFocus();
            keyCode = 0;
        } else if (activeRow_ + 1 < FlexData->Rows()) {
            setActiveRow(activeRow_ + 1, 0, true);
            keyCode = 0;
        }
    }
}

void frmDataGrid::numInput_AfterLeave(int index, bool tabPressed)
{
    // Only Tab from the last input in use moves the focus on.
    if (index != lastInput() || !tabPressed)
        return;
    // The focus moves on once this focus change has ended.
    QTimer::singleShot(0, this, [this] {
        // From the last row the focus goes to OK, from any other row to the next row's year.
        if (activeRow_ == FlexData->Rows() - 1)
            CmdOk->setFocus();
        else if (activeRow_ > 0)
            setActiveRow(activeRow_ + 1, 0, true);
    });
}

void frmDataGrid::FlexData_Click(int row, int col)
{
    setActiveRow(row, col, true);
}

void frmDataGrid::FlexData_Scroll()
{
    // inScroll_ stops reentry when setActiveRow or Scroll scrolls the grid again.
    if (inScroll_ || settingRow_)
        return;
    inScroll_ = true;
    // The active row stays whole in view, so that its editors never stand over the headings or
    // below the grid: a row scrolled (partly) out above gives way to the first whole row, one
    // scrolled out below to the last whole row.
    int first = 0;
    int last = 0;
    const int height = FlexData->viewport()->height();
    // Collects the first and last rows that lie wholly inside the viewport, in pixels.
    for (int row = 1; row < FlexData->Rows(); ++row) {
        const int y = FlexData->rowViewportPosition(row);
        if (FlexData->isRowHidden(row) || y < 0 || y + FlexData->rowHeight(row) > height)
            continue;
        if (first == 0)
            first = row;
        last = row;
    }
    const int r = FlexData->Row();
    const int col = FlexData->Col();
    // Example: rows 3 to 8 wholly visible with active row 2 activates row 3; with active row 10 it
    // activates row 8. If no row is wholly visible, the active row stays.
    if (first > 0 && r < first)
        setActiveRow(first, col, true);
    else if (first > 0 && r > last)
        setActiveRow(last, col, true);
    // The editors follow the grid's current row.
    Scroll(FlexData->Row());
    inScroll_ = false;
}

// ---- New, delete, apply, OK ---------------------------------------------------------------------

void frmDataGrid::CmdNew_Click()
{
    // The editors are copied first, because AddGridRow reads the active row's cells to choose the
    // new row's week.
    copyEditors();
    const int row = AddGridRow();
    // The new row becomes active with the week combo focused.
    setActiveRow(row, 1, true);
}

void frmDataGrid::CMDDel_Click()
{
    const int current = FlexData->Row();
    const int rows = FlexData->Rows();
    if (activeRow_ < 1 || current < 1 || current >= rows)
        return;
    // The row's date as the combos show it; a year the year list does not offer as the row holds it.
    const QString year =
        CboYear->currentIndex() >= 0 ? CboYear->currentText() : FlexData->TextMatrix(activeRow_, 0);
    const std::string question =
        FormatMsgText(LblMsg(0)->text().toStdString(), "[DATE]", cboDate->currentText().toStdString(),
                      "[YEAR]", year.toStdString());
    // Only Yes deletes.
    if (platform::services().messageBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                        FormatMsgText(LblMsg(1)->text().toStdString())) !=
        platform::MsgResult::Yes)
        return;
    // The rows below move up one place, their origins with them, so the change check still pairs
    // each row with its item.
    for (int r = activeRow_; r < rows - 1; ++r) {
        for (int c = 0; c < FlexData->Cols(); ++c)
            FlexData->setTextMatrix(r, c, FlexData->TextMatrix(r + 1, c));
        origins_[static_cast<size_t>(r)] = origins_[static_cast<size_t>(r + 1)];
    }
    // With two or more data rows (Rows >= 3) the last row is dropped. Deleting the only data row
    // leaves just the heading row.
    if (rows >= 3) {
        FlexData->setRows(rows - 1);
        origins_.pop_back();
    } else {
        FlexData->setRows(1);
        origins_.resize(1);
    }
    // No save: the editors still show the deleted row and would overwrite the row that moved up.
    // Row 1 stays row 1, which hides the editors when no data row is left.
    setActiveRow(activeRow_ == 1 ? 1 : activeRow_ - 1, FlexData->Col(), false);
}

bool frmDataGrid::rowChanged(int row) const
{
    // A new row counts as changed. A loaded row counts as changed once any cell differs from the
    // text first shown.
    const RowOrigin& origin = origins_[static_cast<size_t>(row)];
    if (!origin.item)
        return true;
    for (int c = 0; c < colCount_; ++c)
        if (FlexData->TextMatrix(row, c) != origin.cells[static_cast<size_t>(c)])
            return true;
    return false;
}

double frmDataGrid::cellValue(const QString& text, const inputVal* input) const
{
    // An empty cell is MissingValue if its input may be empty, else the input's minimum. Text that
    // is not a number is the minimum, and the upper bound is raised to at least the minimum so the
    // clamp is valid. Example: min 0, max 100 turns "250" into 100 and "-3" into 0.
    const std::string t = text.trimmed().toStdString();
    if (t.empty())
        return input->CanBeEmpty() ? MissingValue : input->min();
    double value = 0;
    // What is no number the input stores as its minimum.
    if (!platform::parseLocaleNumber(t, value))
        return input->min();
    return std::clamp(value, input->min(), std::max(input->min(), input->max()));
}

void frmDataGrid::saveRows()
{
    // What the editors show counts, also when none of them was left.
    copyEditors();
    if (!dataList)
        return;
    const int rows = FlexData->Rows();
    // A different row count means a change; otherwise the rows are compared one by one until one
    // differs.
    bool changed = rows - 1 != dataList->Count();
    for (int r = 1; r < rows && !changed; ++r)
        changed = rowChanged(r);
    if (changed) {
        std::vector<clListItem> items;
        for (int r = 1; r < rows; ++r) {
            const RowOrigin& origin = origins_[static_cast<size_t>(r)];
            // Each row starts from its loaded item, so cells left as shown keep the stored value
            // exactly instead of its text form.
            clListItem item = origin.item.value_or(clListItem{});
            // A cell as the grid first showed it keeps its item's value exactly.
            const auto edited = [&](int c) {
                return !origin.item || FlexData->TextMatrix(r, c) != origin.cells[static_cast<size_t>(c)];
            };
            if (edited(0)) {
                const double year = platform::val(FlexData->TextMatrix(r, 0).toStdString());
                // Kept inside the range a 16-bit year can hold.
                item.year = static_cast<std::int16_t>(std::clamp(year, -32768.0, 32767.0));
            }
            if (edited(1))
                item.week = WeekByName(FlexData->TextMatrix(r, 1).toStdString());
            if (edited(2))
                item.val1 = cellValue(FlexData->TextMatrix(r, 2), numInput(0));
            if (colCount_ == 4 && edited(3))
                item.val2 = cellValue(FlexData->TextMatrix(r, 3), numInput(1));
            items.push_back(item);
        }
        // The list is replaced as a whole and sorted.
        dataList->clear();
        for (const clListItem& item : items)
            *dataList->Add() = item;
        dataList->Sort();
    }
    // Rebuilt from the list even when nothing changed, so the grid shows the sorted rows and fresh
    // origins before the main plan is redrawn.
    setupForm(dataList, startYear, startWeek, -1);
    RedrawMainCropPlan();
}

void frmDataGrid::CmdApply_Click()
{
    saveRows();
    // Apply keeps the window open with the last row active.
    setActiveRow(FlexData->Rows() - 1, FlexData->Col(), true);
}

void frmDataGrid::CmdOk_Click()
{
    saveRows();
    // OK stores the rows, then closes the dialog as accepted.
    accept();
}

void ShowMeasurementGrid(const std::shared_ptr<clList>& list, std::int16_t startYear, std::int16_t startWeek,
                         std::int32_t helpContextId, QWidget* owner)
{
    // The grid is filled and centred on its owner before it is shown modal.
    frmDataGrid grid(owner);
    grid.setupForm(list, startYear, startWeek, helpContextId);
    platform::centreWindow(&grid, owner);
    grid.showModal(owner);
}
