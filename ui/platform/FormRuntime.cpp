// FormRuntime.cpp --- the window runtime over Qt Widgets: named controls and control arrays,
// twip geometry, captions, Tag, Windows colours, code-set events and focus handling.
#include "platform/FormRuntime.h"

#include "platform/KeyboardState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {

// ---- Twips -------------------------------------------------------------------------------------

namespace {
// Shared by every conversion in this file and starts at 15, so one pixel reads as 15 twips.
// Changing it affects only later conversions; twips already stored on widgets keep their values.
int currentTwipsPerPixel = 15;

// Each geometry component keeps the twips last set with the pixel value they gave, so that the
// twips are read back exactly while the pixels stay as set.
const char* const twipNames[4] = {"kvTwipsL", "kvTwipsT", "kvTwipsW", "kvTwipsH"};
const char* const pixelNames[4] = {"kvPixL", "kvPixT", "kvPixW", "kvPixH"};

// Index 0 to 3 selects left, top, width or height. For a top-level window, pos() gives the frame's
// position while size() gives the client size, so left and top are outer values and width and
// height are inner ones.
int pixelComponent(const QWidget* w, int which)
{
    const QRect g = w->isWindow() ? QRect(w->pos(), w->size()) : w->geometry();
    switch (which) {
    case 0: return g.x();
    case 1: return g.y();
    case 2: return g.width();
    default: return g.height();
    }
}

void remember(QWidget* w, int which, double twips, int pixels)
{
    w->setProperty(twipNames[which], twips);
    w->setProperty(pixelNames[which], pixels);
}

// Returns the stored twips only while the widget still has the pixel value they produced. For
// example, setting width 1000 at 15 per pixel gives lround(66.67) = 67 px, and 1000 is read back.
// If something later resizes the widget to 70 px, the stored value is ignored and 70 * 15 = 1050
// is returned.
double readTwips(const QWidget* w, int which)
{
    const int px = pixelComponent(w, which);
    const QVariant stored = w->property(twipNames[which]);
    if (stored.isValid() && w->property(pixelNames[which]).toInt() == px)
        return stored.toDouble();
    return twipsFromPixels(px);
}

// Windows are moved and resized separately so that the position applies to the frame, matching how
// pixelComponent reads it back.
void applyPixels(QWidget* w, int l, int t, int wd, int h)
{
    if (w->isWindow()) {
        w->move(l, t);
        w->resize(wd, h);
    } else {
        w->setGeometry(l, t, wd, h);
    }
}
} // namespace

int twipsPerPixel()
{
    return currentTwipsPerPixel;
}

// Zero or negative values are ignored, which keeps the division in pixelsFromTwips away from zero.
void setTwipsPerPixel(int twips)
{
    if (twips > 0)
        currentTwipsPerPixel = twips;
}

// Rounds to the nearest pixel, with halves going away from zero: 22.5 twips / 15 = 1.5, which
// gives 2 px.
int pixelsFromTwips(double twips)
{
    return static_cast<int>(std::lround(twips / currentTwipsPerPixel));
}

double twipsFromPixels(int pixels)
{
    return static_cast<double>(pixels) * currentTwipsPerPixel;
}

// Tries the listed families in order and uses a fixed pixel size, so text size does not follow the
// screen's DPI setting.
QFont programFont(bool bold)
{
    QFont f;
    f.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(11);
    f.setBold(bold);
    return f;
}

// Negative widths and heights are clamped to 0 px. The pixels recorded are read from the widget
// after the move, so a size that Qt clamped to a minimum or maximum makes readTwips fall back to
// converting the real pixels.
void setTwipsGeometry(QWidget* w, double left, double top, double width, double height)
{
    const int px[4] = {pixelsFromTwips(left), pixelsFromTwips(top), std::max(0, pixelsFromTwips(width)),
                       std::max(0, pixelsFromTwips(height))};
    applyPixels(w, px[0], px[1], px[2], px[3]);
    const double tw[4] = {left, top, width, height};
    for (int i = 0; i < 4; ++i)
        remember(w, i, tw[i], pixelComponent(w, i));
}

namespace {
// All four current twips values are read before one is replaced. The other three therefore keep
// their exact stored twips instead of being rounded back from pixels.
void setOneComponent(QWidget* w, int which, double twips)
{
    double tw[4];
    for (int i = 0; i < 4; ++i)
        tw[i] = readTwips(w, i);
    tw[which] = twips;
    setTwipsGeometry(w, tw[0], tw[1], tw[2], tw[3]);
}
} // namespace

void setTwipsLeft(QWidget* w, double left)
{
    setOneComponent(w, 0, left);
}
void setTwipsTop(QWidget* w, double top)
{
    setOneComponent(w, 1, top);
}
void setTwipsWidth(QWidget* w, double width)
{
    setOneComponent(w, 2, width);
}
void setTwipsHeight(QWidget* w, double height)
{
    setOneComponent(w, 3, height);
}
double twipsLeft(const QWidget* w)
{
    return readTwips(w, 0);
}
double twipsTop(const QWidget* w)
{
    return readTwips(w, 1);
}
double twipsWidth(const QWidget* w)
{
    return readTwips(w, 2);
}
double twipsHeight(const QWidget* w)
{
    return readTwips(w, 3);
}

// ---- Windows colour values ---------------------------------------------------------------------

QColor qColorFromWin(WinColor value)
{
    // With the high bit set, the low byte selects a palette role from the default application
    // palette, and any byte not listed falls back to Window. Otherwise the value is packed RGB
    // with red in the low byte. For example, 0x00FF8000 gives red 0, green 128 and blue 255.
    if (value & 0x80000000u) {
        const QPalette pal;
        QPalette::ColorRole role = QPalette::Window;
        switch (value & 0xFFu) {
        case 2: // active title bar
        case 13: role = QPalette::Highlight; break;
        case 9: // title bar text
        case 14: role = QPalette::HighlightedText; break;
        case 5: role = QPalette::Base; break;
        case 6:
        case 16: role = QPalette::Dark; break;
        case 7: role = QPalette::WindowText; break;
        case 8: role = QPalette::Text; break;
        case 15: role = QPalette::Button; break;
        case 18: role = QPalette::ButtonText; break;
        case 20: role = QPalette::Light; break;
        case 23: role = QPalette::ToolTipText; break;
        case 24: role = QPalette::ToolTipBase; break;
        default: role = QPalette::Window; break;
        }
        return pal.color(role);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

// Packs colours the same way, so QColor(255, 128, 0) gives 255 + 128*256 = 33023. The high bit is
// never set, so a system colour read back this way becomes its resolved RGB value.
WinColor winColorFromQ(const QColor& color)
{
    return static_cast<WinColor>(color.red()) + 256u * static_cast<WinColor>(color.green()) +
           65536u * static_cast<WinColor>(color.blue());
}

namespace {
// Single-line edits, combo boxes and item views count as edit-like; these paint their contents
// with the Base role.
bool isEditLike(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}
} // namespace

void setBackColor(QWidget* w, WinColor value)
{
    // The raw value is kept so that backColor returns exactly what was set, including a
    // system-colour value with the high bit set, rather than the resolved RGB.
    w->setProperty("kvBackColor", static_cast<qulonglong>(value));
    QPalette pal = w->palette();
    const QColor c = qColorFromWin(value);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    // Edit-like widgets are left to paint their Base role themselves; other widgets need
    // autoFillBackground set for a Window colour to show.
    if (!isEditLike(w))
        w->setAutoFillBackground(true);
}

WinColor backColor(const QWidget* w)
{
    const QVariant v = w->property("kvBackColor");
    if (v.isValid())
        return static_cast<WinColor>(v.toULongLong());
    // When no colour has been set, the default depends on the widget kind, not on its current
    // palette.
    return isEditLike(w) ? sysColorWindow : sysColorButtonFace;
}

void setForeColor(QWidget* w, WinColor value)
{
    w->setProperty("kvForeColor", static_cast<qulonglong>(value));
    QPalette pal = w->palette();
    const QColor c = qColorFromWin(value);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

WinColor foreColor(const QWidget* w)
{
    const QVariant v = w->property("kvForeColor");
    if (v.isValid())
        return static_cast<WinColor>(v.toULongLong());
    return sysColorWindowText;
}

// ---- Common control properties -----------------------------------------------------------------

bool hasCaption(const QObject* control)
{
    if (!control)
        return false;
    // Labels, buttons, group boxes, actions, menus and top-level windows have captions; no other
    // kind does.
    if (qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
        qobject_cast<const QGroupBox*>(control) || qobject_cast<const QAction*>(control) ||
        qobject_cast<const QMenu*>(control))
        return true;
    const auto* w = qobject_cast<const QWidget*>(control);
    return w && w->isWindow();
}

namespace {
const char* const symbolCaptionName = "kvSymbolCaption";

// The symbol font's arrows as the characters that show them in any font.
QString symbolText(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(0xE9), QChar(0x2191)); // é: up arrow
    shown.replace(QChar(0xEA), QChar(0x2193)); // ê: down arrow
    return shown;
}
} // namespace

void setSymbolFont(QObject* control)
{
    // A second call does nothing, because the raw caption is already held in the property.
    if (!control || control->property(symbolCaptionName).isValid())
        return;
    const QString text = caption(control);
    control->setProperty(symbolCaptionName, text);
    setCaption(control, text);
}

QString caption(const QObject* control)
{
    if (!control)
        return {};
    // The stored raw text is checked first, so callers get back what they set rather than the
    // arrow characters on display.
    if (const QVariant symbol = control->property(symbolCaptionName); symbol.isValid())
        return symbol.toString();
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(control))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(control))
        return g->title();
    if (const auto* a = qobject_cast<const QAction*>(control))
        return a->text();
    if (const auto* m = qobject_cast<const QMenu*>(control))
        return m->title();
    if (const auto* w = qobject_cast<const QWidget*>(control); w && w->isWindow())
        return w->windowTitle();
    return {};
}

void setCaption(QObject* control, const QString& value)
{
    if (!control)
        return;
    QString text = value;
    // Once symbol mode is on, the raw value is stored and only the displayed text has its
    // characters mapped.
    if (control->property(symbolCaptionName).isValid()) {
        control->setProperty(symbolCaptionName, value);
        text = symbolText(value);
    }
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(control))
        a->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(control))
        m->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(control); w && w->isWindow())
        w->setWindowTitle(text);
}

namespace {
bool hasCustomToolTip(const QObject* control)
{
    // indexOfProperty finds only properties declared in the class, so setting a dynamic property
    // with this name does not switch a control to this path.
    return control->metaObject()->indexOfProperty("CustomToolTipText") >= 0;
}
} // namespace

QString toolTipText(const QObject* control)
{
    if (!control)
        return {};
    if (hasCustomToolTip(control))
        return control->property("CustomToolTipText").toString();
    if (const auto* a = qobject_cast<const QAction*>(control))
        return a->property("kvToolTip").toString();
    if (const auto* w = qobject_cast<const QWidget*>(control))
        return w->toolTip();
    return {};
}

void setToolTipText(QObject* control, const QString& text)
{
    if (!control)
        return;
    if (hasCustomToolTip(control)) {
        control->setProperty("CustomToolTipText", text);
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        // A menu item's tooltip is kept as set; QAction would otherwise answer its text.
        a->setProperty("kvToolTip", text);
        a->setToolTip(text);
    } else if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setToolTip(text);
    }
}

QString tag(const QObject* control)
{
    // Returns an empty string when no Tag has been set or the control is null.
    return control ? control->property("Tag").toString() : QString();
}

void setTag(QObject* control, const QString& text)
{
    if (control)
        control->setProperty("Tag", text);
}

int helpContextId(const QObject* control)
{
    return control ? control->property("kvHelpContextId").toInt() : 0;
}

void setHelpContextId(QObject* control, int id)
{
    if (control)
        control->setProperty("kvHelpContextId", id);
}

// The walk stops at the first top-level window or Form, even when that Form is embedded as a child
// widget.
QWidget* ownWindow(const QWidget* control)
{
    auto* w = const_cast<QWidget*>(control);
    while (w && !w->isWindow() && !qobject_cast<Form*>(w))
        w = w->parentWidget();
    return w;
}

// Walks from the control up to its own window, inclusive, and returns the first positive id found.
// Controls outside that window are never consulted, and 0 means no id was found.
int helpContextFor(const QWidget* control)
{
    const QWidget* window = ownWindow(control);
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const int id = helpContextId(w); id > 0)
            return id;
        if (w == window)
            break;
    }
    return 0;
}

int controlIndex(const QObject* control)
{
    if (!control)
        return -1;
    const QVariant v = control->property("kvIndex");
    // -1 marks a control that is not an element of a control array.
    return v.isValid() ? v.toInt() : -1;
}

bool isShown(const QObject* control)
{
    if (const auto* a = qobject_cast<const QAction*>(control))
        return a->isVisible();
    // isHidden reflects the control's own flag, so a control inside a hidden container still
    // reports itself as shown.
    if (const auto* w = qobject_cast<const QWidget*>(control))
        return !w->isHidden();
    return false;
}

void setShown(QObject* control, bool visible)
{
    if (auto* a = qobject_cast<QAction*>(control))
        a->setVisible(visible);
    else if (auto* w = qobject_cast<QWidget*>(control))
        w->setVisible(visible);
}

bool isEnabled(const QObject* control)
{
    if (const auto* a = qobject_cast<const QAction*>(control))
        return a->isEnabled();
    if (const auto* w = qobject_cast<const QWidget*>(control))
        return !w->testAttribute(Qt::WA_ForceDisabled); // its own flag, not its container's
    return false;
}

void setEnabled(QObject* control, bool enabled)
{
    if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(enabled);
    else if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(enabled);
}

int checkValue(const QCheckBox* box)
{
    // Maps unchecked to 0, checked to 1 and partially checked to 2.
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox* box, int value)
{
    // Tristate mode is turned on for value 2 and never turned off again. Any value other than 1 or
    // 2 unchecks the box.
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

std::int32_t itemData(const QComboBox* combo, int index)
{
    // An out-of-range index, including -1, reads as 0 instead of failing.
    if (index < 0 || index >= combo->count())
        return 0;
    return combo->itemData(index).toInt();
}

void setItemData(QComboBox* combo, int index, std::int32_t value)
{
    if (index >= 0 && index < combo->count())
        combo->setItemData(index, value);
}

int addItem(QComboBox* combo, const QString& text, int index)
{
    // A negative or too-large index appends, and the index actually used is returned. For example,
    // index -1 on a combo with 3 entries inserts at 3 and returns 3.
    if (index < 0 || index > combo->count())
        index = combo->count();
    // Inserting before the current entry moves the current index without raising Click.
    const QSignalBlocker blocker(combo);
    // Each entry gets explicit data 0, so itemData reads a real 0 rather than an invalid variant.
    combo->insertItem(index, text, QVariant(std::int32_t{0}));
    return index;
}

int addListItem(QListWidget* list, const QString& text, bool checkBox)
{
    // The check state is set before the item joins the list, so no itemChanged signal is raised
    // for it.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, std::int32_t{0});
    if (checkBox) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->addItem(item);
    return list->count() - 1;
}

std::int32_t listItemData(const QListWidget* list, int index)
{
    const QListWidgetItem* item = list->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void setListItemData(QListWidget* list, int index, std::int32_t value)
{
    if (QListWidgetItem* item = list->item(index))
        item->setData(Qt::UserRole, value);
}

bool listChecked(const QListWidget* list, int index)
{
    const QListWidgetItem* item = list->item(index);
    return item && item->checkState() == Qt::Checked;
}

void setListChecked(QListWidget* list, int index, bool checked)
{
    if (QListWidgetItem* item = list->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// ---- Events ------------------------------------------------------------------------------------

void onClick(QCheckBox* box, std::function<void()> handler)
{
    // stateChanged fires on changes made by code as well as by clicks, so setCheckValue also runs
    // the handler.
    QObject::connect(box, &QCheckBox::stateChanged, box, [h = std::move(handler)](int) { h(); });
}

void OptionButton::nextCheckState()
{
    // Qt turns a lone auto-exclusive radio button off again on a second click.
    if (!isChecked())
        QRadioButton::nextCheckState();
}

void CheckBox::nextCheckState()
{
    // Qt's three-state box would go from unchecked to greyed.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void onClickOption(QAbstractButton* option, std::function<void()> handler)
{
    QObject::connect(option, &QAbstractButton::toggled, option, [h = std::move(handler)](bool on) {
        // Toggling off is ignored, so in a group only the newly selected option's handler runs,
        // once per change.
        if (on)
            h();
    });
}

void onClickButton(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)](bool) { h(); });
}

void onClick(QComboBox* combo, std::function<void()> handler)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [h = std::move(handler)](int index) {
        // Index -1, which a cleared or emptied combo reports, does not run the handler.
        if (index >= 0)
            h();
    });
}

void onClick(QAction* item, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, item, [h = std::move(handler)](bool) { h(); });
}

void onClick(QListWidget* list, std::function<void()> handler)
{
    QObject::connect(list, &QListWidget::currentRowChanged, list, [h = std::move(handler)](int row) {
        if (row >= 0)
            h();
    });
}

void onChange(QLineEdit* box, std::function<void()> handler)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [h = std::move(handler)](const QString&) { h(); });
}

int keyCode(int qtKey)
{
    // Qt's key values for A to Z and 0 to 9 equal their ASCII codes, for example Qt::Key_A is 65.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the letters and digits have their ASCII codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        // A key with no code is not passed to key-down handlers.
        return 0;
    }
}

namespace {
// Passes each coded key press to the handler together with a modifier mask. The handler receives
// the code by reference and can set it to 0 to swallow the key.
class KeyDownWatcher : public QObject {
public:
    KeyDownWatcher(QObject* parent, std::function<void(int&, int)> handler)
        : QObject(parent), handler_(std::move(handler))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int code = keyCode(key->key());
            if (code != 0) {
                // The bits are 1 for Shift, 2 for Control and 4 for Alt, so Ctrl+Shift gives 3.
                int shift = 0;
                if (key->modifiers() & Qt::ShiftModifier)
                    shift |= 1;
                if (key->modifiers() & Qt::ControlModifier)
                    shift |= 2;
                if (key->modifiers() & Qt::AltModifier)
                    shift |= 4;
                handler_(code, shift);
                // Returning true stops the key press from reaching the watched widget.
                if (code == 0)
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int&, int)> handler_;
};
} // namespace

void onKeyDown(QComboBox* combo, std::function<void(int& keyCode, int shift)> handler)
{
    // The watcher is parented to the combo and is deleted with it. A single watcher serves both
    // the combo and its line edit.
    auto* watcher = new KeyDownWatcher(combo, std::move(handler));
    combo->installEventFilter(watcher);
    // An editable combo's keys reach its text field first.
    if (QLineEdit* edit = combo->lineEdit())
        edit->installEventFilter(watcher);
}

void onItemCheck(QListWidget* list, std::function<void(int)> handler)
{
    // itemChanged also reports text changes; only a change of the check state is passed on.
    constexpr int lastStateRole = Qt::UserRole + 77;
    QObject::connect(list, &QListWidget::itemChanged, list, [list, h = std::move(handler)](QListWidgetItem* item) {
        const int state = item->checkState();
        const QVariant last = item->data(lastStateRole);
        if (last.isValid() && last.toInt() == state)
            return;
        const bool first = !last.isValid();
        {
            // Writing the role changes the item and would raise itemChanged again, so signals are
            // blocked while it is written.
            const QSignalBlocker blocker(list);
            item->setData(lastStateRole, state);
        }
        if (first && state == Qt::Unchecked)
            return; // the entry was just made checkable
        h(list->row(item));
    });
}

namespace {
// Set on a control from the moment keepFocus is called until it has put the focus back.
const char* const keepingFocusName = "kvKeepingFocus";
// Set on a control once keepFocus has put the focus back, until the focus leaves it: the focus's
// arrival is the control getting it, whatever its reason.
const char* const focusBackName = "kvFocusBack";

bool passedOver(Qt::FocusReason reason)
{
    // These reasons mean focus moved because of window activation or a popup, not because the user
    // moved it between controls.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Parented to the watched widget and filtering its events, so the watcher lives as long as the
// widget. Each call to onLostFocus or onGotFocus adds its own watcher.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* w, std::function<void(LeaveKey)> lost, std::function<void()> got)
        : QObject(w), lost_(std::move(lost)), got_(std::move(got))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The focus put back has arrived, or will not.
        if ((event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) &&
            watched->property(focusBackName).toBool())
            watched->setProperty(focusBackName, false);
        // A window that is hidden or being destroyed hands its focus on without the person moving
        // it: no control of it is left or entered. (Its owner may be gone half-way already.)
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // Focus events on a hidden or closing window are passed on without running any handler.
        if (widget && !widget->window()->isVisible())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusOut && lost_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Another program or a popup menu taking the focus is not the control losing it.
            if (!passedOver(reason)) {
                const LeaveKey key = reason == Qt::TabFocusReason       ? LeaveKey::Tab
                                     : reason == Qt::BacktabFocusReason ? LeaveKey::ShiftTab
                                                                        : LeaveKey::Other;
                // The tab state is visible only while the lost handler runs and is cleared
                // afterwards. A Tab or Shift+Tab leave sets it; any other leave sets it empty.
                setTabKeyState({key != LeaveKey::Other, key == LeaveKey::ShiftTab});
                lost_(key);
                setTabKeyState({});
            }
        } else if (event->type() == QEvent::FocusIn && got_) {
            // Nor is giving it back; but the focus put back by keepFocus may come with the window's
            // activation: after a message box, whose closing gives the window its activation back
            // once the window manager has seen it.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (!passedOver(reason) || watched->property(focusBackName).toBool())
                got_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(LeaveKey)> lost_;
    std::function<void()> got_;
};
} // namespace

void onLostFocus(QWidget* w, std::function<void(LeaveKey)> handler)
{
    // A control that cannot take focus would never lose it, so NoFocus is raised to StrongFocus.
    // Any other policy is kept.
    w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus : w->focusPolicy());
    new FocusWatcher(w, std::move(handler), {});
}

void onGotFocus(QWidget* w, std::function<void()> handler)
{
    new FocusWatcher(w, {}, std::move(handler));
}

void keepFocus(QWidget* w)
{
    // keepingFocus reports true from this point until the deferred step below has run.
    w->setProperty(keepingFocusName, true);
    // The focus is moving while the lost-focus handler runs; it is taken back afterwards.
    QPointer<QWidget> guard(w);
    // Deferred with a zero-delay timer so that it runs after the current focus change has
    // finished. The guard skips the step if the control has been deleted.
    QTimer::singleShot(0, w, [guard] {
        if (!guard)
            return;
        guard->setProperty(focusBackName, true);
        guard->setFocus(Qt::OtherFocusReason);
        // In an active window the focus has arrived now; in an inactive one the control has become
        // the window's focus widget and gets the focus when the window is activated. A control that
        // could not take it (hidden, disabled) waits for nothing.
        if (guard->hasFocus() || !guard->isVisible() || guard->window()->focusWidget() != guard)
            guard->setProperty(focusBackName, false);
        guard->setProperty(keepingFocusName, false);
    });
}

bool keepingFocus(const QWidget* w)
{
    return w->property(keepingFocusName).toBool();
}

// ---- Controls ----------------------------------------------------------------------------------

namespace {
QString key(const QString& name)
{
    // Control names are matched without regard to case.
    return name.toLower();
}
} // namespace

// Duplicates are not rejected, and find returns the earliest matching entry. An index of -1 or
// below adds a plain control with no kvIndex.
void Controls::add(QObject* control, const QString& name, int index)
{
    if (!control)
        return;
    control->setObjectName(name);
    if (index >= 0)
        control->setProperty("kvIndex", index);
    entries_.push_back({control, name, index});
}

QObject* Controls::find(const QString& name, int index) const
{
    const QString k = key(name);
    // Entries whose control is null are skipped.
    for (const auto& e : entries_)
        if (e.control && e.index == index && key(e.name) == k)
            return e.control;
    return nullptr;
}

std::vector<QObject*> Controls::all() const
{
    std::vector<QObject*> result;
    for (const auto& e : entries_)
        if (e.control)
            result.push_back(e.control);
    return result;
}

std::vector<int> Controls::indexes(const QString& name) const
{
    const QString k = key(name);
    std::vector<int> result;
    for (const auto& e : entries_)
        if (e.control && e.index >= 0 && key(e.name) == k)
            result.push_back(e.index);
    // The result is sorted ascending, so front() is the lowest index and back() the highest.
    std::sort(result.begin(), result.end());
    return result;
}

int Controls::ubound(const QString& name) const
{
    const auto idx = indexes(name);
    // For indexes 0, 2 and 5, the result is 5; a name with no array elements gives -1.
    return idx.empty() ? -1 : idx.back();
}

void Controls::setFactory(const QString& name, std::function<QObject*(QObject*)> factory)
{
    // A factory registered for a name replaces makeLike for every later load of that name. It
    // receives the pattern element.
    factories_[key(name)] = std::move(factory);
}

namespace {
template <class T> T* copyWidgetKind(QObject* pattern)
{
    auto* p = qobject_cast<T*>(pattern);
    // Creates a default-constructed widget of the same kind with the same parent; no settings are
    // copied here.
    return p ? new T(p->parentWidget()) : nullptr;
}

QObject* makeLike(QObject* pattern)
{
    // The most specific kinds first: a radio button is also a QAbstractButton.
    if (auto* p = qobject_cast<QRadioButton*>(pattern))
        return new OptionButton(p->parentWidget());
    if (auto* p = qobject_cast<QCheckBox*>(pattern))
        return new CheckBox(p->parentWidget());
    if (auto* o = copyWidgetKind<QPushButton>(pattern))
        return o;
    if (auto* o = copyWidgetKind<QLabel>(pattern))
        return o;
    if (auto* o = copyWidgetKind<QGroupBox>(pattern))
        return o;
    if (auto* o = copyWidgetKind<QLineEdit>(pattern))
        return o;
    if (auto* o = copyWidgetKind<QComboBox>(pattern))
        return o;
    if (auto* a = qobject_cast<QAction*>(pattern))
        return new QAction(a->parent());
    // The metaObject comparison matches only a plain QFrame, so subclasses such as QLabel are not
    // caught by this line. An unlisted kind returns null and load fails.
    if (auto* w = qobject_cast<QWidget*>(pattern); w && w->metaObject() == &QFrame::staticMetaObject)
        return new QFrame(w->parentWidget());
    return nullptr;
}

// The pattern's appearance is copied onto the new element. Geometry goes through the twips
// getters, so the pattern's exact twips carry over. The element starts hidden, as the pattern
// would after being created.
void copyLook(QObject* pattern, QObject* element)
{
    setCaption(element, caption(pattern));
    setToolTipText(element, toolTipText(pattern));
    setTag(element, tag(pattern));
    setEnabled(element, isEnabled(pattern));
    auto* pw = qobject_cast<QWidget*>(pattern);
    auto* ew = qobject_cast<QWidget*>(element);
    if (pw && ew) {
        ew->setFont(pw->font());
        ew->setPalette(pw->palette());
        ew->setAutoFillBackground(pw->autoFillBackground());
        for (const char* p : {"kvBackColor", "kvForeColor"})
            ew->setProperty(p, pw->property(p));
        if (auto* pl = qobject_cast<QLabel*>(pw)) {
            auto* el = static_cast<QLabel*>(ew);
            el->setAlignment(pl->alignment());
            el->setWordWrap(pl->wordWrap());
        }
        setTwipsGeometry(ew, twipsLeft(pw), twipsTop(pw), twipsWidth(pw), twipsHeight(pw));
        ew->setVisible(false);
    }
}
} // namespace

QObject* Controls::load(const QString& name, int index)
{
    const auto idx = indexes(name);
    // Loading fails when the name has no array elements, the index is negative, or the index is
    // already in use.
    if (idx.empty() || index < 0 || std::find(idx.begin(), idx.end(), index) != idx.end())
        return nullptr;
    // The element with the lowest index serves as the pattern.
    QObject* pattern = find(name, idx.front());
    QObject* element = nullptr;
    if (const auto f = factories_.find(key(name)); f != factories_.end())
        element = f->second(pattern);
    else
        element = makeLike(pattern);
    if (!element)
        return nullptr;
    copyLook(pattern, element);

    if (auto* item = qobject_cast<QAction*>(element)) {
        // A menu item joins its menu after the array's last item and shows as that one does.
        auto* last = qobject_cast<QAction*>(find(name, idx.back()));
        QMenu* menu = qobject_cast<QMenu*>(last->property("kvMenu").value<QObject*>());
        if (menu) {
            const auto acts = menu->actions();
            const auto pos = acts.indexOf(last);
            // The new item is inserted just after the highest-indexed item of the array, or at the
            // end of the menu when that item is last or is not found.
            QAction* before = pos >= 0 && pos + 1 < acts.size() ? acts[pos + 1] : nullptr;
            menu->insertAction(before, item);
            item->setProperty("kvMenu", QVariant::fromValue<QObject*>(menu));
        }
        item->setCheckable(qobject_cast<QAction*>(pattern)->isCheckable());
        item->setVisible(qobject_cast<QAction*>(pattern)->isVisible());
    }
    // Loaded elements follow the array's others in the collection.
    add(element, find(name, idx.front())->objectName(), index);
    return element;
}

void Controls::unload(const QString& name, int index)
{
    QObject* c = find(name, index);
    if (!c)
        return;
    const QString k = key(name);
    // Every entry with this name and index is removed before the control is deleted.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.index == index && key(e.name) == k; }),
                   entries_.end());
    delete c;
}

// ---- Windows -----------------------------------------------------------------------------------

QAction* addMenuItem(Controls& controls, QMenu* menu, const QString& name, const QString& caption, int index)
{
    auto* item = new QAction(caption, menu);
    // Recording the menu lets load place new array items next to this one.
    item->setProperty("kvMenu", QVariant::fromValue<QObject*>(menu));
    menu->addAction(item);
    controls.add(item, name, index);
    return item;
}

bool menuChecked(const QAction* item)
{
    return item->property("kvChecked").toBool();
}

void setMenuChecked(QAction* item, bool checked)
{
    // kvChecked holds the program's value, and menuChecked reads it rather than QAction's own
    // checked state.
    item->setProperty("kvChecked", checked);
    item->setCheckable(true);
    // The connection is made only once per item, so repeated calls do not stack handlers.
    if (!item->property("kvCheckKept").toBool()) {
        item->setProperty("kvCheckKept", true);
        // Qt would turn the mark over on every choice; the program's own value stands.
        QObject::connect(item, &QAction::triggered, item, [item](bool) { item->setChecked(menuChecked(item)); });
    }
    item->setChecked(checked);
}

namespace {
PopupMenuHook popupHook;
} // namespace

void setPopupMenuHook(PopupMenuHook hook)
{
    popupHook = std::move(hook);
}

void popupMenu(QMenu* menu, const QPoint& screenPos)
{
    // With a hook installed, the hook picks the entry instead of showing the menu. A disabled
    // choice is ignored.
    if (popupHook) {
        // Keep the hook alive while it runs: a chosen entry may set another.
        const PopupMenuHook hook = popupHook;
        if (QAction* chosen = hook(menu, screenPos); chosen && chosen->isEnabled())
            chosen->trigger();
        return;
    }
    menu->exec(screenPos);
}

void popupMenu(QMenu* menu)
{
    popupMenu(menu, QCursor::pos());
}

void popupMenu(QMenu* menu, const QWidget* window, double x, double y)
{
    // x and y are twips relative to the widget's own top-left corner, converted to a global screen
    // point.
    popupMenu(menu, window->mapToGlobal(QPoint(pixelsFromTwips(x), pixelsFromTwips(y))));
}

// ---- Window placement --------------------------------------------------------------------------

namespace {
// The frame's share of a window's outer size, in pixels; none before the window was shown.
QSize frameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->size();
}
} // namespace

// Uses the same stored-twips scheme as readTwips, but on the frame's outer width.
double outerTwipsWidth(const QWidget* window)
{
    const int px = window->frameGeometry().width();
    const QVariant stored = window->property("kvOuterW");
    if (stored.isValid() && window->property("kvOuterPixW").toInt() == px)
        return stored.toDouble();
    return twipsFromPixels(px);
}

double outerTwipsHeight(const QWidget* window)
{
    const int px = window->frameGeometry().height();
    const QVariant stored = window->property("kvOuterH");
    if (stored.isValid() && window->property("kvOuterPixH").toInt() == px)
        return stored.toDouble();
    return twipsFromPixels(px);
}

void setOuterTwipsSize(QWidget* window, double width, double height)
{
    // The frame size is subtracted from the outer size to get the client size. For example, 6000
    // twips is 400 px; with 16 px of frame, the client becomes 384 px wide. Before the window is
    // shown there is no frame, so the whole size is used.
    const QSize extra = frameExtra(window);
    window->resize(std::max(0, pixelsFromTwips(width) - extra.width()),
                   std::max(0, pixelsFromTwips(height) - extra.height()));
    window->setProperty("kvOuterW", width);
    window->setProperty("kvOuterH", height);
    // The frame pixels are recorded after the resize, so the stored twips are used only while the
    // outer size stays the same.
    window->setProperty("kvOuterPixW", window->frameGeometry().width());
    window->setProperty("kvOuterPixH", window->frameGeometry().height());
}

QRectF workAreaTwips(const QWidget* window)
{
    // A null window uses the primary screen; with no screen at all, the result is an empty
    // rectangle.
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return QRectF(twipsFromPixels(area.x()), twipsFromPixels(area.y()), twipsFromPixels(area.width()),
                  twipsFromPixels(area.height()));
}

void centreWindow(QWidget* window, const QWidget* owner)
{
    if (!owner) {
        centreOnScreen(window);
        return;
    }
    // A window laid over another as its child is placed by its rectangle on the screen.
    const QRect around =
        owner->isWindow() ? owner->frameGeometry() : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    const QSize size = window->frameGeometry().size();
    window->move(around.x() + (around.width() - size.width()) / 2,
                 around.y() + (around.height() - size.height()) / 2);
}

void bringToFront(QWidget* w)
{
    w->raise();
    // Only top-level windows are activated; child widgets are just raised among their siblings.
    if (w->isWindow())
        w->activateWindow();
}

void letEventsRun()
{
    // Pending non-input events are processed, while key presses and mouse clicks wait for the
    // normal event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Form::Form(const QString& name, QWidget* owner) : QDialog(owner)
{
    setObjectName(name);
}

QPushButton* Form::addButton(const QString& name, const QString& caption, double left, double top,
                             double width, double height)
{
    auto* b = addControl<QPushButton>(name);
    b->setText(caption);
    // With autoDefault off, the button does not become the dialog's default button when it gets
    // focus.
    b->setAutoDefault(false);
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

QLabel* Form::addLabel(QWidget* parent, const QString& name, int index, const QString& caption, double left,
                       double top, double width, double height)
{
    auto* l = addControl<QLabel>(name, parent, index);
    // Plain text keeps characters in a caption from being interpreted as rich-text markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(caption);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

QAction* Form::addMenuItem(QMenu* menu, const QString& name, const QString& caption, int index)
{
    return platform::addMenuItem(controls_, menu, name, caption, index);
}

int Form::showModal(QWidget* owner)
{
    // A null owner or the current parent leaves the parent unchanged. A different owner reparents
    // the form as a dialog, keeping its other window flags.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    setModal(true);
    // Blocks until the form closes and returns exec's result code.
    return exec();
}

void Form::showModeless(QWidget* owner)
{
    // Unlike showModal, a null owner also reparents the form when it currently has a parent,
    // making it a free-standing window.
    if (owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Window);
    setModal(false);
    show();
}

void centreOnScreen(QWidget* window)
{
    // Falls back to the primary screen when the window has none. Without any screen, the window is
    // left where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace platform
