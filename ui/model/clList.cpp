// clList.cpp --- a series of dated items: order, bounds, hover text, report table and XML.
#include "model/clList.h"

#include "model/ModelCommon.h"
#include "model/Scenarios.h"
#include "platform/VbNumbers.h"
#include "settings/WeekCalendar.h"

// A null `newItem` is replaced by a new default item; the stored one is returned for the caller to
// fill.
std::shared_ptr<clListItem> clList::Add(std::string_view sKey, std::shared_ptr<clListItem> newItem)
{
    if (!newItem)
        newItem = std::make_shared<clListItem>();
    items_.add(newItem, sKey);
    return newItem;
}

void clList::Sort()
{
    // absWeek is year * 52 + week, so week 3 of 2020 (105043) sorts before week 1 of 2021
    // (105093).
    items_.sort([](const clListItem& a, const clListItem& b) { return a.absWeek() < b.absWeek(); });
}

void clList::deleteItemsBefore(int16_t year)
{
    if (Count() == 0)
        return;
    Sort();
    // Runs from the last position down, so removing item i does not shift the positions still to
    // be checked.
    for (int i = Count(); i >= 1; --i)
        if (Item(i)->year < year)
            Remove(i);
}

namespace {

double pick(const clListItem& item, int valIdx)
{
    // Any index other than 1 reads val2, so callers check the index first.
    return valIdx == 1 ? item.val1 : item.val2;
}

} // namespace

// A missing measurement is no value: a chart scaled from its marker would span two million.
double clList::maxValue(int valIdx) const
{
    if (valIdx != 1 && valIdx != 2)
        return 0;
    // `any` notes whether a real value has been seen; the first one replaces the starting 0, so
    // values -5 and -3 give -3, not 0.
    bool any = false;
    double best = 0;
    for (const auto& item : items_) {
        const double v = pick(*item, valIdx);
        if (v == MissingValue)
            continue;
        if (!any || v > best)
            best = v;
        any = true;
    }
    return best;
}

double clList::minValue(int valIdx) const
{
    if (valIdx != 1 && valIdx != 2)
        return 0;
    bool any = false;
    double best = 0;
    for (const auto& item : items_) {
        const double v = pick(*item, valIdx);
        if (v == MissingValue)
            continue;
        // As in maxValue, the first real value replaces the start: values 4 and 7 give 4, not 0.
        if (!any || v < best)
            best = v;
        any = true;
    }
    return best;
}

std::string clList::Tooltip(int id) const
{
    // Only positions past the end give empty text; lower ones go on to Item.
    if (id > Count())
        return "";
    const clListItem& item = *Item(id); // below 1 fails with the list's error
    std::string t = upperCase(rowTitle) + "\r\n";
    t += WeekName(item.week) + " " + std::to_string(item.year) + "\r\n";
    if (!title1.empty())
        t += title1 + ": " + platform::localeText(item.val1) + " " + dimension1 + "\r\n";
    if (!title2.empty())
        t += title2 + ": " + platform::localeText(item.val2) + " " + dimension2;
    return t;
}

std::string clList::HTML(int Cols) const
{
    if (Cols < 1)
        Cols = 1;
    const int n = Count();
    // Rows are n / Cols rounded up: 7 items in 3 columns give 3 rows, so the last column holds
    // item 7 and two blank rows.
    const int rows = n / Cols + (n % Cols != 0 ? 1 : 0);
    // A missing measurement prints as "-" instead of the marker number.
    auto value = [](double v) { return v == MissingValue ? std::string("-") : platform::localeText(v); };
    // The title and the column heads in the heads of their tables: printed, they stay with the first
    // rows and come again on every page a long list runs onto.
    std::string h = "<TABLE cellspacing='0' width='100%' cellpadding='0'><THEAD><TR><TD colspan='" +
                    std::to_string(Cols) + "'><b>" + title + "</B></TD></TR></THEAD><TBODY><TR>";
    for (int c = 1; c <= Cols; ++c) {
        // Each column gets 100 / Cols percent, rounded down (3 columns: 33% each); all but the
        // last keep a right margin.
        h += "<TD width='" + std::to_string(100 / Cols) +
             (c == Cols ? "%'>" : "%' style='margin-right:15px'>");
        h += "<TABLE cellspacing='0' width='100%' cellpadding='0'><THEAD>";
        h += "<TR>";
        if (!CaptionXtraPrintCol.empty())
            h += "<TD class='chl'>" + CaptionXtraPrintCol + "</TD>";
        h += "<TD class='chr'>&nbsp;</TD>";
        h += "<TD class='chr'>" + title1 + "<BR>[" + dimension1 + "]</TD>";
        if (!title2.empty())
            h += "<TD class='chr'>" + title2 + "<BR>[" + dimension2 + "]</TD>";
        h += "<TD width='3%'>&nbsp;</TD>";
        h += "</TR></THEAD><TBODY>";
        for (int r = 1; r <= rows; ++r) {
            h += "<TR>";
            // Items run down each column, then across: with 3 rows, column 2 starts at item 4.
            const int k = (c - 1) * rows + r;
            // A position past the last item gets one blank cell.
            if (k > n)
                h += "<TD>&nbsp;</TD>";
            else {
                const clListItem& item = *Item(k);
                if (!CaptionXtraPrintCol.empty())
                    h += "<TD >" + item.valueXtraPrintCol + "</TD>";
                h += "<TD nowrap>" + WeekName(item.week) + " " + std::to_string(item.year) + "</TD>";
                h += "<TD class='num'>" + value(item.val1) + "</TD>";
                if (!title2.empty())
                    h += "<TD class='num'>" + value(item.val2) + "</TD>";
                // An empty spacer cell after the values in every column but the last.
                if (c != Cols)
                    h += "<TD></TD>";
            }
            h += "<TD >&nbsp;</TD>";
            h += "</TR>";
        }
        h += "</TBODY></TABLE></TD>";
    }
    h += "</tr></TBODY></TABLE><BR><BR>";
    return h;
}

pugi::xml_node clList::getXML(pugi::xml_node parent, int16_t indent) const
{
    // An empty series writes no element at all; callers get an empty node to test.
    if (Count() == 0)
        return {};
    pugi::xml_node e = AddChildElement(indent, parent, xmlTitle);
    for (const auto& item : items_) {
        // Each item becomes a date element one level deeper; both values are written, val2 even
        // when title2 is empty.
        pugi::xml_node row = AddDateElement(item->week, item->year, xmlRowTitle, e, int16_t(indent + 1));
        setAttr(row, xmlTitle1.c_str(), item->val1);
        setAttr(row, xmlTitle2.c_str(), item->val2);
    }
    CloseIndentation(indent, e);
    return e;
}

bool clList::setXML(pugi::xml_node element)
{
    int index = 0;
    for (pugi::xml_node row = element.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element || xmlRowTitle != row.name())
            continue;
        // Counts only row elements, so the number in an error is the row's place among them.
        ++index;
        try {
            int16_t year = 0, week = 0;
            // The date is read before the item is added, so a row without a readable date adds
            // nothing.
            ReadDateElement(xmlRowTitle, DataClassText(252), year, week, element, row);
            auto item = Add();
            item->year = year;
            item->week = week;
            // Both value attributes are required, also for a series that shows one value.
            item->val1 = readNumber(requiredAttr(row, xmlTitle1.c_str()));
            item->val2 = readNumber(requiredAttr(row, xmlTitle2.c_str()));
        } catch (const XmlReadError& e) {
            // The person finds the row by the list's caption of an item and its number in the file.
            throw XmlReadError(DataClassText(254, "[ROW]", rowTitle, "[INDEX]", std::to_string(index),
                                             "[REASON]", e.what()));
        }
    }
    // Failures are thrown, never returned, so the result is always true.
    return true;
}

std::shared_ptr<clList> clList::Clone() const
{
    // Every configuration field is copied by hand; a new field must be added here or copies lose
    // it. Items are copied through clListItem::Clone and added without keys.
    auto c = std::make_shared<clList>();
    c->CanBeEmpty1 = CanBeEmpty1;
    c->CanBeEmpty2 = CanBeEmpty2;
    c->CaptionXtraPrintCol = CaptionXtraPrintCol;
    c->title = title;
    c->rowTitle = rowTitle;
    c->title1 = title1;
    c->title2 = title2;
    c->dimension1 = dimension1;
    c->dimension2 = dimension2;
    c->min1 = min1;
    c->max1 = max1;
    c->min2 = min2;
    c->max2 = max2;
    c->numDecs1 = numDecs1;
    c->numDecs2 = numDecs2;
    c->xmlTitle = xmlTitle;
    c->xmlRowTitle = xmlRowTitle;
    c->xmlTitle1 = xmlTitle1;
    c->xmlTitle2 = xmlTitle2;
    for (const auto& item : items_)
        c->Add({}, item->Clone());
    return c;
}
