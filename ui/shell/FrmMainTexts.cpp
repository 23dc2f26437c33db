// FrmMainTexts.cpp --- the main window's hidden message texts: lblMsg, LblCommDlg, LblDataClassMsg and
// LblHelp.
#include "shell/FrmMainTexts.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The built-in (Dutch) texts; trailing blanks belong to them. "#" is a line break and bracketed
// words are placeholders, both handled by FormatMsgText when a text is shown.
const char* const lblMsgTexts[12] = {
    "Wilt u de stikstofdepositie aanpassen aan de nieuw gekozen regio?#(was [PREV] kg/ha/jr, wordt [NEW] kg/ha/jr)##(U vindt deze waarde op het geavanceerde gedeelte van het bodemscherm)", // 0
    "U heeft de landinstelling gewijzigd. Controleer de regio instelling van het huidige scenario!", // 1
    "Ga &verder", // 2
    "&Start", // 3
    "klik met rechts om de naam te wijzigen", // 4
    "vruchtopvolging", // 5
    "Ongeldige extensie van het opgegeven databestand", // 6
    "Databestand niet gevonden", // 7
    "De regio van dit bestand is onbekend in de regiolijst van het gekozen land.#Kies de regio opnieuw.", // 8
    "Geen gewassen", // 9: the crop grid's tip
    "Geen bemestingen", // 10: the fertilization grid's tip
    "De map voor tijdelijke bestanden '[DIR]' (tempDir in kavrel.ini, sectie Dirs) is de programmamap, of ligt in of bevat een map met bestanden van Kavrel; Kavrel maakt hem daarom niet leeg.#Kies een eigen map voor tijdelijke bestanden.", // 11
};
const char* const commDlgTexts[37] = {
    "Nieuwe weergegevens", // 0
    "Wilt u nu contact maken met internet om de meest recente weergegevens op te halen?", // 1
    "Verbinding maken met de server...", // 2
    "Bestand zoeken op de server...", // 3
    "Antwoord van de server:", // 4
    "Verbinding verbreken...", // 5
    "gereed", // 6
    "Ophalen gegevens van YYYY, regio XXX ", // 7
    "Fout bij communiceren", // 8
    "De server kan niet bereikt worden, controleer uw internet aansluiting.", // 9
    "Er trad een fout op bij het opvragen van bestand 'FFF' op de server: ", // 10
    "Bij het ophalen van de nieuwste weergegevens is een fout opgetreden.#Eventueel missende gegevens worden aangevuld met het 30-jarig gemiddelde voor deze regio.##Wit u doorgaan?", // 11
    "Weergegevens voor YYYY zijn niet gevonden, er wordt gerekend met gemiddelde waarden.", // 12
    "Deze optie is voor mensen waarbij het automatisch opvragen van de weergegevens niet werkt.#U moet hiervoor wel een werkende internet verbinding hebben!##Handmatig downloaden van weergegevens:##-Klik met de rechter muisknop op elk bestand in het zojuist geopende venster#-Kies 'doel opslaan als'#-Sla elk bestand onder de originele naam op in de map '{DIR}'", // 13
    "Gemiddelde weergegevens voor regio [XXX] niet gevonden. De berekeningen kunnen niet uitgevoerd worden.", // 14
    "Er is een fout opgetreden bij het inlezen van de resultaten van de berekeningen. ([FILE]). Er kunnen geen resultaten getoond worden.", // 15
    "Er is een fout opgetreden bij het maken van de berekeningen. Er kunnen geen resultaten getoond worden.", // 16
    "Er is een fout opgetreden bij het calibreren, er zijn geen waarden gecalibreerd.", // 17
    "Het calibreren is geslaagd, u kunt de gewijzigide parameters terugvinden op het bodemscherm.", // 18
    "Nu u vijf N-mineraal metingen ingevoerd heeft, kan het model een aantal bodemparameters calibreren. Wilt u dat nu doen?#(deze functie is vanaf nu beschikbaar in het hoofdscherm onder de knop 'Ga verder')", // 19
    "Er is geen weerserver ingesteld (RemoteHost in kavrel.ini, sectie Comm).", // 20
    "De bodemwaarden zijn niet gewijzigd, omdat geen andere waarden beter bij de N-mineraal metingen passen.", // 21
    "Het bestand '[FILE]' kan niet geschreven worden:#[REASON]", // 22
    "Het weerbestand '[FILE]' is niet bruikbaar: [REASON].#De berekeningen kunnen niet uitgevoerd worden.", // 23
    "het bestand is korter dan de [COUNT] kopregels", // 24
    "het bestand bevat [COUNT] weken in plaats van [WEEKS]", // 25
    "week [WEEK] bevat '[VALUE]', geen getal", // 26
    "Bezig met rekenen, een ogenblik geduld...", // 27: the busy window
    "Stoppen", // 28: the stop button of the busy and the transfer window
    "Wilt u de berekening stoppen?", // 29
    "ongeldig adres [URL]", // 30: why a weather file did not come
    "het antwoord is groter dan [COUNT] bytes", // 31
    "het bestand is leeg", // 32
    "week [WEEK] bevat '[VALUE]', buiten het bereik van een getal", // 33: a weather value the engine cannot hold
    "week [WEEK] bevat '[VALUE]', een negatieve neerslag", // 34
    "week [WEEK] bevat '[VALUE]', een negatieve referentieverdamping", // 35
    "het bestand staat in de tekencodering [ENCODING], die Kavrel in een weerbestand niet leest", // 36
};
const char* const dataClassMsgTexts[258] = {
    "Het scenario dat u ingevoerd heeft is ongeldig om de volgende reden(en):", // 0
    "- het aantal gewassen plus het aantal groenbemesters is groter dan", // 1
    "- het aantal jaren dat het scenario beslaat is groter dan", // 2
    "- het aantal bemestingen is groter dan", // 3
    "Pas het scenario aan voordat u doorgaat.", // 4
    "Ongeldig scenario", // 5
    "% org. stof:", // 6
    "wel droogtegevoelig", // 7
    "niet droogtegevoelig", // 8
    "ondergrond:", // 9
    "perceel", // 10
    "scenario", // 11
    "Organische stof metingen", // 12
    "Organsche stof meting", // 13
    "Org. stof bouwvoor", // 14
    "Org. stikstof", // 15
    "Bodem:", // 16
    "Dikte [cm]", // 17
    "org. mat. [%]", // 18
    "Droogtegev.", // 19
    "Ja", // 20
    "Nee", // 21
    "Onderlaag", // 22
    "Teeltlaag", // 23
    "Teelten:", // 24
    "Zaaien/poten", // 25
    "Oogsten/ onderwerken", // 26
    "Opbrengst<BR>[kg/ha]", // 27
    "Beregend?", // 28
    "Afvoer<BR>stro?", // 29
    "Groenbemesters:", // 30
    "Onderwerken", // 31
    "Beoordeling", // 32
    "Teelt", // 33
    "Bemestingen:", // 34
    "Toepassing", // 35
    "Organische bemestingen (herhaald):", // 36
    "DS<BR>[kg/ton]", // 37
    "OS<BR>[kg/ton]", // 38
    "N-mineraal metingen", // 39
    "N-mineraal meting", // 40
    "bovengrond", // 41
    "kg/ha", // 42
    "ondergrond", // 43
    "Beregeningen", // 44
    "beregening", // 45
    "gift", // 46
    "mm", // 47
    "N inhoud", // 48
    "mg/l", // 49
    "DS", // 50
    "OS", // 51
    "ton", // 52
    "Cumulatieve stikstof beschikbaarheid/opname [kg/ha]", // 53
    "beschikbaar", // 54
    "opname", // 55
    "Stikstof: cumulatieve uitspoeling en denitrificatie ondergrond [kg/ha].", // 56
    "Cumulatieve stikstof uitspoeling [kg/ha].", // 57
    "Trend", // 58
    "Organische stof verloop [%].", // 59
    "Volledige dekking", // 60
    "Begin rijping", // 61
    "Worteld. [cm]", // 62
    "Ref. verd. ", // 63
    "DS", // 64
    "Max N bind [kg/ha]", // 65
    "Plant-/zaaigoed", // 66
    "kg/ha", // 67
    "N", // 68
    "P<sub>2</sub>O<sub>5</sub>", // 69
    "K<sub>2</sub>O", // 70
    "DS verdeling", // 71
    "N inhoud DS", // 72
    "P<sub>2</sub>O<sub>5</sub> inhoud DS", // 73
    "Prod", // 74
    "Rest", // 75
    "Wortel", // 76
    "K<sub>2</sub>O inh. DS", // 77
    "Ingewerkt aandeel", // 78
    "Beginleeftijd", // 79
    "slecht,matig,voldoende,goed,zeer goed", // 80
    "Teelt", // 81
    "maak een keuze", // 82
    "Kunstmest", // 83
    "kg/ton", // 84
    "N mineraal", // 85
    "Begin leeftijd [jr]", // 86
    "laagste gw stand zomer [cm]", // 87
    "laagste gw stand winter [cm]", // 88
    "text. factor", // 89
    "N uitsp. factor", // 90
    "max worteldiepte [cm]", // 91
    "N depositie", // 92
    "ET braakgrond", // 93
    "MWO bouwvoor", // 94
    "C/N mico-organ.", // 95
    "As/Dis micro-organ.", // 96
    "N-binding grens", // 97
    "Denitrificatiefactor", // 98
    "N-inh. grondwater", // 99
    "Werkelijk", // 100
    "Minas verfijnd", // 101
    "Minas forfaitair", // 102
    "Aanvoer met mest", // 103
    "Stikstofbinding", // 104
    "Depositie", // 105
    "Totaal aanvoer", // 106
    "Afvoer met produkten", // 107
    "Berekend overschot", // 108
    "denitrificatie", // 109
    "uitspoeling", // 110
    "Opbouw org. stof", // 111
    "Toegestaan verlies", // 112
    "Plaatsingsruimte", // 113
    "Kosten door overschrijding", // 114
    "bijzonderheden:", // 115
    "Uitspoelingsgevoelig", // 116
    "Natuurgebied", // 117
    "Verloop N-mineraal", // 118
    "bovengrond", // 119
    "ondergrond", // 120
    "- er zijn N mineraal metingen ingevoerd die voor het startjaar, of na het eindjaar van deze rotatie gedaan zijn.", // 121
    "- er zijn organische stof metingen ingevoerd die voor het startjaar, of na het eindjaar van deze rotatie gedaan zijn.", // 122
    "De gegevens zijn nog niet opgeslagen. Wilt u dat nu doen?", // 123
    "De gegevens zijn gewijzigd, wilt u de wijzigingen nu opslaan?", // 124
    "Regio", // 125
    "Het teeltplan dat u inleest start in [ORIGYEAR].#Kavrel kan alleen teeltplannen in de toekomst doorrekenen, daarom is het hele teeltplan [SHIFT] jaar verschoven zodat het start in [START].#Dit heeft geen invloed op de uitkomsten.", // 126
    "Kavrel kan alleen teeltplannen welke starten na [STARTYEAR] doorrekenen.#In veband hiermee zijn/is [COUNT] teelt(en) verwijderd uit het teeltplan welke startten voor [STARTYEAR].", // 127
    "- de teelt [CULT] heeft een datum ([DATE]) die meer dan [YEARS] jaar van de zaaidatum af ligt", // 128
    "Het bestand [FILE] kan niet geopend worden:#[REASON]", // 129
    "de jaren van het teeltplan vallen buiten het bereik", // 130
    "geen geldig XML-bestand", // 131
    "het bestand bevat geen scenario (/scenario/field ontbreekt)", // 132
    "onleesbare gegevens", // 133
    "Het scenarion kan niet opgeslagen worden", // 134
    "Opslaan", // 135
    "[KIND] bestanden", // 136: the open dialog's filter
    "[KIND] openen", // 137
    "[KIND] bestand", // 138: the save dialog's filter
    "[KIND] opslaan", // 139
    "\"[TEXT]\" valt buiten het bereik van een getal", // 140
    "[NAME]: [VALUE] valt buiten het bereik van een geheel getal", // 141
    "[NAME]: [VALUE] valt buiten het bereik van een getal", // 142
    "element [ELEMENT] mist het attribuut [ATTRIBUTE]", // 143
    "[ELEMENT]: [ATTRIBUTE] \"[TEXT]\" is geen getal", // 144: a date (223 to 226, 252) and its part (172, 227)
    "element [ELEMENT] mist het element [NAME]", // 145
    "teelt [INDEX]: [REASON]", // 146
    "een jaartal valt buiten het bereik", // 147
    "gewas-id \"[TEXT]\" is geen getal", // 148
    "gewas [ID] staat niet in de gewassenlijst", // 149
    "bio \"[TEXT]\" is geen ja/nee-waarde of getal", // 150
    "De eigen meststoffen konden niet opgeslagen worden in [FILE]:#[REASON]", // 151
    "kies een gewas", // 152: the empty crop choice
    "- bemesting met [FERT] bij [CULT]: [WHAT] [VALUE], toegestaan is [RANGE]", // 153: a value no input of the editors takes
    "- de teelt [CULT]: opbrengst [VALUE], toegestaan is [RANGE]", // 154
    "hoeveelheid", // 155: the values of a fertilization, with 166 to 171
    "[MIN] tot [MAX]", // 156: a range
    "ten minste [MIN]", // 157
    "ten hoogste [MAX]", // 158
    "geen geldig XML-bestand: fout op regel [LINE]", // 159: why a file cannot be read, beside 131
    "het bestand kan niet gelezen worden", // 160
    "onbekende tekencodering [ENCODING]", // 161
    "regel [LINE] bevat tekens die niet bestaan in de tekencodering [ENCODING] van het bestand", // 162
    "ton/ha", // 163: the units of a fertilization's amount and contents
    "kg/ton", // 164
    "kg/ha", // 165
    "droge stof", // 166
    "N", // 167
    "P2O5", // 168
    "K2O", // 169
    "organische stof", // 170
    "N-mineraal", // 171
    "jaar", // 172: a fertilization's year; the year of a date read from a file
    "- [ROW] [DATE] bij [CULT]: [WHAT] [VALUE], toegestaan is [RANGE]", // 173: an irrigation
    "- [ROW] [DATE]: [WHAT] [VALUE], toegestaan is [RANGE]", // 174: a measurement
    "- de teelt [CULT]: [WHAT] [VALUE] valt buiten het bereik van een getal", // 175
    "droge stof van het plantmateriaal", // 176
    "- de teelt [CULT]: [WHAT] [VALUE], toegestaan is [RANGE]", // 177
    "opbrengst van de laatste snede", // 178
    "het bestand staat in de tekencodering [ENCODING] zonder bytevolgordemarkering of XML-declaratie aan het begin", // 179: why a file cannot be read, beside 159 to 162
    "Het bestand met uw eigen meststoffen [FILE] kon niet gelezen worden:#[REASON]#Voordat het vervangen wordt door de eigen meststoffen die u nu heeft, is het bewaard als [KEPT].", // 180
    "het bestand bevat geen eigen meststoffen (/userferts ontbreekt)", // 181
    "Het bestand met uw eigen meststoffen [FILE] kon niet gelezen worden en ook niet bewaard als [KEPT]:#[REASON]#Het is niet vervangen: de eigen meststoffen die u nu heeft zijn niet opgeslagen.", // 182
    "niet gelezen", // 183: the name of a kept own-fertilizer file that was not read, as in "userfert (niet gelezen).xml"
    "- bodem: [WHAT] [VALUE], toegestaan is [RANGE]", // 184: a line naming a value of the soil and the range; the names follow
    "dikte teeltlaag", // 185
    "laagste grondwaterstand (zomer)", // 186
    "hoogste grondwaterstand (winter)", // 187
    "maximale bewortelingsdiepte", // 188
    "textuur factor", // 189
    "N uitspoelingsfactor bouwvoor", // 190
    "N uitspoelingsfactor ondergrond", // 191
    "schijnbare leeftijd oude humus", // 192
    "schijnbare leeftijd jonge humus", // 193
    "schijnbare leeftijd verse humus", // 194
    "N depositie", // 195
    "ET braakgrond", // 196
    "MWO bouwvoor", // 197
    "C/N micro-organismen", // 198
    "As/Dis micro-organismen", // 199
    "N-binding grens", // 200
    "denitrificatiefactor", // 201
    "N-inhoud grondwater", // 202
    "cm", // 203: the units of the soil's and a culture's values
    "jaar", // 204
    "kg/ha/jr", // 205
    "worteldiepte", // 206: the names of a culture's values
    "droge stof gehalte produkt", // 207
    "stikstofbinding maximaal", // 208
    "referentie gewasverdamping", // 209
    "hoeveelheid plantmateriaal", // 210
    "N van het plantmateriaal", // 211
    "P2O5 van het plantmateriaal", // 212
    "K2O van het plantmateriaal", // 213
    "droge stof verdeling", // 214
    "N-inhoud droge stof", // 215
    "P2O5-inhoud droge stof", // 216
    "K2O-inhoud droge stof", // 217
    "ingewerkt aandeel", // 218
    "beginleeftijd", // 219
    "produkt", // 220: the parts of a crop in its distribution table
    "gewasresten", // 221
    "wortels", // 222
    "zaaidatum", // 223: a culture's dates
    "datum volledige bedekking", // 224
    "datum begin rijping", // 225
    "oogstdatum", // 226
    "week", // 227: a week outside the year, as stored; the week of a date read from a file
    "- de teelt [CULT]: [WHAT] [DATE], toegestaan is week [MIN] tot [MAX]", // 228
    "- bemesting met [FERT] bij [CULT]: [WHAT] [VALUE] bij droge stof [DRY] geeft een gehalte in de droge stof buiten het bereik van een getal", // 229
    "- bodem: organische stof gehalte [VALUE] geeft een hoeveelheid humus buiten het bereik van een getal", // 230
    "leeg", // 231: an empty value of a measurement
    "bemesting [INDEX]: [REASON]", // 232: why a file cannot be read, inside 233, 250 or 251
    "groenbemester [INDEX]: [REASON]", // 233: inside 250
    "gewas [ID] ([NAME]) is een groenbemester en geen hoofdgewas", // 234: a green manure as a crop of the rotation
    "gewas [ID] ([NAME]) is een hoofdgewas en geen groenbemester", // 235: a crop as a green manure
    "eigen meststof [INDEX] \"[NAME]\" is weggelaten: [REASON]", // 236: an own fertilizer that cannot be read, in 180
    "het bestand kan niet geopend worden om te lezen", // 237: why a file cannot be read or written, the system's text after it
    "fout bij het lezen van het bestand", // 238
    "het bestand is alleen-lezen", // 239
    "het bestand kan niet geopend worden om te schrijven", // 240
    "fout bij het schrijven van het bestand", // 241
    "het bestand kan niet vervangen worden", // 242
    "[FILE] kan niet gekopieerd worden", // 243
    "de map kan niet gemaakt worden", // 244
    "Het scenario kan niet opgeslagen worden als [FILE]:#[REASON]", // 245
    "- bemesting [DATE] bij [CULT]: meststof [ID] staat niet in de meststoffenlijst", // 246: a fertilization whose fertilizer the list lacks
    "organische stof gehalte", // 247: the topsoil's organic matter, in 184
    "- bemesting met [FERT] bij [CULT]: droge stof [VALUE], toegestaan is ten minste [MIN] bij een bemesting die N, P2O5, K2O, organische stof of N-mineraal bevat", // 248
    "- de teelt [CULT]: opbrengst van de laatste snede [LAST] is groter dan de opbrengst [YIELD]", // 249
    "teelt [INDEX] ([NAME]): [REASON]", // 250: why a file cannot be read, as 146 once the crop id has been read
    "groenbemester [INDEX] ([NAME]): [REASON]", // 251: as 233 once the crop id has been read; inside 250
    "datum", // 252: the date of a fertilization, a note or a row of a list, read from a file, in 144, 141 and 253
    "[DATE]: [PART] ontbreekt", // 253: a date of a file without its year (172) or week (227)
    "[ROW] [INDEX]: [REASON]", // 254: why a file cannot be read: a row of a measurement or irrigation list, by its caption (13, 40, 45)
    "notitie [INDEX]: [REASON]", // 255: why a file cannot be read, inside 250 or 251
    "meststof-id \"[TEXT]\" is geen getal", // 256: why a fertilization cannot be read, inside 232 or 236
    "meststof-id ontbreekt", // 257
};
const char* const helpTexts[9] = {
    "Kavrel Help", // 0: the help window's title
    "Inhoud", // 1: its buttons
    "Terug", // 2
    "Vooruit", // 3
    "Zoeken", // 4
    "Zoek", // 5: the search panel
    "Zoeken in alle pagina's:", // 6
    "Geen help gevonden in [DIR]", // 7
    "Niets gevonden", // 8
};

template <size_t N>
void addArray(QWidget* parent, platform::Controls& controls, const QString& frameName, const QString& frameCaption,
              const QString& arrayName, const char* const (&texts)[N])
{
    auto* frame = new QGroupBox(frameCaption, parent);
    frame->hide();
    controls.add(frame, frameName);
    for (size_t i = 0; i < N; ++i) {
        auto* label = new QLabel(frame);
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(texts[i]));
        controls.add(label, arrayName, static_cast<int>(i));
    }
}

} // namespace

FrmMainTexts::FrmMainTexts(QWidget* parent, platform::Controls& controls) : controls_(controls)
{
    addArray(parent, controls, QStringLiteral("frameMainTexts"), QStringLiteral("frmMain teksten"),
             QStringLiteral("lblMsg"), lblMsgTexts);
    addArray(parent, controls, QStringLiteral("dataclassTeksten"), QString(), QStringLiteral("LblDataClassMsg"),
             dataClassMsgTexts);
    addArray(parent, controls, QStringLiteral("frameCommDlg"), QStringLiteral("comm dlg teksten"),
             QStringLiteral("LblCommDlg"), commDlgTexts);
    addArray(parent, controls, QStringLiteral("frameHelpTexts"), QStringLiteral("help teksten"),
             QStringLiteral("LblHelp"), helpTexts);
}

QString FrmMainTexts::text(const QString& array, int index) const
{
    const auto* label = controls_.get<QLabel>(array, index);
    return label ? label->text() : QString();
}

QString FrmMainTexts::lblMsg(int index) const
{
    return text(QStringLiteral("lblMsg"), index);
}

QString FrmMainTexts::helpText(int index) const
{
    return text(QStringLiteral("LblHelp"), index);
}

std::string FrmMainTexts::dataClassMsg(int k) const
{
    return text(QStringLiteral("LblDataClassMsg"), k).toStdString();
}

std::string FrmMainTexts::commDlg(int k) const
{
    return text(QStringLiteral("LblCommDlg"), k).toStdString();
}
