// ModelFixture.cpp --- fixture lists: a few crops, grass periods, weeks, colours and fertilizers.
#include "ModelFixture.h"

#include "settings/Global.h"
#include "settings/Lists.h"
#include "settings/MessageTexts.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace modelfixture {

namespace {

// Pads a name with blanks to 40 characters and stores it in slot 0 only, so "zand" gets 36 blanks
// while a name of 40 or more characters is kept whole and never cut; install sets ActiveLanguage
// to 0 alongside these lists.
ListNames names(const std::string& dutch)
{
    ListNames n;
    n[0] = dutch + std::string(dutch.size() < 40 ? 40 - dutch.size() : 0, ' ');
    return n;
}

// Builds a crop whose id, kind, name, standard weeks, year offsets and yield come from the caller;
// every other field gets the same fixed value for each crop, so tests that depend on them must
// change them by hand through listedCrop.
CropRecord crop(int16_t id, const std::string& name, int16_t kind, int16_t sow, int16_t harvest,
                int16_t sowOffset, int16_t harvestOffset, double yield)
{
    CropRecord r;
    r.cropId = id;
    r.cropKind = kind;
    r.cropName = names(name);
    r.stdSowWeek = sow;
    r.stdHarvestWeek = harvest;
    r.sowYearOffset = sowOffset;
    r.harvestYearOffset = harvestOffset;
    r.stdYield = yield;
    // Five yield classes scaled from the standard yield: for the potato's 45000 they are 27000,
    // 36000, 40500, 45000 and 54000 kg/ha.
    r.classYield = {yield * 0.6, yield * 0.8, yield * 0.9, yield, yield * 1.2};
    r.organicYield = yield * 0.7;
    r.weeksSowToCover = 6;
    r.weeksRipeToHarvest = 4;
    r.dmPerc = 85;
    r.nFixMax = 0;
    r.dmDistr = {0.5f, 0.4f, 0.1f};
    r.nPercDm = {1.8f, 0.6f, 1.0f};
    r.appliedShare = {0, 1};
    r.initialAge = {1, 1.2f, 1.5f};
    r.etMax = 1.1f;
    r.plantQuant = 150;
    r.plantDmPerc = 85;
    r.plantNPerc = 2;
    r.p2o5Perc = {0.8f, 0.3f};
    r.k2oPerc = {0.6f, 1.5f};
    r.plantP2O5 = 0.9f;
    r.plantK2O = 0.6f;
    r.rootDepth = 80;
    return r;
}

// Arguments follow the record's order: amount, dry matter, organic matter, N, P2O5, K2O, age,
// mineral N, then unit. The slurry entry below is what FertilizationTest's XML expects from a
// fertilization set to id 1: N 4.4, P2O5 1.7, K2O 6.3, drymatter 90, orgmatter 65, Nmin 2.2 and
// IAge 1.
FertilizerRecord fert(int32_t id, const std::string& name, float amount, float dm, float om, float n, float p,
                      float k, float age, float nmin, const std::string& unit)
{
    FertilizerRecord f;
    f.fertId = id;
    f.fertName = names(name);
    f.stdAmount = amount;
    f.dryMatter = dm;
    f.organicMatter = om;
    f.nTotal = n;
    f.p2o5 = p;
    f.k2o = k;
    f.orgAge = age;
    f.nMineral = nmin;
    f.amountUnit = unit;
    return f;
}

// The four weeks become sow, cover, ripe and harvest in that order, each paired with the same
// flag.
GrassRecord period(int16_t phase, int16_t after, int16_t before, std::array<int16_t, 4> weeks, int16_t flag)
{
    GrassRecord g;
    g.phaseCode = phase;
    g.weekAfter = after;
    g.weekBefore = before;
    g.sowAt = {weeks[0], flag};
    g.coverAt = {weeks[1], flag};
    g.ripeAt = {weeks[2], flag};
    g.harvestAt = {weeks[3], flag};
    return g;
}

// Data-class message texts by index, looked up by dataClassText; an index that is absent reads as
// an empty string. The reasons the tests expect are built from these: text 142 with N and 1e39
// gives "N: 1e39 valt buiten het bereik van een getal", and texts 255, 253, 252 and 172 give
// "notitie 2: datum: jaar ontbreekt".
const std::map<int, std::string> texts = {
    {0, "Het scenario dat u ingevoerd heeft is ongeldig om de volgende reden(en):"},
    {1, "- het aantal gewassen plus het aantal groenbemesters is groter dan"},
    {2, "- het aantal jaren dat het scenario beslaat is groter dan"},
    {3, "- het aantal bemestingen is groter dan"},
    {4, "Pas het scenario aan voordat u doorgaat."},
    {5, "Ongeldig scenario"},
    {6, "% org. stof:"},
    {7, "wel droogtegevoelig"},
    {8, "niet droogtegevoelig"},
    {9, "ondergrond:"},
    {10, "perceel"},
    {11, "scenario"},
    {12, "Organische stof metingen"},
    {13, "Organsche stof meting"},
    {14, "Org. stof bouwvoor"},
    {15, "Org. stikstof"},
    {16, "Bodem:"},
    {17, "Dikte [cm]"},
    {18, "org. mat. [%]"},
    {19, "Droogtegev."},
    {20, "Ja"},
    {21, "Nee"},
    {22, "Onderlaag"},
    {23, "Teeltlaag"},
    {24, "Teelten:"},
    {25, "Zaaien/poten"},
    {26, "Oogsten/ onderwerken"},
    {27, "Opbrengst<BR>[kg/ha]"},
    {28, "Beregend?"},
    {29, "Afvoer<BR>stro?"},
    {30, "Groenbemesters:"},
    {31, "Onderwerken"},
    {32, "Beoordeling"},
    {33, "Teelt"},
    {34, "Bemestingen:"},
    {35, "Toepassing"},
    {36, "Organische bemestingen (herhaald):"},
    {37, "DS<BR>[kg/ton]"},
    {38, "OS<BR>[kg/ton]"},
    {39, "N-mineraal metingen"},
    {40, "N-mineraal meting"},
    {41, "bovengrond"},
    {42, "kg/ha"},
    {43, "ondergrond"},
    {44, "Beregeningen"},
    {45, "beregening"},
    {46, "gift"},
    {47, "mm"},
    {48, "N inhoud"},
    {49, "mg/l"},
    {50, "DS"},
    {51, "OS"},
    {52, "ton"},
    {53, "Cumulatieve stikstof beschikbaarheid/opname [kg/ha]"},
    {54, "beschikbaar"},
    {55, "opname"},
    {56, "Stikstof: cumulatieve uitspoeling en denitrificatie ondergrond [kg/ha]."},
    {57, "Cumulatieve stikstof uitspoeling [kg/ha]."},
    {58, "Trend"},
    {59, "Organische stof verloop [%]."},
    {60, "Volledige dekking"},
    {61, "Begin rijping"},
    {62, "Worteld. [cm]"},
    {63, "Ref. verd. "},
    {64, "DS"},
    {65, "Max N bind [kg/ha]"},
    {66, "Plant-/zaaigoed"},
    {67, "kg/ha"},
    {68, "N"},
    {69, "P<sub>2</sub>O<sub>5</sub>"},
    {70, "K<sub>2</sub>O"},
    {71, "DS verdeling"},
    {72, "N inhoud DS"},
    {73, "P<sub>2</sub>O<sub>5</sub> inhoud DS"},
    {74, "Prod"},
    {75, "Rest"},
    {76, "Wortel"},
    {77, "K<sub>2</sub>O inh. DS"},
    {78, "Ingewerkt aandeel"},
    {79, "Beginleeftijd"},
    {80, "slecht,matig,voldoende,goed,zeer goed"},
    {81, "Teelt"},
    {82, "maak een keuze"},
    {83, "Kunstmest"},
    {84, "kg/ton"},
    {85, "N mineraal"},
    {86, "Begin leeftijd [jr]"},
    {87, "laagste gw stand zomer [cm]"},
    {88, "laagste gw stand winter [cm]"},
    {89, "text. factor"},
    {90, "N uitsp. factor"},
    {91, "max worteldiepte [cm]"},
    {92, "N depositie"},
    {93, "ET braakgrond"},
    {94, "MWO bouwvoor"},
    {95, "C/N mico-organ."},
    {96, "As/Dis micro-organ."},
    {97, "N-binding grens"},
    {98, "Denitrificatiefactor"},
    {99, "N-inh. grondwater"},
    {100, "Werkelijk"},
    {101, "Minas verfijnd"},
    {102, "Minas forfaitair"},
    {103, "Aanvoer met mest"},
    {104, "Stikstofbinding"},
    {105, "Depositie"},
    {106, "Totaal aanvoer"},
    {107, "Afvoer met produkten"},
    {108, "Berekend overschot"},
    {109, "denitrificatie"},
    {110, "uitspoeling"},
    {111, "Opbouw org. stof"},
    {112, "Toegestaan verlies"},
    {113, "Plaatsingsruimte"},
    {114, "Kosten door overschrijding"},
    {115, "bijzonderheden:"},
    {116, "Uitspoelingsgevoelig"},
    {117, "Natuurgebied"},
    {118, "Verloop N-mineraal"},
    {119, "bovengrond"},
    {120, "ondergrond"},
    {121, "- er zijn N mineraal metingen ingevoerd die voor het startjaar, of na het eindjaar van deze "
          "rotatie gedaan zijn."},
    {122, "- er zijn organische stof metingen ingevoerd die voor het startjaar, of na het eindjaar van deze "
          "rotatie gedaan zijn."},
    {123, "De gegevens zijn nog niet opgeslagen. Wilt u dat nu doen?"},
    {124, "De gegevens zijn gewijzigd, wilt u de wijzigingen nu opslaan?"},
    {125, "Regio"},
    {126, "Het teeltplan dat u inleest start in [ORIGYEAR].#Kavrel kan alleen teeltplannen in de toekomst "
          "doorrekenen, "
          "daarom is het hele teeltplan [SHIFT] jaar verschoven zodat het start in [START].#Dit heeft geen "
          "invloed op de "
          "uitkomsten."},
    {127, "Kavrel kan alleen teeltplannen welke starten na [STARTYEAR] doorrekenen.#In veband hiermee "
          "zijn/is [COUNT] "
          "teelt(en) verwijderd uit het teeltplan welke startten voor [STARTYEAR]."},
    {128, "- de teelt [CULT] heeft een datum ([DATE]) die meer dan [YEARS] jaar van de zaaidatum af ligt"},
    {129, "Het bestand [FILE] kan niet geopend worden:#[REASON]"},
    {130, "de jaren van het teeltplan vallen buiten het bereik"},
    {131, "geen geldig XML-bestand"},
    {132, "het bestand bevat geen scenario (/scenario/field ontbreekt)"},
    {133, "onleesbare gegevens"},
    {134, "Het scenarion kan niet opgeslagen worden"},
    {135, "Opslaan"},
    {136, "[KIND] bestanden"},
    {137, "[KIND] openen"},
    {138, "[KIND] bestand"},
    {139, "[KIND] opslaan"},
    {140, "\"[TEXT]\" valt buiten het bereik van een getal"},
    {141, "[NAME]: [VALUE] valt buiten het bereik van een geheel getal"},
    {142, "[NAME]: [VALUE] valt buiten het bereik van een getal"},
    {143, "element [ELEMENT] mist het attribuut [ATTRIBUTE]"},
    {144, "[ELEMENT]: [ATTRIBUTE] \"[TEXT]\" is geen getal"},
    {145, "element [ELEMENT] mist het element [NAME]"},
    {146, "teelt [INDEX]: [REASON]"},
    {147, "een jaartal valt buiten het bereik"},
    {148, "gewas-id \"[TEXT]\" is geen getal"},
    {149, "gewas [ID] staat niet in de gewassenlijst"},
    {150, "bio \"[TEXT]\" is geen ja/nee-waarde of getal"},
    {151, "De eigen meststoffen konden niet opgeslagen worden in [FILE]:#[REASON]"},
    {152, "kies een gewas"},
    {153, "- bemesting met [FERT] bij [CULT]: [WHAT] [VALUE], toegestaan is [RANGE]"},
    {154, "- de teelt [CULT]: opbrengst [VALUE], toegestaan is [RANGE]"},
    {155, "hoeveelheid"},
    {156, "[MIN] tot [MAX]"},
    {157, "ten minste [MIN]"},
    {158, "ten hoogste [MAX]"},
    {159, "geen geldig XML-bestand: fout op regel [LINE]"},
    {160, "het bestand kan niet gelezen worden"},
    {161, "onbekende tekencodering [ENCODING]"},
    {162, "regel [LINE] bevat tekens die niet bestaan in de tekencodering [ENCODING] van het bestand"},
    {163, "ton/ha"},
    {164, "kg/ton"},
    {165, "kg/ha"},
    {166, "droge stof"},
    {167, "N"},
    {168, "P2O5"},
    {169, "K2O"},
    {170, "organische stof"},
    {171, "N-mineraal"},
    {172, "jaar"},
    {173, "- [ROW] [DATE] bij [CULT]: [WHAT] [VALUE], toegestaan is [RANGE]"},
    {174, "- [ROW] [DATE]: [WHAT] [VALUE], toegestaan is [RANGE]"},
    {175, "- de teelt [CULT]: [WHAT] [VALUE] valt buiten het bereik van een getal"},
    {176, "droge stof van het plantmateriaal"},
    {177, "- de teelt [CULT]: [WHAT] [VALUE], toegestaan is [RANGE]"},
    {178, "opbrengst van de laatste snede"},
    {179,
     "het bestand staat in de tekencodering [ENCODING] zonder bytevolgordemarkering of XML-declaratie aan "
     "het begin"},
    {180,
     "Het bestand met uw eigen meststoffen [FILE] kon niet gelezen worden:#[REASON]#Voordat het vervangen "
     "wordt door de eigen meststoffen die u nu heeft, is het bewaard als [KEPT]."},
    {181, "het bestand bevat geen eigen meststoffen (/userferts ontbreekt)"},
    {182,
     "Het bestand met uw eigen meststoffen [FILE] kon niet gelezen worden en ook niet bewaard als "
     "[KEPT]:#[REASON]#Het is niet vervangen: de eigen meststoffen die u nu heeft zijn niet opgeslagen."},
    {183, "niet gelezen"},
    {184, "- bodem: [WHAT] [VALUE], toegestaan is [RANGE]"},
    {185, "dikte teeltlaag"},
    {186, "laagste grondwaterstand (zomer)"},
    {187, "hoogste grondwaterstand (winter)"},
    {188, "maximale bewortelingsdiepte"},
    {189, "textuur factor"},
    {190, "N uitspoelingsfactor bouwvoor"},
    {191, "N uitspoelingsfactor ondergrond"},
    {192, "schijnbare leeftijd oude humus"},
    {193, "schijnbare leeftijd jonge humus"},
    {194, "schijnbare leeftijd verse humus"},
    {195, "N depositie"},
    {196, "ET braakgrond"},
    {197, "MWO bouwvoor"},
    {198, "C/N micro-organismen"},
    {199, "As/Dis micro-organismen"},
    {200, "N-binding grens"},
    {201, "denitrificatiefactor"},
    {202, "N-inhoud grondwater"},
    {203, "cm"},
    {204, "jaar"},
    {205, "kg/ha/jr"},
    {206, "worteldiepte"},
    {207, "droge stof gehalte produkt"},
    {208, "stikstofbinding maximaal"},
    {209, "referentie gewasverdamping"},
    {210, "hoeveelheid plantmateriaal"},
    {211, "N van het plantmateriaal"},
    {212, "P2O5 van het plantmateriaal"},
    {213, "K2O van het plantmateriaal"},
    {214, "droge stof verdeling"},
    {215, "N-inhoud droge stof"},
    {216, "P2O5-inhoud droge stof"},
    {217, "K2O-inhoud droge stof"},
    {218, "ingewerkt aandeel"},
    {219, "beginleeftijd"},
    {220, "produkt"},
    {221, "gewasresten"},
    {222, "wortels"},
    {223, "zaaidatum"},
    {224, "datum volledige bedekking"},
    {225, "datum begin rijping"},
    {226, "oogstdatum"},
    {227, "week"},
    {228, "- de teelt [CULT]: [WHAT] [DATE], toegestaan is week [MIN] tot [MAX]"},
    {229, "- bemesting met [FERT] bij [CULT]: [WHAT] [VALUE] bij droge stof [DRY] geeft een gehalte in de "
          "droge stof buiten het bereik van een getal"},
    {230,
     "- bodem: organische stof gehalte [VALUE] geeft een hoeveelheid humus buiten het bereik van een getal"},
    {231, "leeg"},
    {232, "bemesting [INDEX]: [REASON]"},
    {233, "groenbemester [INDEX]: [REASON]"},
    {234, "gewas [ID] ([NAME]) is een groenbemester en geen hoofdgewas"},
    {235, "gewas [ID] ([NAME]) is een hoofdgewas en geen groenbemester"},
    {236, "eigen meststof [INDEX] \"[NAME]\" is weggelaten: [REASON]"},
    {237, "het bestand kan niet geopend worden om te lezen"},
    {238, "fout bij het lezen van het bestand"},
    {239, "het bestand is alleen-lezen"},
    {240, "het bestand kan niet geopend worden om te schrijven"},
    {241, "fout bij het schrijven van het bestand"},
    {242, "het bestand kan niet vervangen worden"},
    {243, "[FILE] kan niet gekopieerd worden"},
    {244, "de map kan niet gemaakt worden"},
    {245, "Het scenario kan niet opgeslagen worden als [FILE]:#[REASON]"},
    {246, "- bemesting [DATE] bij [CULT]: meststof [ID] staat niet in de meststoffenlijst"},
    {247, "organische stof gehalte"},
    {248, "- bemesting met [FERT] bij [CULT]: droge stof [VALUE], toegestaan is ten minste [MIN] bij een bemesting "
          "die N, P2O5, K2O, organische stof of N-mineraal bevat"},
    {249, "- de teelt [CULT]: opbrengst van de laatste snede [LAST] is groter dan de opbrengst [YIELD]"},
    {250, "teelt [INDEX] ([NAME]): [REASON]"},
    {251, "groenbemester [INDEX] ([NAME]): [REASON]"},
    {252, "datum"},
    {253, "[DATE]: [PART] ontbreekt"},
    {254, "[ROW] [INDEX]: [REASON]"},
    {255, "notitie [INDEX]: [REASON]"},
    {256, "meststof-id \"[TEXT]\" is geen getal"},
    {257, "meststof-id ontbreekt"},
};

// Answers each data-class message from the fixture's map and every common-dialog text with an
// empty string.
class FixtureTexts : public MessageTexts {
public:
    std::string dataClassMsg(int k) const override { return dataClassText(k); }
    std::string commDlg(int) const override { return ""; }
};

// One instance with static storage, so the pointer installTexts stores stays valid for the whole
// test run.
FixtureTexts fixtureTexts;

} // namespace

// Scans CropTable in order and returns a reference into it, so a test's change lasts until the
// next install rebuilds the table; an id that is not listed throws std::out_of_range instead of
// returning a default.
CropRecord& listedCrop(int16_t id)
{
    for (CropRecord& r : CropTable)
        if (r.cropId == id)
            return r;
    throw std::out_of_range("no crop " + std::to_string(id) + " in the fixture's list");
}

std::string dataClassText(int index)
{
    // A missing index gives "" rather than inserting an entry, which a const map would not allow
    // anyway.
    const auto it = texts.find(index);
    return it == texts.end() ? "" : it->second;
}

// Takes the locale by value, so only the returned copy carries the replaced month names.
platform::LocaleInfo withMonthNamesOfC(platform::LocaleInfo locale)
{
    locale.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return locale;
}

platform::LocaleInfo withMonthNamesOfNl(platform::LocaleInfo locale)
{
    locale.shortMonthNames = {"jan.", "feb.", "mrt.", "apr.", "mei",  "jun.",
                              "jul.", "aug.", "sep.", "okt.", "nov.", "dec."};
    return locale;
}

// Rebuilds every table from scratch, so each test that calls it in SetUp starts from the same
// lists, whatever a test before it changed through listedCrop.
void install()
{
    // 53 slots with slot 0 left default, so week w sits at index w for w from 1 to 52.
    std::vector<WeekRecord> weeks(53);
    for (int16_t w = 1; w <= 52; ++w) {
        weeks[size_t(w)].weekNo = w;
        weeks[size_t(w)].weekName = names("week " + std::to_string(w));
        weeks[size_t(w)].rowNo = w;
    }
    WeekTable = ListTable<WeekRecord>(0, weeks);

    // First crop entry, named like text 152 and with week 1 for sowing and harvest.
    CropRecord placeholder;
    placeholder.cropName = names("kies een gewas");
    placeholder.stdSowWeek = 1;
    placeholder.stdHarvestWeek = 1;
    CropRecord potato = crop(Potato, "Aardappel", 1, 15, 38, 0, 0, 45000);
    potato.stdIrrSowing = 20;
    CropRecord maize = crop(Maize, "Mais", 1, 17, 40, 0, 0, 17000);
    maize.stdIrrSeason = 25;
    CropRecord mustard = crop(Mustard, "Gele mosterd", 2, 32, 45, 0, 0, 2500);
    CropRecord grassYear = crop(GrassYear, "Grasland", 1, 1, 52, 0, 0, 12000);
    grassYear.grassKind = 1;
    grassYear.grassPhase = 2;
    grassYear.nFixMax = 40;
    CropRecord grassSown = crop(GrassSown, "Grasland inzaai", 1, 14, 52, 0, 0, 8000);
    grassSown.grassKind = 1;
    grassSown.grassPhase = 1;
    CropRecord grassPlough = crop(GrassPlough, "Grasland scheuren", 1, 1, 38, 0, 0, 9000);
    grassPlough.grassKind = 1;
    grassPlough.grassPhase = 3;
    CropRecord noAmounts = crop(NoAmounts, "Bieten", 1, 14, 44, 0, 0, 60000);
    // Winter wheat is sown in week 42 and harvested in week 32 with a harvest year offset of 1, so
    // its harvest falls in the year after sowing.
    CropTable =
        ListTable<CropRecord>(0, {placeholder, crop(WinterWheat, "Wintertarwe", 1, 42, 32, 0, 1, 8000),
                                  potato, maize, mustard, grassYear, grassSown, grassPlough, noAmounts});

    // Periods grouped by phase code: four with code 2, two with code 1 (week before 20 and flag
    // 0), three with code 3, matching the grassPhase values 2, 1 and 3 of GrassYear, GrassSown and
    // GrassPlough.
    GrassTable = ListTable<GrassRecord>(0, {
                                               period(2, 0, 53, {1, 10, 16, 20}, 1),
                                               period(2, 0, 53, {20, 22, 25, 27}, 1),
                                               period(2, 0, 53, {27, 29, 32, 34}, 1),
                                               period(2, 0, 53, {34, 36, 40, 43}, 1),
                                               period(1, 0, 20, {0, 8, 16, 20}, 0),
                                               period(1, 0, 20, {20, 24, 28, 30}, 0),
                                               period(3, 0, 53, {1, 10, 16, 20}, 1),
                                               period(3, 0, 53, {20, 22, 26, 28}, 1),
                                               period(3, 0, 53, {28, 30, 34, 38}, 1),
                                           });

    // Slot 0 stays a default record; ids 1 and 2 sit at their own index.
    std::vector<SoilRecord> soils(3);
    soils[1].soilId = 1;
    soils[1].soilName = names("zand");
    soils[2].soilId = 2;
    soils[2].soilName = names("lemig zand");
    SoilTable = ListTable<SoilRecord>(0, soils);

    // A default first entry ahead of two filled ones; ColorCounter is reset so each test starts
    // counting colours from 0.
    ColorRecord none;
    ColorRecord c1{255, -1, 65280, 0, 16711680, -1};
    ColorRecord c2{65535, 0, 8421504, -1, 12632256, 0};
    ColorTable = ListTable<ColorRecord>(0, {none, c1, c2});
    ColorCounter = 0;

    // The fertilizer table is given -1 as its first argument and starts with this entry whose id
    // is -1, ahead of mineral fertilizer id 0.
    FertilizerRecord noFert;
    noFert.fertId = -1;
    FertilizerTable = ListTable<FertilizerRecord>(
        -1, {
                noFert,
                fert(0, "Kunstmest", 0, 1000, 0, 0, 0, 0, 0.1f, 0, ""),
                fert(Slurry, "Runderdrijfmest", 30000, 90, 65, 4.4f, 1.7f, 6.3f, 1, 2.2f, "TON"),
                fert(Compost, "Gft-compost", 10000, 600, 300, 12, 6, 8, 2, 1, "KG "),
                fert(30, "Beweiding", 1000, 200, 150, 5, 2, 6, 1, 1, ""),
                fert(31, "Graszode", 2000, 1000, 900, 20, 5, 10, 1, 0, ""),
                fert(32, "Stoppel gras", 500, 1000, 900, 20, 5, 10, 1, 0, ""),
            });

    // Region 1, "Noordelijk kleigebied" of the active country "NL", with weather station 6 "De Kooy";
    // the texts padded with blanks as the list holds them.
    RegionRecord noRegion;
    RegionRecord clay;
    clay.regionId = 1;
    clay.regionName = "Noordelijk kleigebied";
    // Stored padded to four characters, as the list holds it, while ActiveCountry below is set
    // without blanks.
    clay.country = "NL  ";
    clay.stationNo = 6;
    clay.stationName = "  De Kooy           ";
    RegionTable = ListTable<RegionRecord>(0, {noRegion, clay});
    ActiveCountry = "NL";

    // The language is set before the texts are installed, in the same order on every call.
    ActiveLanguage = 0;
    installTexts();
}

// Touches no table, so tests on the shipped lists can use the fixture's texts without losing those
// lists.
void installTexts()
{
    DataClassMsgForm = &fixtureTexts;
}

} // namespace modelfixture
