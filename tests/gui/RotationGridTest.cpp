// RotationGridTest.cpp --- the rotation listed in a grid: labels, years, names, keys, colours and
// the selected row.
#include "views/RotationGrid.h"

#include "ModelFixture.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "platform/FlexGrid.h"
#include "settings/Global.h"
#include "settings/Lists.h"

#include <QStyle>
#include <gtest/gtest.h>

using namespace modelfixture;
using platform::FlexGrid;

namespace {

class RotationGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        install();
        CurrentRotation = std::make_shared<clCropRotation>();
        // As the windows lay their grids out.
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setCols(3);
    }
    void TearDown() override { CurrentRotation.reset(); }

    static std::shared_ptr<ClCulture> add(clCultures& list, int16_t crop, int16_t year, int32_t back = 255)
    {
        auto c = list.Add();
        c->setCropID(crop);
        c->setSowYear(year);
        c->BackColor = back;
        c->ForeColor = 16777215;
        return c;
    }

    // Per row: columns 0, 1 and 2 and the key.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid.Rows(); ++r)
            out.push_back(grid.TextMatrix(r, 0).toStdString() + "|" + grid.TextMatrix(r, 1).toStdString() +
                          "|" + grid.TextMatrix(r, 2).toStdString() + "|" + std::to_string(grid.RowData(r)));
        return out;
    }

    FlexGrid grid;
};

} // namespace

TEST_F(RotationGrid, ListsCropsAndGreenManuresNumberedAsThePlan)
{
    auto& cultures = *CurrentRotation->Cultures();
    auto potato = add(cultures, Potato, 2005, 255);
    add(*potato->GreenManurings(), Mustard, 2005, 65280);
    add(cultures, Maize, 2006, 16711680);

    FillRotationGrid(grid, true);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1-2005|1-2005|Aardappel|1", "|2-2005|Gele mosterd|1001",
                                                "3-2006|3-2006|Mais|2"}));
    EXPECT_TRUE(grid.MergeRow(0));
    EXPECT_FALSE(grid.MergeRow(1));
    grid.setRow(1);
    grid.setCol(1);
    EXPECT_EQ(grid.CellBackColor(), 65280u);
    grid.setCol(0);
    EXPECT_NE(grid.CellBackColor(), 65280u); // the green manure's label stands indented

    // Without the green manures the crops keep their numbers.
    FillRotationGrid(grid, false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1-2005|1-2005|Aardappel|1", "3-2006|3-2006|Mais|2"}));
    EXPECT_EQ(grid.ColAlignment(1), FlexGrid::AlignCenterTop);
}

// A label shows whole, not cut short with an ellipsis, in the font the grid has: a green manure's in
// column 1 alone, a crop's over columns 0 and 1. Column 2 takes what column 1 gains.
TEST_F(RotationGrid, EveryLabelShowsWholeInTheGridsFont)
{
    auto& cultures = *CurrentRotation->Cultures();
    for (int i = 0; i < 7; ++i)
        add(*add(cultures, Potato, int16_t(2026 + i))->GreenManurings(), Mustard, int16_t(2026 + i));
    SetupRotationGrid(grid);
    // As a cell of the grid shows its text: cut short with an ellipsis where it is wider than its
    // room, the cell less its margins.
    const auto shown = [this](int row, int col, const QString& text) {
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        const int room = grid.visualRect(grid.model()->index(row, col)).width() - 2 * margin;
        return grid.fontMetrics().elidedText(text, Qt::ElideRight, room) == text;
    };
    QFont large = grid.font();
    large.setPointSize(14);
    large.setBold(true);
    for (const QFont& font : {grid.font(), large}) {
        grid.setFont(font);
        FillRotationGrid(grid, true);
        ASSERT_EQ(grid.Rows(), 14);
        EXPECT_EQ(grid.TextMatrix(13, 1), QStringLiteral("14-2032"));
        for (int r = 0; r < grid.Rows(); ++r) {
            const bool crop = grid.MergeRow(r);
            EXPECT_TRUE(shown(r, crop ? 0 : 1, grid.TextMatrix(r, 1))) << grid.TextMatrix(r, 1).toStdString();
            if (!crop) {
                EXPECT_TRUE(shown(r, 1, QStringLiteral("99-2099")));
            }
        }
        EXPECT_GE(grid.ColWidth(1), 700);
        EXPECT_EQ(grid.ColWidth(0), 200);
        EXPECT_EQ(grid.ColWidth(0) + grid.ColWidth(1) + grid.ColWidth(2), 10900);
    }
    // A label wider than "99-2099" widens the column further.
    cultures.Item(7)->GreenManurings()->Item(1)->setSowYear(20320);
    FillRotationGrid(grid, true);
    EXPECT_EQ(grid.TextMatrix(13, 1), QStringLiteral("14-20320"));
    EXPECT_TRUE(shown(13, 1, grid.TextMatrix(13, 1)));
}

TEST_F(RotationGrid, CropYearAndCropsWithoutAChoice)
{
    CropTable[1].sowYearOffset = -1; // a winter crop, sown the year before its crop year
    auto& cultures = *CurrentRotation->Cultures();
    add(cultures, WinterWheat, 2005);
    auto none = add(cultures, Potato, 2007);
    none->setCropID(-1);
    FillRotationGrid(grid, true);
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"1-2006|1-2006|Wintertarwe|1", "2-2007|2-2007|maak een keuze|2"}));
}

TEST_F(RotationGrid, TheMarkedCultureBecomesTheSelectedRow)
{
    auto& cultures = *CurrentRotation->Cultures();
    auto potato = add(cultures, Potato, 2005);
    auto mustard = add(*potato->GreenManurings(), Mustard, 2005);
    add(cultures, Maize, 2006);
    const auto highlighted = [this](int row) {
        return grid.Row() == row && grid.Col() == 2 &&
               grid.CellBackColor() == platform::sysColorActiveCaption &&
               grid.CellForeColor() == platform::colorWhite;
    };

    mustard->Tag = "SEL";
    FillRotationGrid(grid, true);
    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(mustard->Tag, "");

    FillRotationGrid(grid, true);
    EXPECT_TRUE(highlighted(0));

    // Not listed, so not visited: the mark stays for the next fill.
    mustard->Tag = "SEL";
    FillRotationGrid(grid, false);
    EXPECT_TRUE(highlighted(0));
    EXPECT_EQ(mustard->Tag, "SEL");
}

TEST_F(RotationGrid, KeysOfLaterCropsAreNotCutTo16Bits)
{
    auto& cultures = *CurrentRotation->Cultures();
    for (int i = 1; i <= 33; ++i)
        add(cultures, Potato, int16_t(2005 + i / 4));
    add(*cultures.Item(33)->GreenManurings(), Mustard, 2013);
    FillRotationGrid(grid, true);
    ASSERT_EQ(grid.Rows(), 34);
    EXPECT_EQ(grid.RowData(33), 33001);
}

TEST_F(RotationGrid, WithoutAScenarioOrCropsTheGridIsOnlyEmptied)
{
    add(*CurrentRotation->Cultures(), Potato, 2005);
    FillRotationGrid(grid, true);
    CurrentRotation.reset();
    FillRotationGrid(grid, true);
    EXPECT_EQ(rows(), std::vector<std::string>{"|||1"});

    CurrentRotation = std::make_shared<clCropRotation>();
    FillRotationGrid(grid, true);
    EXPECT_EQ(grid.Rows(), 0);
}
