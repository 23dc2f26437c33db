// DataGridTest.cpp --- the measurement and irrigation grid: what Apply, OK, Cancel, new and delete
// store, the dates it proposes, and moving between its editors.
#include "EditorFixture.h"
#include "editors/frmDataGrid.h"
#include "controls/inputVal.h"
#include "model/ClCulture.h"
#include "model/clCultures.h"
#include "model/clList.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using Item = std::tuple<int, int, double, double>; // year, week, value 1, value 2
constexpr double none = MissingValue;

std::vector<Item> items(const clList& list)
{
    std::vector<Item> out;
    for (const auto& i : list)
        out.emplace_back(i->year, i->week, i->val1, i->val2);
    return out;
}

void fill(clList& list, const std::vector<Item>& values)
{
    list.clear();
    for (const auto& [year, week, v1, v2] : values) {
        auto i = list.Add();
        i->year = static_cast<std::int16_t>(year);
        i->week = static_cast<std::int16_t>(week);
        i->val1 = v1;
        i->val2 = v2;
    }
}

class DataGrid : public ShippedLists {
protected:
    DataGrid()
    {
        field->rotationType = 1;
        CurrentRotation = field;
    }

    // The series of a field as the program configures them.
    std::shared_ptr<clList> nmin(const std::vector<Item>& values)
    {
        auto list = field->NminMeasurements();
        fill(*list, values);
        return list;
    }
    std::shared_ptr<clList> irrigations(const std::vector<Item>& values)
    {
        auto list = field->Cultures()->Add()->Irrigations();
        fill(*list, values);
        return list;
    }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void clickCell(frmDataGrid& grid, int row, int col)
    {
        const QRect cell = grid.FlexData->visualRect(grid.FlexData->model()->index(row, col));
        QTest::mouseClick(grid.FlexData->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    QStringList row(const frmDataGrid& grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid.FlexData->Cols(); ++c)
            cells << grid.FlexData->TextMatrix(r, c);
        return cells;
    }

    std::shared_ptr<clCropRotation> field = std::make_shared<clCropRotation>();
};

TEST_F(DataGrid, ApplyOkCancelNewAndDeleteStoreTheRowsAndKeepUntouchedItemsExactly)
{
    // Values the grid shows with more decimals than its one, or beyond the series' maximum.
    const std::vector<Item> twoNmin = {{2008, 52, 35.25, none}, {2009, 9, 1000, 20}};
    const std::vector<Item> twoIrrigations = {{2008, 20, 150, 12.345}, {2008, 30, 25, 0}};
    using Action = std::function<void(frmDataGrid&)>;
    const Action ok = [this](frmDataGrid& g) { click(g.CmdOk); };
    const Action newOk = [this](frmDataGrid& g) {
        click(g.CmdNew);
        click(g.CmdOk);
    };
    const Action newApplyOk = [this](frmDataGrid& g) {
        click(g.CmdNew);
        click(g.CmdApply);
        click(g.CmdOk);
    };
    const Action deleteFirstOk = [this](frmDataGrid& g) {
        clickCell(g, 1, 0);
        services.answer(platform::MsgResult::Yes);
        click(g.CMDDel);
        click(g.CmdOk);
    };
    const Action deleteAnswerNo = [this](frmDataGrid& g) {
        services.answer(platform::MsgResult::No);
        click(g.CMDDel);
        click(g.CmdOk);
    };
    // The first row's year is not in the year list; its first value is edited, then the next row
    // becomes active.
    const Action unlistedYearThenOtherRow = [this](frmDataGrid& g) {
        clickCell(g, 1, 2);
        QTest::keyClicks(g.numInput(0)->TxtInput, QStringLiteral("41"));
        clickCell(g, 2, 0);
        click(g.CmdOk);
    };
    // The question names the row's date, also a year the year list does not offer.
    const Action deleteUnlistedYearAnswerNo = [this](frmDataGrid& g) {
        clickCell(g, 1, 0);
        services.answer(platform::MsgResult::No);
        click(g.CMDDel);
        EXPECT_EQ(services.asked().back().text,
                  "Weet u zeker dat u de meting van half mei 1990 wilt verwijderen?");
        EXPECT_EQ(services.asked().back().title, "meting verwijderen");
        click(g.CmdOk);
    };
    const Action cancelAfterApply = [this](frmDataGrid& g) {
        click(g.CmdNew);
        click(g.CmdApply);
        click(g.CmdNew);
        click(g.CmdCancel);
    };

    struct Case {
        const char* what;
        bool irrigation;
        std::vector<Item> before;
        Action act;
        std::vector<Item> after;
    };
    const Case cases[] = {
        {"N-min, OK untouched", false, twoNmin, ok, twoNmin},
        {"irrigations, OK untouched", true, twoIrrigations, ok, twoIrrigations},
        {"N-min, + then OK: empty values stay missing",
         false,
         twoNmin,
         newOk,
         {{2008, 52, 35.25, none}, {2009, 9, 1000, 20}, {2009, 11, none, none}}},
        {"irrigations, + then OK: the inputs' minimum, never the missing mark",
         true,
         twoIrrigations,
         newOk,
         {{2008, 20, 150, 12.345}, {2008, 30, 25, 0}, {2008, 31, 1, 0}}},
        {"N-min, + Apply OK",
         false,
         twoNmin,
         newApplyOk,
         {{2008, 52, 35.25, none}, {2009, 9, 1000, 20}, {2009, 11, none, none}}},
        {"irrigations, + Apply OK",
         true,
         twoIrrigations,
         newApplyOk,
         {{2008, 20, 150, 12.345}, {2008, 30, 25, 0}, {2008, 31, 1, 0}}},
        {"N-min, delete the first row", false, twoNmin, deleteFirstOk, {{2009, 9, 1000, 20}}},
        {"irrigations, delete the first row", true, twoIrrigations, deleteFirstOk, {{2008, 30, 25, 0}}},
        {"N-min, delete the only row", false, {{2009, 9, 40, 20}}, deleteFirstOk, {}},
        {"irrigations, delete answered No", true, twoIrrigations, deleteAnswerNo, twoIrrigations},
        {"N-min, unlisted year kept when its row is left",
         false,
         {{1990, 9, 40, 30}, {2009, 9, 1000, 20}},
         unlistedYearThenOtherRow,
         {{1990, 9, 41, 30}, {2009, 9, 1000, 20}}},
        {"irrigations, unlisted year kept when its row is left",
         true,
         {{1990, 20, 150, 5}, {2008, 30, 25, 0}},
         unlistedYearThenOtherRow,
         {{1990, 20, 41, 5}, {2008, 30, 25, 0}}},
        {"irrigations, delete asked for an unlisted year, answered No",
         true,
         {{1990, 20, 150, 5}, {2008, 30, 25, 0}},
         deleteUnlistedYearAnswerNo,
         {{1990, 20, 150, 5}, {2008, 30, 25, 0}}},
        {"N-min, Cancel after Apply keeps what Apply saved",
         false,
         twoNmin,
         cancelAfterApply,
         {{2008, 52, 35.25, none}, {2009, 9, 1000, 20}, {2009, 11, none, none}}},
        {"irrigations, Cancel after Apply keeps what Apply saved",
         true,
         twoIrrigations,
         cancelAfterApply,
         {{2008, 20, 150, 12.345}, {2008, 30, 25, 0}, {2008, 31, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = c.irrigation ? irrigations(c.before) : nmin(c.before);
        frmDataGrid grid(&owner);
        grid.setupForm(list, 2008, 1, 9);
        showActive(grid);
        c.act(grid);
        EXPECT_EQ(items(*list), c.after);
    }
    EXPECT_EQ(services.unscripted(), 0);
}

TEST_F(DataGrid, ShowsStoredValuesAsTheyAreAndProposesTheNextListedWeek)
{
    const auto list = nmin({{2008, 52, 35.25, none}, {2009, 9, 1000, 20}});
    frmDataGrid grid(&owner);
    grid.setupForm(list, 2008, 1, 9);
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(row(grid, 1), (QStringList{"2008", "eind december", "35,25", ""}));
    EXPECT_EQ(row(grid, 2), (QStringList{"2009", "begin maart", "1000,0", "20,0"}));
    EXPECT_EQ(grid.activeRow(), 2);

    // After the year's last listed week the next year's first; a new row's values read the missing
    // mark until its inputs are copied back.
    showActive(grid);
    clickCell(grid, 1, 0);
    click(grid.CmdNew);
    EXPECT_EQ(row(grid, 3), (QStringList{"2009", "begin januari", "", ""}));
    EXPECT_TRUE(grid.cboDate->hasFocus());
    click(grid.CmdNew);
    EXPECT_EQ(row(grid, 3), (QStringList{"2009", "begin januari", "", ""}));
    EXPECT_EQ(row(grid, 4).mid(0, 2), (QStringList{"2009", "half januari"}));

    // An empty series starts at the caller's year and the listed week at or after its week; a series
    // of one value has three columns.
    const auto organic = field->OrgMeasurements();
    frmDataGrid empty(&owner);
    empty.setupForm(organic, 2010, 10, 11);
    EXPECT_EQ(empty.colCount(), 3);
    EXPECT_EQ(empty.FlexData->Rows(), 1);
    EXPECT_EQ(empty.activeRow(), 0);
    EXPECT_FALSE(empty.CboYear->isVisibleTo(&empty));
    showActive(empty);
    click(empty.CmdNew);
    EXPECT_EQ(row(empty, 1), (QStringList{"2010", "half maart", ""}));
    EXPECT_FALSE(empty.numInput(1)->isVisibleTo(&empty));
    EXPECT_EQ(platform::helpContextId(&empty), 11);
}

// The cell under an input shows what the input holds once left, also a number the input replaced by
// its bound, whether the focus went on or came back; a click into the input selects its value.
TEST_F(DataGrid, ACellShowsTheValueItsInputHoldsAfterTheBound)
{
    const auto list = irrigations({{2008, 20, 20, 0}, {2008, 30, 25, 0}});
    frmDataGrid grid(&owner);
    grid.setupForm(list, 2008, 1, 9);
    showActive(grid);
    inputVal* nContent = grid.numInput(1);
    const auto clickTypeTab = [&](inputVal* input, const QString& typed) {
        QTest::mouseClick(input->TxtInput, Qt::LeftButton, {}, input->TxtInput->rect().center());
        QTest::keyClicks(input->TxtInput, typed);
        QTest::keyClick(input->TxtInput, Qt::Key_Tab);
        QApplication::processEvents();
    };

    // Row 2's N content: 0,0 replaced.
    clickTypeTab(nContent, QStringLiteral("10"));
    EXPECT_EQ(row(grid, 2), (QStringList{"2008", "eind juli", "25,0", "10,0"}));

    // Beyond the maximum: the bound in the input and in the cell, the focus back in the input.
    clickCell(grid, 1, 3);
    ASSERT_TRUE(nContent->TxtInput->hasFocus());
    QTest::keyClicks(nContent->TxtInput, QStringLiteral("99991"));
    QTest::keyClick(nContent->TxtInput, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(services.asked().size(), 1u);
    EXPECT_EQ(nContent->LiteralText(), "100,0");
    EXPECT_EQ(row(grid, 1), (QStringList{"2008", "half mei", "20,0", "100,0"}));
    EXPECT_TRUE(nContent->TxtInput->hasFocus());
    // The same for the first value.
    clickTypeTab(grid.numInput(0), QStringLiteral("250"));
    ASSERT_EQ(services.asked().size(), 2u);
    EXPECT_EQ(row(grid, 1), (QStringList{"2008", "half mei", "100,0", "100,0"}));

    click(grid.CmdOk);
    EXPECT_EQ(items(*list), (std::vector<Item>{{2008, 20, 100, 100}, {2008, 30, 25, 10}}));
}

TEST_F(DataGrid, TabRightAndShiftTabMoveThroughTheRows)
{
    const auto organic = field->OrgMeasurements();
    fill(*organic, {{2008, 9, 2.5, 0}, {2009, 9, 2.6, 0}, {2010, 9, 2.7, 0}});
    frmDataGrid grid(&owner);
    grid.setupForm(organic, 2008, 1, 11);
    showActive(grid);

    // Tab from the only value input goes to the next row's year; on the last row to OK.
    clickCell(grid, 2, 2);
    ASSERT_TRUE(grid.numInput(0)->TxtInput->hasFocus());
    QTest::keyClick(grid.numInput(0)->TxtInput, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(grid.activeRow(), 3);
    EXPECT_TRUE(grid.CboYear->hasFocus());
    clickCell(grid, 3, 2);
    QTest::keyClick(grid.numInput(0)->TxtInput, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(grid.activeRow(), 3);
    EXPECT_TRUE(grid.CmdOk->hasFocus());

    // Shift+Tab in the year of row 3 goes to row 2's last input; Right at the end of it to row 3.
    grid.setActiveRow(3, 0, false);
    QApplication::processEvents();
    QTest::keyClick(grid.CboYear, Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid.activeRow(), 2);
    EXPECT_TRUE(grid.numInput(0)->TxtInput->hasFocus());
    QTest::keyClick(grid.numInput(0)->TxtInput, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(grid.activeRow(), 3);
    EXPECT_TRUE(grid.CboYear->hasFocus());

    // A click on the heading row leaves no row active.
    QHeaderView* headings = grid.FlexData->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(),
                      QPoint(headings->sectionViewportPosition(1) + 5, headings->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(grid.activeRow(), 0);
    EXPECT_FALSE(grid.cboDate->isVisible());
    click(grid.CmdOk);
    EXPECT_EQ(items(*organic), (std::vector<Item>{{2008, 9, 2.5, 0}, {2009, 9, 2.6, 0}, {2010, 9, 2.7, 0}}));
}

TEST_F(DataGrid, ScrollingKeepsTheActiveRowWholeInViewUnderItsEditors)
{
    std::vector<Item> values;
    for (int year = 2010; year < 2020; ++year)
        values.emplace_back(year, 9, 40, 20);
    const auto list = nmin(values);
    frmDataGrid grid(&owner);
    grid.setupForm(list, 2010, 1, 9);
    showActive(grid);
    QWidget* view = grid.FlexData->viewport();
    const auto wheel = [&](int notches) {
        const QPointF at(20, 20);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        QApplication::processEvents();
    };
    // Up a notch at a time to the first rows, then down to the last: the editors lie over the
    // active row, inside the grid's rows.
    for (int notches : {1, 1, 1, 1, -1, -1, -1, -1}) {
        wheel(notches);
        SCOPED_TRACE(grid.FlexData->TopRow());
        ASSERT_GE(grid.activeRow(), 1);
        const QRect inView(view->mapTo(&grid, QPoint(0, 0)), view->size());
        for (QWidget* editor :
             {static_cast<QWidget*>(grid.CboYear), static_cast<QWidget*>(grid.numInput(0))}) {
            EXPECT_GE(editor->geometry().top(), inView.top());
            EXPECT_LE(editor->geometry().bottom(), inView.bottom());
        }
        EXPECT_EQ(grid.CboYear->currentText(), row(grid, grid.activeRow())[0]);
    }

    // A wheel turned over the week of the active row while its value has the focus scrolls the grid
    // and changes no week.
    grid.setActiveRow(grid.activeRow(), 2, true);
    const int top = grid.FlexData->TopRow();
    const QPointF at(5, 5);
    QWheelEvent overWeek(at, grid.cboDate->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.cboDate, &overWeek);
    QApplication::processEvents();
    EXPECT_LT(grid.FlexData->TopRow(), top);

    // Made lower, the window shows the active row with its editors over it, not over the buttons.
    const int active = grid.FlexData->Rows() - 1;
    grid.setActiveRow(active, 2, true);
    QApplication::processEvents();
    const int height = grid.height();
    grid.resize(grid.width(), height + 200);
    QApplication::processEvents();
    grid.resize(grid.width(), height - 60);
    QApplication::processEvents();
    EXPECT_EQ(grid.activeRow(), active);
    const QRect inView(view->mapTo(&grid, QPoint(0, 0)), view->size());
    EXPECT_GE(grid.numInput(0)->geometry().top(), inView.top());
    EXPECT_LE(grid.numInput(0)->geometry().bottom(), inView.bottom());
    EXPECT_EQ(grid.numInput(0)->geometry().top(),
              view->mapTo(&grid, QPoint(0, grid.FlexData->rowViewportPosition(active))).y());

    click(grid.CmdOk);
    EXPECT_EQ(items(*list), values);
}

} // namespace
