// frmStartup.cpp --- the splash and about window: the program's name and version, a word of caution,
// where to learn more, and once, at its first closing, a tip on the list preselection.
#include "shell/frmStartup.h"

#include "controls/cLoadResPicture.h"
#include "platform/Services.h"
#include "settings/Global.h"
#include "settings/modLanguage.h"
#include "settings/modLanguageCore.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using platform::setTwipsGeometry;

frmStartup::frmStartup(QWidget* owner) : platform::Form(QStringLiteral("frmStartup"), owner)
{
    createControls();
    // Loading: the texts in the active language, then the version, which no translation holds.
    TranslateForm(this, controls());
    const QString version = QString::fromStdString(AppVersionText());
    lblversion->setText(version);
    lblversion->setToolTip(LblMsg->text().replace(QLatin1String("[VERSION]"), version));
    loadPictures();
}

// The controls at their design places, in twips. The window has no caption and no frame of its own.
void frmStartup::createControls()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(platform::programFont());
    setTwipsGeometry(this, 0, 0, 6300, 4380);
    setFixedSize(size());
    platform::setBackColor(this, platform::colorWhite);

    // A band of the fields under the sky, with the program's logo on it.
    Picture1 = addControl<QLabel>(QStringLiteral("Picture1"));
    setTwipsGeometry(Picture1, 15, 15, 6270, 1335);
    Image1 = addControl<QLabel>(QStringLiteral("Image1"), Picture1);
    setTwipsGeometry(Image1, 225, 210, 2700, 900);

    Lbl3 = addLabel(this, QStringLiteral("Lbl3"), -1, QStringLiteral("Welkom in"), 240, 1500, 2800, 255);
    LblName = addLabel(this, QStringLiteral("LblName"), -1, QStringLiteral("Kavrel"), 240, 1740, 3000, 600);
    QFont nameFont = platform::programFont(true);
    nameFont.setPixelSize(32);
    LblName->setFont(nameFont);
    Label1 = addLabel(this, QStringLiteral("Label1"), -1, QStringLiteral("Versie:"), 3600, 1980, 840, 255);
    lblversion = addLabel(this, QStringLiteral("lblversion"), -1, {}, 4440, 1980, 1620, 255);
    Label2 = addLabel(
        this, QStringLiteral("Label2"), -1,
        QStringLiteral("Dit programma is met zorg samengesteld. De makers aanvaarden geen "
                       "aansprakelijkheid voor de gevolgen van het gebruik en de interpretatie van de "
                       "resultaten van het model."),
        240, 2460, 5820, 645);
    Label2->setWordWrap(true);
    Lbl4 = addLabel(this, QStringLiteral("Lbl4"), -1, QStringLiteral("Meer informatie en nieuwe updates:"),
                    240, 3180, 5820, 255);
    LblContact =
        addLabel(this, QStringLiteral("LblContact"), -1,
                 QStringLiteral("het ontwikkelteam van Kavrel; zie ook Help > Index"), 240, 3420, 5820, 255);
    // Their names do not say that they are labels: they are translated as labels all the same.
    setTranslationKind(Label1, QStringLiteral("LBL"));
    setTranslationKind(Label2, QStringLiteral("LBL"));

    cmdClose = addControl<QPushButton>(QStringLiteral("cmdClose"));
    cmdClose->setText(QStringLiteral("&Starten"));
    cmdClose->setDefault(true);
    setTwipsGeometry(cmdClose, 4845, 3855, 1215, 375);
    platform::onClickButton(cmdClose, [this] { unload(); });

    lblTip = addLabel(
        this, QStringLiteral("lblTip"), -1,
        QStringLiteral("Tip: ##Ga naar instellingen -> lijsten en vink daar de voor u#van toepassing "
                       "zijnde gewassen, groenbemesters en meststoffen aan."),
        0, 0, 0, 0);
    lblTip->hide();
    // The version label's tip, with the version in place of its placeholder.
    LblMsg = addLabel(this, QStringLiteral("LblMsg"), -1, QStringLiteral("Versie [VERSION]"), 0, 0, 0, 0);
    LblMsg->hide();
    // The button's caption when the window shows as the about window.
    LblOk = addLabel(this, QStringLiteral("LblOk"), -1, QStringLiteral("Ok"), 0, 0, 0, 0);
    LblOk->hide();
}

// The logo beside the program and a band of the main window's background from the picture library.
// A picture that is missing leaves its place white.
void frmStartup::loadPictures()
{
    Image1->setPixmap(QPixmap(QString::fromStdString(AppPath) + QStringLiteral("/logo.gif")));
    cLoadResPicture loader;
    try {
        loader.setFilename(QString::fromStdString(AppPath) + QStringLiteral("/kavrdata.rcc"));
        const QImage fields = loader.LoadResPicture(101, QStringLiteral("JPG"));
        const QSize size = Picture1->size();
        // The part just below the horizon, where the parcels begin.
        const QImage band = fields.scaledToWidth(size.width(), Qt::SmoothTransformation)
                                .copy(0, 0, size.width(), size.height());
        Picture1->setPixmap(QPixmap::fromImage(band));
    } catch (const ResPictureError&) {
    }
}

void frmStartup::unload()
{
    close();
}

// Escape closes the window as its button does.
void frmStartup::reject()
{
    unload();
}

void frmStartup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        unload();
}

// Another window became the active one: the window steps aside, still loaded.
void frmStartup::changeEvent(QEvent* event)
{
    platform::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !unloading_)
        hide();
}

void frmStartup::closeEvent(QCloseEvent* event)
{
    unloading_ = true;
    Form_Unload();
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

// The first time the window closes, the person is pointed to the list preselection, once.
void frmStartup::Form_Unload()
{
    if (!firstRun)
        return;
    platform::services().messageBox(FormatMsgText(lblTip->text().toStdString()), platform::MsgButtons::OK,
                                    platform::MsgIcon::Information);
    firstRun = false;
}

// A thin raised border, as the window has no frame of its own.
void frmStartup::paintEvent(QPaintEvent* event)
{
    platform::Form::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
